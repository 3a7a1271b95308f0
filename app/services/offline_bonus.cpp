/*
 * Computes a bonus from the time since the last play and a rate per second. A request arrives
 * through one of two commands, float or double; both go through Generate, which takes the clamped
 * time from GetPassedSeconds and passes it to OfflineBonusAmount. The result goes back through the
 * request's callback. Times are seconds since boot, so a stored play time is comparable only
 * within the same boot.
 */
#include "app/services/offline_bonus.h"

#include <algorithm>
#include <cmath>

#include "app/config/asset_fields.h"
#include "app/services/boot_clock.h"
#include "common/misc/current_runtime.h"
#include "common/modules/container.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

void OfflineBonusConfig::ReadFields(AssetFields& fields) {
    fields.Field("maxWaitDays", maxWaitDays, AssetFields::kNonNegativeFloat);
    fields.Field("limitMaxBonusAmount", limitMaxBonusAmount);
    fields.Field("maxBonusAmount", maxBonusAmount, AssetFields::kNonNegativeFloat);
    fields.Field("secondsForGenerateBonus", secondsForGenerateBonus,
                 AssetFields::kNonNegativeFloat);
}

std::int64_t SecondsSinceBoot(std::int64_t milliseconds) {
    std::int64_t seconds = milliseconds / 1000;
    const std::int64_t rest = milliseconds % 1000;
    // Rounds halves to even: 1500 ms has the odd second 1 and gives 2, while 2500 ms has the even
    // second 2 and stays 2.
    if (rest > 500 || (rest == 500 && seconds % 2 != 0)) {
        ++seconds;
    }
    return seconds;
}

double OfflineBonusAmount(const OfflineBonusConfig& config, double passedSeconds, double rate) {
    // The negated test also sends NaN to 0. The threshold itself earns nothing: with 300, a time
    // of 300 gives 0, and 301 at a rate of 0.5 gives 150.5, floored to 150.
    if (!(passedSeconds > config.secondsForGenerateBonus) || !std::isfinite(rate)) {
        return 0.0;
    }
    double bonus = passedSeconds * rate;
    if (config.limitMaxBonusAmount) {
        // The cap is applied before the floor, so a cap of 99.5 yields at most 99.
        bonus = std::min(bonus, static_cast<double>(config.maxBonusAmount));
    }
    return std::floor(std::max(bonus, 0.0));
}

double COfflineBonusX::GetCurrentTime() {
    return static_cast<double>(
        SecondsSinceBoot(common::CurrentRuntime().Service<BootClock>().ElapsedMilliseconds()));
}

double OfflineBonusX::GetPassedSeconds(double lastPlayTime) const {
    if (!(lastPlayTime > 0.0) || _config == nullptr) {
        return 0.0;
    }
    // Three days give 3 * 24 * 3600 = 259200 seconds. std::clamp needs a limit that is not below
    // 0, so maxWaitDays must not be negative. A limit at or under secondsForGenerateBonus means
    // that no bonus is ever paid.
    const double limit = static_cast<double>(_config->maxWaitDays) * HoursInDay * SecondsInHour;
    // After a reboot the clock can be behind lastPlayTime; the negative difference becomes 0.
    return std::clamp(COfflineBonusX::GetCurrentTime() - lastPlayTime, 0.0, limit);
}

double OfflineBonusX::Generate(double lastPlayTime, double rate) const {
    if (_config == nullptr) {
        // GetPassedSeconds also copes with a null configuration, but silently; testing here first
        // gets the problem logged and protects the dereference below.
        OwningRuntime().Log().Error("OfflineBonusX has no configuration; the bonus is 0.");
        return 0.0;
    }
    return OfflineBonusAmount(*_config, GetPassedSeconds(lastPlayTime), rate);
}

void OfflineBonusX::OnObjectEnabled() {
    auto contract = Vessmark::Common::Get<COfflineBonusX>(*this);
    contract->GenerateBonus
        .Subscribe([this](const COfflineBonusX::Request& request) {
            const auto& [lastPlayTime, rate, callback] = request;
            // A request without a callback is dropped before anything is computed, as there is
            // nobody to receive the result.
            if (callback) {
                // The amount is computed in double and narrowed only for the callback.
                callback(static_cast<float>(Generate(lastPlayTime, rate)));
            }
        })
        .AddTo(_lifetimeDisposables);
    contract->GenerateBonusDouble
        .Subscribe([this](const COfflineBonusX::RequestDouble& request) {
            const auto& [lastPlayTime, rate, callback] = request;
            if (callback) {
                callback(Generate(lastPlayTime, rate));
            }
        })
        .AddTo(_lifetimeDisposables);
    Vessmark::Common::Modules::All().Register(contract).AddTo(_lifetimeDisposables);
}

void OfflineBonusX::OnObjectDisabled() {
    _lifetimeDisposables.Clear();
}
