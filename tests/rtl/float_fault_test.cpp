/*
 * Checks the checked arithmetic helpers, storeDouble and truncateToInt32 against the fault mode,
 * plus the messages of the exception types. Under trapping, an invalid operation, a division by
 * zero or an overflow throws and leaves the mode masked. Under masked, every case returns its IEEE
 * default and the mode stays masked. One case table, kCases, drives both mode tests. The fixture
 * puts the mode back to trapping around each test, so no test inherits masked mode from a fault in
 * another.
 */
#include "rtl/float_fault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "rtl/exceptions.h"

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();

class FloatFaultTest : public ::testing::Test {
 protected:
  void SetUp() override { setFloatFaultMode(FloatFaultMode::trapping); }
  void TearDown() override { setFloatFaultMode(FloatFaultMode::trapping); }
};

// `none` means the call returns normally under trapping; the other three name the exception
// expected.
enum class Fault { none, invalid, zeroDivide, overflow };

struct OpCase {
  const char* name;
  std::function<long double()> op;
  Fault fault;              // under trapping
  long double maskedValue;  // under masked (NaN means any NaN)
};

// Runs the operation once and reports which of the three fault exceptions it threw, joined to its
// message, so a wrong message fails like a wrong kind; any other exception escapes and fails the
// test.
std::string faultOf(const std::function<long double()>& op) {
  try {
    op();
    return "none";
  } catch (const EInvalidOp& e) {
    return "invalid:" + e.Message();
  } catch (const EZeroDivide& e) {
    return "zeroDivide:" + e.Message();
  } catch (const EOverflow& e) {
    return "overflow:" + e.Message();
  }
}

std::string expectedFault(Fault f) {
  switch (f) {
    case Fault::none:
      return "none";
    case Fault::invalid:
      return "invalid:Invalid floating point operation";
    case Fault::zeroDivide:
      return "zeroDivide:Floating point division by zero";
    case Fault::overflow:
      return "overflow:Floating point overflow";
  }
  return {};
}

const double kDblMax = std::numeric_limits<double>::max();
// 2*DBL_MAX overflows the double store, while 1/denorm_min = 2^1074 exceeds the double range but
// stays finite in long double, so that division raises no fault.
const double kDenormMin = std::numeric_limits<double>::denorm_min();

// Each row states both outcomes: "1/-0" throws EZeroDivide under trapping and gives -inf masked,
// since the sign of the zero divisor counts, while "1/inf" is no fault and gives 0 in both modes.
const OpCase kCases[] = {
    {"1/0", [] { return checkedDivide(1, 0.0L); }, Fault::zeroDivide, kInf},
    {"-1/0", [] { return checkedDivide(-1, 0.0L); }, Fault::zeroDivide, -kInf},
    {"1/-0", [] { return checkedDivide(1, -0.0L); }, Fault::zeroDivide, -kInf},
    // An infinity over zero is no division by zero: sign of the dividend times that of the zero.
    {"inf/0", [] { return checkedDivide(kInf, 0.0L); }, Fault::none, kInf},
    {"-inf/0", [] { return checkedDivide(-kInf, 0.0L); }, Fault::none, -kInf},
    {"inf/-0", [] { return checkedDivide(kInf, -0.0L); }, Fault::none, -kInf},
    {"-inf/-0", [] { return checkedDivide(-kInf, -0.0L); }, Fault::none, kInf},
    {"0/0", [] { return checkedDivide(0, 0.0L); }, Fault::invalid, NAN},
    {"inf/inf", [] { return checkedDivide(kInf, -kInf); }, Fault::invalid, NAN},
    {"1/inf", [] { return checkedDivide(1, kInf); }, Fault::none, 0},
    {"6/3", [] { return checkedDivide(6, 3); }, Fault::none, 2},
    {"0*inf", [] { return checkedMultiply(0, kInf); }, Fault::invalid, NAN},
    {"-inf*0", [] { return checkedMultiply(-kInf, 0); }, Fault::invalid, NAN},
    {"2*inf", [] { return checkedMultiply(2, kInf); }, Fault::none, kInf},
    {"inf+-inf", [] { return checkedAdd(kInf, -kInf); }, Fault::invalid, NAN},
    {"inf+inf", [] { return checkedAdd(kInf, kInf); }, Fault::none, kInf},
    {"store 2*DBL_MAX", [] { return storeDouble(2.0L * kDblMax); }, Fault::overflow, kInf},
    {"store -2*DBL_MAX", [] { return storeDouble(-2.0L * kDblMax); }, Fault::overflow, -kInf},
    {"store 1e400", [] { return storeDouble(1e400L); }, Fault::overflow, kInf},
    // Rounds down to DBL_MAX: not an overflow.
    {"store DBL_MAX+tiny", [] { return storeDouble(kDblMax * (1 + 0x1p-60L)); }, Fault::none,
     kDblMax},
    {"store inf", [] { return storeDouble(kInf); }, Fault::none, kInf},
    // Underflow to a denormal or zero is silent.
    {"store 1e-320", [] { return storeDouble(1e-320L); }, Fault::none, 1e-320},
    {"store 1e-400", [] { return storeDouble(1e-400L); }, Fault::none, 0},
    {"1/denorm_min", [] { return checkedDivide(1, kDenormMin); }, Fault::none, 1.0L / kDenormMin},
    {"root 4", [] { return checkedSqrt(4); }, Fault::none, 2},
    {"root +0", [] { return checkedSqrt(0.0); }, Fault::none, 0},
    {"root -0", [] { return checkedSqrt(-0.0); }, Fault::none, 0},
    {"root +inf", [] { return checkedSqrt(HUGE_VAL); }, Fault::none, kInf},
    // A negative root is invalid, -inf included; masked, -inf still gives +inf.
    {"root -inf", [] { return checkedSqrt(-HUGE_VAL); }, Fault::invalid, kInf},
    {"root -1", [] { return checkedSqrt(-1); }, Fault::invalid, NAN},
    {"root -denorm", [] { return checkedSqrt(-kDenormMin); }, Fault::invalid, NAN},
    {"root NaN", [] { return checkedSqrt(NAN); }, Fault::none, NAN},
};

// A NaN expectation accepts any NaN; otherwise the value must match and so must the sign bit,
// since == alone treats -0 and +0 as equal.
void expectSameValue(long double expected, long double actual) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << actual;
  } else {
    EXPECT_EQ(expected, actual);
    EXPECT_EQ(std::signbit(expected), std::signbit(actual)) << "sign of " << actual;
  }
}

TEST_F(FloatFaultTest, TrappingRaisesTheFaultAndMasksFromThenOn) {
  for (const OpCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Reset per case because a faulting case leaves the mode masked, which would make the next
    // case return instead of throw.
    setFloatFaultMode(FloatFaultMode::trapping);
    EXPECT_EQ(expectedFault(c.fault), faultOf(c.op));
    // A fault switches the mode to masked; a fault-free call must leave it trapping.
    EXPECT_EQ(c.fault == Fault::none ? FloatFaultMode::trapping : FloatFaultMode::masked,
              getFloatFaultMode());
    // Only fault-free cases are rerun here for their value; the value of a faulting case is
    // checked by MaskedGivesIeeeDefaults.
    if (c.fault == Fault::none) expectSameValue(c.maskedValue, c.op());
  }
}

// Masked is set once for the whole table, so the check on each row also shows that no case,
// faulting or not, switches it back.
TEST_F(FloatFaultTest, MaskedGivesIeeeDefaults) {
  setFloatFaultMode(FloatFaultMode::masked);
  for (const OpCase& c : kCases) {
    SCOPED_TRACE(c.name);
    long double value = 0;
    ASSERT_NO_THROW(value = c.op());
    expectSameValue(c.maskedValue, value);
    EXPECT_EQ(FloatFaultMode::masked, getFloatFaultMode());
  }
}

TEST_F(FloatFaultTest, RootIsCorrectlyRoundedInExtended) {
  // The root is kept with its 64-bit significand, not rounded to double.
  EXPECT_EQ(std::sqrt(2.0L), checkedSqrt(2));
  // The square root of 2 is irrational, so the double root widened to long double differs from the
  // extended root in its low bits; equality here would mean the result passed through double.
  EXPECT_NE(static_cast<long double>(std::sqrt(2.0)), checkedSqrt(2));
}

// Plain TEST without the fixture, so each case sets trapping itself; the mode check shows that
// out-of-range values and NaN saturate or give 0 without raising a fault, e.g. 2147483648.0 gives
// 2147483647 and -2147483649.0 gives -2147483648.
TEST(TruncateToInt32, TruncatesTowardZeroAndSaturates) {
  struct Case {
    long double value;
    std::int32_t expected;
  };
  const Case cases[] = {
      {5.9L, 5},
      {-5.9L, -5},
      {0.7L, 0},
      {-0.5L, 0},
      {-0.0L, 0},
      {2147483647.0L, 2147483647},
      {2147483647.999L, 2147483647},
      {2147483648.0L, 2147483647},
      {1e300L, 2147483647},
      {-2147483648.0L, -2147483648},
      {-2147483648.5L, -2147483648},
      {-2147483649.0L, -2147483648},
      {-1e4000L, -2147483648},
      {NAN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    setFloatFaultMode(FloatFaultMode::trapping);
    EXPECT_EQ(c.expected, truncateToInt32(c.value));
    EXPECT_EQ(FloatFaultMode::trapping, getFloatFaultMode());
  }
}

// InvalidFloat quotes the text as given, the empty text included; what() returns the same text as
// Message(); and a default Exception has an empty message.
TEST(Exceptions, MessagesAndFamily) {
  EXPECT_EQ("'1,2x' is not a valid floating point value",
            EConvertError::InvalidFloat("1,2x").Message());
  EXPECT_EQ("'' is not a valid floating point value", EConvertError::InvalidFloat("").Message());
  const Exception& e = EZeroDivide();
  EXPECT_STREQ("Floating point division by zero", e.what());
  EXPECT_EQ("", Exception().Message());
  // The static_cast compiles only if Exception derives from std::exception, and the dynamic_cast
  // then recovers the Exception from that base pointer.
  EXPECT_NE(nullptr, dynamic_cast<const Exception*>(static_cast<const std::exception*>(&e)));
}

}  // namespace
