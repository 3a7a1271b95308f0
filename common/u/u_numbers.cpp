#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "common/misc/current_runtime.h"
#include "common/misc/invariant_number.h"
#include "common/u/u.h"
#include "engine/core/runtime.h"
#include "engine/rx/timers.h"

namespace {

float ClampedPlace(float imin, float imax, float v) {
    // An empty input range would divide by zero, so every v maps to the start of the output.
    if (imin == imax) {
        return 0.0f;
    }
    // A reversed range works too: from 10 to 0, v = 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((v - imin) / (imax - imin), 0.0f, 1.0f);
}

}  // namespace

float U::Remap(float imin, float imax, float omin, float omax, float v) {
    // Remapping 2.5 from 0..10 to 100..200 gives 125; inputs outside the range stop at the nearer
    // output end.
    return omin + (omax - omin) * ClampedPlace(imin, imax, v);
}

glm::quat U::Remap(float imin, float imax, glm::quat omin, glm::quat omax, float v) {
    const float t = ClampedPlace(imin, imax, v);
    // The shorter way round: q and -q are the same rotation.
    if (glm::dot(omin, omax) < 0.0f) {
        omax = -omax;
    }
    // A linear blend of two unit quaternions is shorter than one, so it must be normalised to be a
    // rotation again.
    return glm::normalize(omin * (1.0f - t) + omax * t);
}

float U::RoundTo2Decimals(float num) {
    // In the default rounding mode halves go to the even neighbour: 0.125 becomes 12.5, then 12,
    // then 0.12.
    return std::nearbyint(num * 100.0f) / 100.0f;
}

double U::RoundTo2(double num) {
    return std::nearbyint(num * 100.0) / 100.0;
}

engine::rx::Disposable U::ActionAfter(float seconds, std::function<void()> action) {
    // An infinite delay would keep its action and timer for ever without running it.
    if (!std::isfinite(seconds)) {
        common::CurrentRuntime().Log().Error(
            "[U]: ActionAfter refused a delay that is not a finite number");
        return {};
    }
    return engine::rx::Timer(seconds).Subscribe([action = std::move(action)](engine::rx::Unit) {
        if (action) {
            action();
        }
    });
}

std::string U::TextReBuilder(std::string& builder, int contextLength, float value) {
    // Keeps the first contextLength bytes as a fixed label and replaces what follows: "HP: 50"
    // with length 4 and value 7 becomes "HP: 7". A negative length keeps nothing.
    const auto keep = static_cast<std::size_t>(std::max(contextLength, 0));
    if (builder.size() > keep) {
        builder.resize(keep);
    }
    if (std::isfinite(value)) {
        char digits[32];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        builder.append(digits, written.ptr);
    } else {
        builder += common::FormatDecimal(value, 0, 0);
    }
    return builder;
}

std::string U::TextClearBuilder(std::string& builder, int a, int b) {
    builder = fmt::format("{0} / {1}", a, b);
    return builder;
}

std::string U::TextStringBuilder(std::string& builder, int a) {
    builder = std::to_string(a);
    return builder;
}

std::string U::TextStringBuilder(std::string& builder, std::string_view a) {
    builder.assign(a);
    return builder;
}

std::string U::FormatNumber(float value, bool isNumbersAfterDecimalPoint) {
    // Negative numbers all take this branch, so they are never shortened with a suffix.
    if (value < 10000.0f) {
        const int decimals = isNumbersAfterDecimalPoint ? 1 : 0;
        return common::FormatDecimal(value, decimals, decimals);
    }
    struct Suffix {
        double power;
        const char* text;
    };
    // Largest power first, or millions would match K: 2,500,000 becomes 2.5 with M, 12,500 becomes
    // 12.5 with K.
    for (const Suffix suffix : {Suffix{1e6, "M"}, Suffix{1e3, "K"}}) {
        if (suffix.power <= value) {
            return common::FormatDecimal(static_cast<float>(value / suffix.power), 0, 1) +
                   suffix.text;
        }
    }
    // Reached only by NaN, which fails every comparison above.
    return common::FormatDecimal(value, 1, 1);
}
