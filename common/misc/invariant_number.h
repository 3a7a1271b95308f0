#pragma once

#include <string>
#include <string_view>

namespace common {

// Number text in one fixed culture: '.' as the decimal separator, no digit grouping, "Infinity"
// and "NaN" for the special values. Nothing depends on the machine's locale.

// `value` with at least `minDecimals` and at most `maxDecimals` decimals, as a custom number
// format such as "0.#" (0, 1) or "0" (0, 0) writes it: the float is first taken to 7 significant
// digits, and those digits are rounded half away from zero, so 2.5 gives "3" and 12.25 with one
// decimal gives "12.3". A value that rounds to zero is written without a minus sign. Throws
// std::invalid_argument unless 0 <= minDecimals <= maxDecimals.
std::string FormatDecimal(float value, int minDecimals, int maxDecimals);

// `value` rounded to a whole number with halves to even (0.5 gives "0", 1.5 and 2.5 give "2"),
// written as its digits with a leading '-' when negative: no grouping, no exponent, however large,
// and never "-0". The shown counts of money and hit rewards are written with it.
std::string FormatRoundedHalfEven(double value);

// The whole text as a number: surrounding blanks and a leading '+' or '-' are allowed, and the
// exponent form for the floating-point types. Throws std::invalid_argument for text that is not
// a number and std::out_of_range for one beyond the type's range.
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
int ParseInt(std::string_view text);

}  // namespace common
