/*
 * Tests the share rule directly, without the window. A table of k, m and Pc gives the expected P,
 * Pu and U when floating-point faults are masked, and the exception and the number of results
 * stored first when they trap. The same table drives both modes, and a trapping run is compared
 * against a masked run of a copy. Further cases pin the order of the arithmetic, an overflow of U
 * alone, and totals that are summed in extended precision over only the rows passed in. TearDown
 * puts trapping back, the mode WindowTest starts with.
 */
#include "mainwindow/share_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/float_fault.h"

namespace {

// Expected results of division by zero (infinity) and of invalid operations such as 0/0 (NaN).
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The exception the trapping run must raise: none, EInvalidOp or EZeroDivide.
enum class Fault { none, invalid, zeroDivide };

struct RowCase {
  double k, m, Pc;
  double P, Pu, U;        // under masked, to six decimals
  Fault fault;            // under trapping
  // For example, for k=1, m=1, Pc=0, P and Pu (both 0) are written before U = 0/0 traps, so the
  // value is 2.
  int storedBeforeFault;  // how many of P, Pu, U are stored before the fault
  const char* what;
};

// The expected values agree with P = k/m·Pc for Pc up to 20, P = Pc·√(k/m) above 20 and below 100,
// and P = Pc from 100 on, with Pu = P/k and U = Pu/Pc. For example, k=3, m=5, Pc=70 gives P =
// 70·√0.6 ≈ 54.221767, Pu ≈ 18.073922 and U ≈ 0.258199.
const RowCase kRows[] = {
    {3, 5, 10, 6, 2, 0.2, Fault::none, 3, "lower range"},
    {1, 4, 20, 5, 5, 0.25, Fault::none, 3, "20 belongs to the lower range"},
    {1, 3, 20, 6.666667, 6.666667, 0.333333, Fault::none, 3, "inexact quotient"},
    {1, 3, 21, 12.124356, 12.124356, 0.57735, Fault::none, 3, "root range just above 20"},
    {1, 4, 20.01, 10.005, 10.005, 0.5, Fault::none, 3, "jump of P just above 20"},
    {1, 4, 50, 25, 25, 0.5, Fault::none, 3, "root range"},
    {3, 5, 70, 54.221767, 18.073922, 0.258199, Fault::none, 3, "root range"},
    {1, 4, 99.99, 49.995, 49.995, 0.5, Fault::none, 3, "root range just below 100"},
    {1, 4, 100, 100, 100, 1, Fault::none, 3, "100 belongs to the upper range"},
    {2, 3, 140, 140, 70, 0.5, Fault::none, 3, "upper range"},
    {1, 2, -10, -5, -5, 0.5, Fault::none, 3, "negative Pc is in the lower range"},
    {5, 2, 50, 79.056942, 15.811388, 0.316228, Fault::none, 3, "k greater than m"},
    {2, 2, 60, 60, 30, 0.5, Fault::none, 3, "k = m"},
    {1, 1, 0, 0, 0, kNaN, Fault::invalid, 2, "U is 0/0"},
    {1, 0, 10, kInf, kInf, kInf, Fault::zeroDivide, 0, "k/0"},
    {1, 0, 50, kInf, kInf, kInf, Fault::zeroDivide, 0, "k/0 in the root range"},
    {1, 0, 150, 150, 150, 1, Fault::none, 3, "m unused in the upper range"},
    {0, 3, 50, 0, kNaN, kNaN, Fault::invalid, 1, "Pu is 0/0"},
    {-1, 1, 50, kNaN, kNaN, kNaN, Fault::invalid, 0, "root of a negative q"},
    {-1, 0, 10, -kInf, kInf, kInf, Fault::zeroDivide, 0, "-k/0"},
};

// NaN never equals itself, so it is matched with isnan. Infinities must match exactly. Any other
// value may differ by up to 5e-7, half a unit of the table's sixth decimal.
void expectNear6(double expected, double actual) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << actual;
  } else if (std::isinf(expected)) {
    EXPECT_EQ(expected, actual);
  } else {
    EXPECT_NEAR(expected, actual, 5e-7);
  }
}

class ShareRuleTest : public ::testing::Test {
 protected:
  void TearDown() override { setFloatFaultMode(FloatFaultMode::trapping); }
};

TEST_F(ShareRuleTest, MaskedTable) {
  setFloatFaultMode(FloatFaultMode::masked);
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(std::string(c.what) + " k=" + std::to_string(c.k) + " m=" + std::to_string(c.m) +
                 " Pc=" + std::to_string(c.Pc));
    // The outputs start at 7 so that a result that was never written can be recognised. The inputs
    // are checked afterwards to show that the rule does not change them.
    PublicationRow row{c.k, c.m, c.Pc, 7, 7, 7};
    ComputeRowShare(row);
    expectNear6(c.P, row.P);
    expectNear6(c.Pu, row.Pu);
    expectNear6(c.U, row.U);
    EXPECT_EQ(c.k, row.k);
    EXPECT_EQ(c.m, row.m);
    EXPECT_EQ(c.Pc, row.Pc);
  }
}

TEST_F(ShareRuleTest, TrappingRaisesAndStoresNothingFromTheFaultOn) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.what);
    // Trapping is set again on every pass because a fault leaves the mode masked, as the check
    // below requires.
    setFloatFaultMode(FloatFaultMode::trapping);
    PublicationRow row{c.k, c.m, c.Pc, 7, 7, 7};
    PublicationRow masked = row;
    Fault raised = Fault::none;
    try {
      ComputeRowShare(row);
    } catch (const EInvalidOp&) {
      raised = Fault::invalid;
    } catch (const EZeroDivide&) {
      raised = Fault::zeroDivide;
    }
    EXPECT_EQ(c.fault, raised);
    EXPECT_EQ(c.fault == Fault::none ? FloatFaultMode::trapping : FloatFaultMode::masked,
              getFloatFaultMode());

    // A masked run of the untouched copy supplies the reference values for the results stored
    // before the fault.
    setFloatFaultMode(FloatFaultMode::masked);
    ComputeRowShare(masked);
    const double got[] = {row.P, row.Pu, row.U};
    const double full[] = {masked.P, masked.Pu, masked.U};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      if (i < c.storedBeforeFault) {
        EXPECT_EQ(full[i], got[i]) << "faultless results are the same in both modes";
      } else {
        EXPECT_EQ(7, got[i]) << "nothing is stored from the faulting operation on";
      }
    }
  }
}

TEST_F(ShareRuleTest, OrderOfOperations) {
  setFloatFaultMode(FloatFaultMode::masked);
  // The root argument k/m is rounded to double before the root is taken.
  PublicationRow root{3, 5, 70};
  ComputeRowShare(root);
  // The expected value rounds 3.0/5.0 to double first, then takes the root and the product in long
  // double before rounding back. A root of the long double quotient could differ in the last bit.
  EXPECT_EQ(static_cast<double>(70.0L * std::sqrt(static_cast<long double>(3.0 / 5.0))), root.P);

  // In the lower range the quotient comes first: (k / m) * Pc overflows where (k * Pc) / m
  // would not, and underflows to zero where the other order would not.
  PublicationRow big{1e308, 0.5, 10};
  ComputeRowShare(big);
  EXPECT_EQ(kInf, big.P);  // 2e308 * 10 is beyond the double range
  // The expected value follows the same order as the rule: the quotient first, then the product,
  // then rounding to double.
  PublicationRow tiny{5e-324, 4, 20};
  ComputeRowShare(tiny);
  EXPECT_EQ(static_cast<double>((5e-324L / 4) * 20), tiny.P);
}

TEST_F(ShareRuleTest, OverflowOfUInTheLowerRange) {
  // Only U leaves the double range: P is 0.001 and Pu about 1e306.
  setFloatFaultMode(FloatFaultMode::trapping);
  // With k = m = 1e-309, P = 1·0.001 and Pu = 0.001/1e-309 = 1e306. U = 1e306/0.001 = 1e309 is
  // beyond the double range, so only U faults.
  PublicationRow row{1e-309, 1e-309, 0.001, 7, 7, 7};
  EXPECT_THROW(ComputeRowShare(row), EOverflow);
  EXPECT_NEAR(0.001, row.P, 1e-15);
  EXPECT_GT(row.Pu, 1e305);
  EXPECT_EQ(7, row.U);
  // The fault left the mode masked, so this call finishes and stores infinity for U.
  ComputeRowShare(row);
  EXPECT_EQ(kInf, row.U);
}

TEST_F(ShareRuleTest, TotalsOverThreeRows) {
  // Worked totals: the rows give U 0.2 + 0.5 + 0.5 = 1.2, Pu 2 + 25 + 70 = 97 and P 6 + 25 + 140 =
  // 171.
  std::vector<PublicationRow> rows = {{3, 5, 10}, {1, 4, 50}, {2, 3, 140}};
  for (auto& r : rows) ComputeRowShare(r);
  const ShareTotals t = ComputeShareTotals(rows);
  EXPECT_NEAR(1.2L, t.U, 1e-15L);
  EXPECT_EQ(97.0L, t.Pu);
  EXPECT_EQ(171.0L, t.P);
}

TEST_F(ShareRuleTest, TotalsStayInExtendedAndCoverOnlyTheGivenRows) {
  PublicationRow rows[3] = {};
  rows[0].U = 1;
  rows[1].U = 0x1p-60;  // lost in a double sum, kept in extended
  rows[2].U = 1000;
  // Only the first two rows are summed, so row three's 1000 must not appear.
  const ShareTotals two = ComputeShareTotals(std::span(rows, 2));
  // A double has a 53-bit significand, so 1 + 2^-60 would round to 1. The exact difference shows
  // that the sum was not rounded to double.
  EXPECT_EQ(0x1p-60L, two.U - 1.0L);
  const ShareTotals one = ComputeShareTotals(std::span(rows, 1));
  EXPECT_EQ(1.0L, one.U);
}

TEST_F(ShareRuleTest, NonFiniteTotalsUnderMasked) {
  setFloatFaultMode(FloatFaultMode::masked);
  PublicationRow rows[3] = {};
  rows[0].U = kInf;
  rows[1].U = -kInf;
  rows[0].Pu = kNaN;
  rows[0].P = kInf;
  rows[1].P = kInf;
  const ShareTotals t = ComputeShareTotals(rows);
  EXPECT_TRUE(std::isnan(t.U)) << "infinities of both signs give NaN";
  EXPECT_TRUE(std::isnan(t.Pu)) << "a NaN term makes the total NaN";
  // inf + inf + 0 stays +inf; HUGE_VALL is the long double infinity.
  EXPECT_EQ(HUGE_VALL, t.P);
}

}  // namespace
