// Process-wide floating-point fault mode and the checked operations that honour it.
//
// The mode starts as `trapping`: an invalid operation, a division of a finite non-zero number by
// zero, or a value too large for a double when it is stored raises EInvalidOp, EZeroDivide
// or EOverflow instead of producing the faulting value, and switches the mode to `masked`
// for the rest of the process. Under `masked` every operation gives its IEEE default result.
// Denormal operands, underflow and inexact results are silent in both modes.
//
// All operations compute in 80-bit extended precision (long double, round to nearest).
// Faults are found by testing operands and results, so the behaviour does not depend on
// the hardware exception flags or on the optimiser.
#pragma once

#include <cstdint>

#include "rtl/extended.h"

enum class FloatFaultMode { trapping, masked };

FloatFaultMode getFloatFaultMode() noexcept;
// Set by the platform's start-up (trapping) and by tests; the program itself never calls it.
void setFloatFaultMode(FloatFaultMode mode) noexcept;

// a / b. trapping: 0/0, NaN/0 and inf/inf raise EInvalidOp, x/0 with x finite and non-zero
// raises EZeroDivide. inf/0 gives an infinity with the sign of a times the sign of the zero
// in both modes.
long double checkedDivide(long double a, long double b);
// a * b. trapping: 0 * inf raises EInvalidOp.
long double checkedMultiply(long double a, long double b);
// a + b. trapping: inf + -inf raises EInvalidOp.
long double checkedAdd(long double a, long double b);
// Rounds to double as a value is stored. trapping: a magnitude beyond DBL_MAX after
// rounding raises EOverflow (infinite inputs are passed through: they are not an overflow).
double storeDouble(long double value);
// Square root of a double, kept in extended precision:
//   q >= +0 (+inf included) -> the correctly rounded root; q = -0 -> +0; NaN -> NaN;
//   trapping: q < 0 (-inf included) raises EInvalidOp;
//   masked: q = -inf -> +inf, any other q < 0 -> NaN.
long double checkedSqrt(double q);

// Truncates toward zero to a signed 32-bit integer, saturating outside the range:
//   5.9 -> 5, -0.5 -> 0, 2147483648 -> 2147483647, -2147483649 -> -2147483648.
// Never faults and leaves nothing pending. NaN gives 0.
std::int32_t truncateToInt32(long double value) noexcept;
