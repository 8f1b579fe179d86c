#include "rtl/float_fault.h"

#include <cfloat>
#include <cmath>

#include "rtl/exceptions.h"

namespace {

FloatFaultMode gMode = FloatFaultMode::trapping;

bool trapping() {
  return gMode == FloatFaultMode::trapping;
}

// A fault that becomes an exception masks every fault for the rest of the process.
template <class E>
[[noreturn]] void raiseFault() {
  gMode = FloatFaultMode::masked;
  throw E();
}

}  // namespace

FloatFaultMode getFloatFaultMode() noexcept {
  return gMode;
}

void setFloatFaultMode(FloatFaultMode mode) noexcept {
  gMode = mode;
}

long double checkedDivide(long double a, long double b) {
  if (trapping()) {
    if (b == 0) {
      if (a == 0 || std::isnan(a)) raiseFault<EInvalidOp>();
      // An infinity over zero stays an infinity: only a finite dividend divides by zero.
      if (!std::isinf(a)) raiseFault<EZeroDivide>();
    }
    if (std::isinf(a) && std::isinf(b)) raiseFault<EInvalidOp>();
  }
  return a / b;
}

long double checkedMultiply(long double a, long double b) {
  if (trapping() && ((a == 0 && std::isinf(b)) || (std::isinf(a) && b == 0))) {
    raiseFault<EInvalidOp>();
  }
  return a * b;
}

long double checkedAdd(long double a, long double b) {
  if (trapping() && std::isinf(a) && std::isinf(b) && std::signbit(a) != std::signbit(b)) {
    raiseFault<EInvalidOp>();
  }
  return a + b;
}

double storeDouble(long double value) {
  const double stored = static_cast<double>(value);
  if (trapping() && std::isinf(stored) && !std::isinf(value)) raiseFault<EOverflow>();
  return stored;
}

long double checkedSqrt(double q) {
  if (q == 0) return 0.0L;  // -0 gives +0
  if (std::isnan(q)) return NAN;
  if (q < 0) {
    if (trapping()) raiseFault<EInvalidOp>();  // -inf included
    return std::isinf(q) ? HUGE_VALL : NAN;    // masked: -inf gives +inf
  }
  return std::sqrt(static_cast<long double>(q));  // +inf gives +inf
}

std::int32_t truncateToInt32(long double value) noexcept {
  if (std::isnan(value)) return 0;
  const long double t = std::trunc(value);
  if (t >= 2147483647.0L) return INT32_MAX;
  if (t <= -2147483648.0L) return INT32_MIN;
  return static_cast<std::int32_t>(t);
}
