#pragma once
// Fixed-point number texts as the game's formats expect them ("0.00", "0"):
// the value is first rounded to its type's significant digits (15 for a
// double, 7 for a float), then to the asked decimals, half away from zero.
// printf-style formatting rounds the binary value half to even instead, which
// turns 0.125 into "0.12" where the game shows "0.13".
#include <string>

namespace engine {

std::string FormatFixed(double value, int decimals);
std::string FormatFixed(float value, int decimals);
// A float's default text: at most 7 significant digits, no trailing zeros,
// no decimal point for a whole number (50, 33.33333, 0.5).
std::string FormatGeneral(float value);

}  // namespace engine
