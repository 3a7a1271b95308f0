/*
 * Converts numbers to text and back without the locale. FormatDecimal works on strings of decimal
 * digits: it takes seven digits from fmt, splits them at the decimal point, rounds and trims them
 * as characters, and adds the sign last. FormatRoundedHalfEven rounds the double arithmetically
 * instead. The parsers share one template, which strips blanks and a plus sign and then needs
 * std::from_chars to consume all the rest.
 */
#include "common/misc/invariant_number.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace common {

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

template <class Number>
Number Parse(std::string_view original, std::string_view typeName) {
    std::string_view text = Trim(original);
    // from_chars reads a leading '-' itself but no '+'.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // "+-5" would otherwise pass as -5 once the plus is gone; emptying the text sends it to
        // the invalid_argument below.
        if (!text.empty() && text.front() == '-') {
            text = {};
        }
    }
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested before the leftover check, so an oversized number followed by other characters is
    // reported as out of range.
    if (result.ec == std::errc::result_out_of_range) {
        throw std::out_of_range(
            fmt::format("\"{}\" is outside the range of {}", original, typeName));
    }
    // result.ptr must reach the end, so "12abc" fails even though from_chars reads 12 from it.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        throw std::invalid_argument(fmt::format("\"{}\" is not {}", original, typeName));
    }
    return value;
}

// Adds one unit in the last place of a string of decimal digits; true when it carried out of
// the first digit.
bool IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

}  // namespace

std::string FormatDecimal(float value, int minDecimals, int maxDecimals) {
    if (minDecimals < 0 || maxDecimals < minDecimals) {
        throw std::invalid_argument("FormatDecimal needs 0 <= minDecimals <= maxDecimals");
    }
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // "d.dddddde+XX": seven significant digits and the power of ten of the first.
    const std::string scientific = fmt::format("{:.6e}", std::fabs(value));
    const std::string significant = scientific.substr(0, 1) + scientific.substr(2, 6);
    // Index 9 follows the 'e', so stoi reads the signed exponent. The result counts the digits
    // before the point: 12.25 gives "1225000" and 2, while 0.05 gives "5000000" and -1, hence one
    // zero ahead of those digits in the fraction.
    const int pointPosition = std::stoi(scientific.substr(9)) + 1;

    std::string integerDigits;
    std::string fractionDigits;
    const int digitCount = static_cast<int>(significant.size());
    if (pointPosition <= 0) {
        integerDigits = "0";
        fractionDigits = std::string(static_cast<std::size_t>(-pointPosition), '0') + significant;
    } else if (pointPosition >= digitCount) {
        integerDigits =
            significant + std::string(static_cast<std::size_t>(pointPosition - digitCount), '0');
    } else {
        integerDigits = significant.substr(0, static_cast<std::size_t>(pointPosition));
        fractionDigits = significant.substr(static_cast<std::size_t>(pointPosition));
    }

    if (static_cast<int>(fractionDigits.size()) > maxDecimals) {
        const bool roundUp = fractionDigits[static_cast<std::size_t>(maxDecimals)] >= '5';
        fractionDigits.resize(static_cast<std::size_t>(maxDecimals));
        // With no decimals kept, fractionDigits is empty and IncrementDigits reports a carry at
        // once, which moves the rounding into the integer part. For 9.96 with one decimal, the
        // fraction "9" turns to "0" and carries, the integer "9" does the same, and the inserted
        // '1' makes "10".
        if (roundUp && IncrementDigits(fractionDigits) && IncrementDigits(integerDigits)) {
            integerDigits.insert(integerDigits.begin(), '1');
        }
    }
    while (static_cast<int>(fractionDigits.size()) > minDecimals && !fractionDigits.empty() &&
           fractionDigits.back() == '0') {
        fractionDigits.pop_back();
    }
    if (static_cast<int>(fractionDigits.size()) < minDecimals) {
        fractionDigits.append(static_cast<std::size_t>(minDecimals) - fractionDigits.size(), '0');
    }
    const auto firstNonZero = integerDigits.find_first_not_of('0');
    integerDigits = firstNonZero == std::string::npos ? "0" : integerDigits.substr(firstNonZero);

    // Judged on the rounded digits, so -0.04 with one decimal gives "0" and not "-0".
    const bool isZero =
        integerDigits == "0" && fractionDigits.find_first_not_of('0') == std::string::npos;
    std::string text = (value < 0 && !isZero) ? "-" : "";
    text += integerDigits;
    if (!fractionDigits.empty()) {
        text += '.';
        text += fractionDigits;
    }
    return text;
}

std::string FormatRoundedHalfEven(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Rounded by hand rather than by the floating-point environment's mode, which a library may
    // have changed. value - floor(value) is exact for every finite double.
    double whole = std::floor(value);
    const double fraction = value - whole;
    // floor goes toward minus infinity, so the fraction is never negative: -2.5 gives whole -3 and
    // fraction 0.5, and as -3 is odd the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    // Adding 0.0 turns the -0 of a small negative value into +0.
    return fmt::format("{:.0f}", whole + 0.0);
}

float ParseFloat(std::string_view text) {
    return Parse<float>(text, "a float");
}

double ParseDouble(std::string_view text) {
    return Parse<double>(text, "a double");
}

int ParseInt(std::string_view text) {
    return Parse<int>(text, "an integer");
}

}  // namespace common
