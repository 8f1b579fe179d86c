// Decimal digits of extended values and scaling by powers of ten: the exact arithmetic under
// the number text (number_text.h).
#pragma once

#include <cstdint>

namespace number_text {

inline constexpr int kSignificantDigits = 18;
// A scale of 10^-5120 or finer gives 0 instead of being applied.
inline constexpr long long kUnderflowScale = 5120;

// value * 10^n for n > 0, value / 10^-n for n < 0, by the nearest extended values of
// 10^(|n| mod 32), 10^(32 * ((|n| div 32) mod 16)) and 10^(512 * (|n| div 512)), in that
// order, each step rounded to nearest. Needs |n| < 5120.
//   (125, -1) -> 12.5      (1, 4999) -> +inf      (1, -4999) -> 0
long double scaleByPowerOfTen(long double value, long long n);

// A positive finite value as 18 significant digits and the count of digits before the decimal
// point: value ~ digits * 10^(exponent - 18), 10^17 <= digits < 10^18.
//   0.0625 -> {625000000000000000, -1}      1234.5 -> {123450000000000000, 4}
struct Decimal18 {
  std::uint64_t digits = 0;
  int exponent = 0;
};

// Correctly rounded from the exact binary value, ties to even.
Decimal18 exactDecimal(long double value);

// Cheap: whenever 10^17 + 2 <= digits < 10^18 - 3 the exponent is exact and digits differ from
// the truncated exact scaled value by at most 1 (|error| < 0.65 before truncation). Outside
// that band the exponent may be one off near a power of ten.
Decimal18 estimateDecimal(long double value);

}  // namespace number_text
