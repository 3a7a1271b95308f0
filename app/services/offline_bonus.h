#pragma once

#include <cstdint>
#include <functional>
#include <tuple>

#include "app/config/config_asset.h"
#include "common/modules/contract.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/rx/command.h"
#include "engine/rx/disposable_group.h"

// How the offline bonus grows with the time away.
class OfflineBonusConfig final : public ConfigAsset {
public:
    float maxWaitDays = 3.0f;
    bool limitMaxBonusAmount = false;
    float maxBonusAmount = 0.0f;
    float secondsForGenerateBonus = 300.0f;

    void ReadFields(AssetFields& fields) override;
};

// Seconds since the device started, from milliseconds, rounded to the nearest second with a half
// going to the even neighbour.
std::int64_t SecondsSinceBoot(std::int64_t milliseconds);

// The bonus for `passedSeconds` away at `rate` per second: 0 up to secondsForGenerateBonus, then
// the product, capped when the configuration limits it, never below 0, floored.
double OfflineBonusAmount(const OfflineBonusConfig& config, double passedSeconds, double rate);

// The offline bonus's contract: last play time in seconds since boot, bonus per second and the
// callback that receives the bonus.
class COfflineBonusX final : public Vessmark::Common::Contract<COfflineBonusX> {
public:
    using Request = std::tuple<float, float, std::function<void(float)>>;
    using RequestDouble = std::tuple<double, double, std::function<void(double)>>;

    engine::rx::Command<Request> GenerateBonus;
    engine::rx::Command<RequestDouble> GenerateBonusDouble;

    // Seconds since the device started (BootClock), whole seconds.
    static double GetCurrentTime();
};

// Answers bonus requests on its contract in Modules::All. The passed time is computed in double
// from the 64-bit boot clock, so it stays exact however long the device has run.
class OfflineBonusX final : public engine::Behaviour {
public:
    static constexpr int HoursInDay = 24;
    static constexpr int SecondsInHour = 3600;

    engine::Ref<OfflineBonusConfig> _config;

    // 0 when lastPlayTime ≤ 0; else the seconds since then, within [0, maxWaitDays days].
    double GetPassedSeconds(double lastPlayTime) const;

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

private:
    double Generate(double lastPlayTime, double rate) const;

    engine::rx::DisposableGroup _lifetimeDisposables;
};
