#pragma once

#include <string>

// The number a hit-money text shows: the money rounded to a whole number (halves to even) and
// held within 1 to 9999, in plain digits whatever the locale. NaN shows the lowest amount.
std::string HitMoneyText(float money);
