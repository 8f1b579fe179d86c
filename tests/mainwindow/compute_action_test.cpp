/*
 * Drives the compute button through the Unit1Test helpers: rows are entered as texts, the button
 * is clicked, and each test checks the result edits, the recorded dialogs, the global
 * PublicationRows values and the floating-point fault mode. The count box gates everything, so
 * only a count of 1 to 5 computes. Each row gives P, Pu and U, and three totals follow. Under the
 * trapping mode a fault is caught with kCatchMessage and leaves the mode masked, after which
 * faults write INF and NAN with no message. A failed conversion also shows kCatchMessage, in
 * either mode, and stops the reading of fields.
 */
#include <QImage>
#include <array>
#include <string>
#include <vector>

#include "rtl/number_text.h"
#include "tests/mainwindow/unit1_test_support.h"

namespace {

using Texts = std::vector<std::string>;

// One publication's three input texts, in the order of the row's k, m and Pc edits.
struct Row {
  std::string k, m, Pc;
};

class ComputeActionTest : public Unit1Test {
 protected:
  // Sets the count to rows.size() through useRows and fills rows from 1 upward; rows above the
  // count keep their old texts.
  void enterRows(const std::vector<Row>& rows) {
    useRows(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      setRow(static_cast<int>(r) + 1, rows[r].k, rows[r].m, rows[r].Pc);
    }
  }
};

// Each count text outside 1 to 5 must leave every text unchanged, show no dialog, store nothing in
// PublicationRows and keep the trapping mode. The empty case sets no text, so the count box keeps
// the text it had; -2147483649 lies below the int range.
TEST_F(ComputeActionTest, NothingHappensOutsideOneToFive) {
  for (const std::string count : {"", "0", "6", "12", "-1", "-2147483649"}) {
    SCOPED_TRACE(count);
    if (!count.empty()) setText(form().Edit31, count);
    setRow(1, "3", "5", "10");
    clearDialogs();
    const auto before = allTexts();
    click();
    EXPECT_EQ(before, allTexts());
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(0, PublicationRows[0].k);
    EXPECT_EQ(FloatFaultMode::trapping, getFloatFaultMode());
  }
}

// P and Pu are written with three decimals and U with four, each with the user's thousand
// separator; the totals U, Pu, P use four, so 1234.5678 shows as 1,234.568 in the row and
// 1,234.5678 in the total P.
TEST_F(ComputeActionTest, ThousandAndDecimalSeparators) {
  enterRows({{"1", "1", "1234.5678"}});
  click();
  EXPECT_EQ((Texts{"1,234.568", "1,234.568", "1.0000", "1.0000", "1,234.5678", "1,234.5678"}),
            outputs(1));
  EXPECT_TRUE(shown().empty());
}

// The expectations fit P = Pc·k/m for Pc 10 (10·3/5 = 6), P = Pc·√(k/m) for Pc 50 (50·√(1/4) = 25)
// and P = Pc for Pc 140, with Pu = P/k and U = Pu/Pc; the totals are 0.2+0.5+0.5 = 1.2, 2+25+70 =
// 97 and 6+25+140 = 171.
TEST_F(ComputeActionTest, ThreePublications) {
  enterRows({{"3", "5", "10"}, {"1", "4", "50"}, {"2", "3", "140"}});
  click();
  EXPECT_EQ((Texts{"6.000", "2.000", "0.2000", "25.000", "25.000", "0.5000", "140.000", "70.000",
                   "0.5000", "1.2000", "97.0000", "171.0000"}),
            outputs(3));
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(FloatFaultMode::trapping, getFloatFaultMode());
  // The row values stay in PublicationRows after the click; row 3 keeps k 2 and P 140.
  EXPECT_EQ(2, PublicationRows[2].k);
  EXPECT_EQ(140, PublicationRows[2].P);
}

// Each of k, m and Pc given as 100,000 characters of leading zeros computes as the short text.
TEST_F(ComputeActionTest, LongRowTextsAreKeptWholeWhetherSetOrPasted) {
  // Row 3, 5, 10 as in ThreePublications: P 6, Pu 2, U 0.2, and with one row the totals repeat U,
  // Pu and P.
  const Texts expected = {"6.000", "2.000", "0.2000", "0.2000", "2.0000", "6.0000"};
  // Pads with leading zeros to 100,000 characters in all, which the conversion must read as the
  // same number.
  const auto padded = [](const std::string& value) {
    return std::string(100000 - value.size(), '0') + value;
  };
  // Each field is lengthened alone, set directly or pasted, while the other two keep their short
  // texts.
  for (const bool paste : {false, true}) {
    for (int field = 0; field < 3; ++field) {
      SCOPED_TRACE(std::string(paste ? "pasted" : "set") + " into field " + std::to_string(field));
      enterRows({{"3", "5", "10"}});
      // Picks the field's edit by index: 0 is k, 1 is m, 2 is Pc.
      TEdit* target = std::array{row(1).k, row(1).m, row(1).Pc}[field];
      const std::string text = padded(target->Text());
      if (paste) {
        pasteInto(target, text);
      } else {
        setText(target, text);
      }
      // The edit must keep the whole text rather than cutting it at a length limit.
      EXPECT_EQ(text, target->Text());
      click();
      EXPECT_EQ(expected, outputs(1));
      EXPECT_TRUE(shown().empty());
    }
  }
}

// Goes through key events instead of setText: the count box is typed first, and the row edits are
// emptied before typing so the keys don't append to their initial texts.
TEST_F(ComputeActionTest, RealKeysAndClick) {
  typeInto(form().Edit31, "1");
  for (TEdit* e : {row(1).k, row(1).m, row(1).Pc}) e->SetText("");
  typeInto(row(1).k, "1");
  typeInto(row(1).m, "4");
  typeInto(row(1).Pc, "50");
  click();
  // 1, 4, 50 gives P = 50·√(1/4) = 25, Pu 25 and U 0.5.
  EXPECT_EQ((Texts{"25.000", "25.000", "0.5000", "0.5000", "25.0000", "25.0000"}), outputs(1));
  EXPECT_TRUE(shown().empty());
}

// A set of rows and whether kWarningK must be the only dialog after the click.
struct WarningCase {
  std::vector<Row> rows;
  bool warned;
};

// The warning is shown once when k > m in any row, whatever its position, and k equal to m gives
// none; the last case puts the only offending row at row 5.
TEST_F(ComputeActionTest, WarningWhenKExceedsMInAnyRow) {
  const WarningCase cases[] = {
      {{{"5", "2", "10"}, {"3", "2", "10"}}, true},
      {{{"5", "2", "10"}, {"1", "2", "10"}}, true},
      {{{"2", "2", "10"}, {"5", "2", "10"}}, true},
      {{{"2", "2", "10"}, {"1", "2", "10"}}, false},
      {{{"3", "2", "10"}}, true},
      {{{"2", "2", "10"}}, false},
      {{{"1", "2", "10"}, {"1", "2", "10"}, {"1", "2", "10"}, {"1", "2", "10"}, {"3", "2", "10"}},
       true},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.rows.size());
    enterRows(c.rows);
    click();
    EXPECT_EQ(c.warned ? std::vector{Info(kWarningK)} : std::vector<DialogRecorder::Entry>{},
              shown());
    // Row 1 is still computed and written with three decimals after the warning.
    EXPECT_EQ(FormatLocaleNumber(PublicationRows[0].P, 3, UserFormatSettings()), row(1).P->Text())
        << "the warning stops nothing";
  }
}

// Each case starts in a new process: faults trapping, rows zero.
struct FaultCase {
  const char* what;
  std::vector<Row> rows;
  std::vector<DialogRecorder::Entry> dialogs;
  Texts outputs;  // P, Pu, U per row, then the totals of U, Pu, P
};

// Every case starts from zeroed rows and trapping mode, so a field that fails to convert keeps 0.
// For example 1, 1, 0 gives P 0 and U = 0/0 = NAN, caught with kCatchMessage; k -1, m 0, Pc 10
// gives P = 10·(-1)/0 = -INF and Pu = -INF/-1 = INF, with no warning since -1 is not above 0.
const FaultCase kFaultCases[] = {
    {"initial texts, one row",
     {{"1", "1", "0"}},
     {Info(kCatchMessage)},
     {"0.000", "0.000", "NAN", "NAN", "0.0000", "0.0000"}},
    {"initial texts, two rows",
     {{"1", "1", "0"}, {"1", "1", "0"}},
     {Info(kCatchMessage)},
     {"0.000", "0.000", "NAN", "0.000", "0.000", "NAN", "NAN", "0.0000", "0.0000"}},
    {"initial texts, five rows",
     {{"1", "1", "0"}, {"1", "1", "0"}, {"1", "1", "0"}, {"1", "1", "0"}, {"1", "1", "0"}},
     {Info(kCatchMessage)},
     {"0.000", "0.000", "NAN", "0.000", "0.000", "NAN", "0.000", "0.000", "NAN", "0.000", "0.000",
      "NAN", "0.000", "0.000", "NAN", "NAN", "0.0000", "0.0000"}},
    {"m 0, Pc 10",
     {{"1", "0", "10"}},
     {Info(kWarningK), Info(kCatchMessage)},
     {"INF", "INF", "INF", "INF", "INF", "INF"}},
    {"m 0, Pc 0",
     {{"1", "0", "0"}},
     {Info(kWarningK), Info(kCatchMessage)},
     {"NAN", "NAN", "NAN", "NAN", "NAN", "NAN"}},
    {"m 0, Pc 150: m unused",
     {{"1", "0", "150"}},
     {Info(kWarningK)},
     {"150.000", "150.000", "1.0000", "1.0000", "150.0000", "150.0000"}},
    {"k -1, m 0, Pc 10",
     {{"-1", "0", "10"}},
     {Info(kCatchMessage)},
     {"-INF", "INF", "INF", "INF", "INF", "-INF"}},
    {"root of -1",
     {{"-1", "1", "50"}},
     {Info(kCatchMessage)},
     {"NAN", "NAN", "NAN", "NAN", "NAN", "NAN"}},
    {"k 2, m 1, Pc 0",
     {{"2", "1", "0"}},
     {Info(kWarningK), Info(kCatchMessage)},
     {"0.000", "0.000", "NAN", "NAN", "0.0000", "0.0000"}},
    {"1e400 in k: not stored, m and Pc not read",
     {{"1e400", "1", "10"}},
     {Info(kCatchMessage)},
     {"NAN", "NAN", "NAN", "NAN", "NAN", "NAN"}},
    {"1e-400 in k is read as 0, then Pu is 150 / 0",
     {{"1e-400", "1", "150"}},
     {Info(kCatchMessage)},
     {"150.000", "INF", "INF", "INF", "INF", "150.0000"}},
    // The overflow of the last row's U is caught within the computation whatever the count.
    {"U overflows, one row",
     {{"1e-309", "1e-309", "0.001"}},
     {Info(kCatchMessage)},
     {"0.001", "", "INF", "INF", "", "0.0010"}},
    {"U overflows, two rows",
     {{"1", "1", "10"}, {"1e-309", "1e-309", "0.001"}},
     {Info(kCatchMessage)},
     {"10.000", "10.000", "1.0000", "0.001", "", "INF", "INF", "", "10.0010"}},
    {"U overflows, three rows",
     {{"1", "1", "10"}, {"1", "1", "10"}, {"1e-309", "1e-309", "0.001"}},
     {Info(kCatchMessage)},
     {"10.000", "10.000", "1.0000", "10.000", "10.000", "1.0000", "0.001", "", "INF", "INF", "",
      "20.0010"}},
};

TEST_F(ComputeActionTest, FaultsAreCaughtOnceThenWrittenAsInfAndNan) {
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.what);
    // The fault mode and PublicationRows outlive a click, so each case rebuilds the form and
    // resets both before entering its rows.
    recreateForm();
    for (PublicationRow& r : PublicationRows) r = {};
    setFloatFaultMode(FloatFaultMode::trapping);
    enterRows(c.rows);
    click();
    EXPECT_EQ(c.dialogs, shown());
    Texts expected = c.outputs;
    Texts actual = outputs(static_cast<int>(c.rows.size()));
    // An empty expectation stands for a huge Pu that the number writing decides.
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // Pu of the overflow cases, e.g. 0.001 / 1e-309 = 1e306, is left out of the comparison along
      // with its total.
      if (expected[i].empty()) actual[i].clear();
    }
    EXPECT_EQ(expected, actual);
  }
}

// Once a fault has left the mode masked, 0/0 writes NAN without a second kCatchMessage.
TEST_F(ComputeActionTest, AfterTheFirstFaultLaterClicksShowNoMessage) {
  enterRows({{"1", "1", "0"}});
  click();
  EXPECT_EQ(std::vector{Info(kCatchMessage)}, shown());
  EXPECT_EQ(FloatFaultMode::masked, getFloatFaultMode());
  clearDialogs();
  click();
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ((Texts{"0.000", "0.000", "NAN", "NAN", "0.0000", "0.0000"}), outputs(1));
}

// Under trapping 1e400 is not stored, so k stays 0 and m is left unread; under masked the second
// click reads k as INF, so k > m gives the warning, P = 10·INF/1 = INF and Pu = INF/INF = NAN.
TEST_F(ComputeActionTest, NumberBeyondTheDoubleRangeUnderMasked) {
  enterRows({{"1e400", "1", "10"}});
  click();
  EXPECT_EQ(0, PublicationRows[0].k) << "not stored under trapping";
  EXPECT_EQ(0, PublicationRows[0].m) << "not read after the failed field";
  clearDialogs();
  click();
  EXPECT_EQ((std::vector{Info(kWarningK)}), shown());
  EXPECT_EQ((Texts{"INF", "NAN", "NAN", "NAN", "NAN", "INF"}), outputs(1));
}

// The first click stores 3, 1, 10 in every row, which shows only the k > m warning.
TEST_F(ComputeActionTest, ConversionFailureInRowTwoOfThree) {
  enterRows({{"3", "1", "10"}, {"3", "1", "10"}, {"3", "1", "10"}});
  click();
  ASSERT_EQ(std::vector{Info(kWarningK)}, shown());
  clearDialogs();

  setRow(1, "4", "2", "10");
  // Reading stops at abc: row 2 keeps 3, 1, 10 and row 3 is not read either, so both compute from
  // their old values, P = 10·3/1 = 30 with Pu 10 and U 1.
  setRow(2, "abc", "5", "50");
  setRow(3, "6", "2", "50");
  click();
  EXPECT_EQ(std::vector{Info(kCatchMessage)}, shown()) << "no warning after a failure";
  EXPECT_EQ(4, PublicationRows[0].k);
  EXPECT_EQ(2, PublicationRows[0].m);
  EXPECT_EQ(3, PublicationRows[1].k) << "the failed field keeps its value";
  EXPECT_EQ(1, PublicationRows[1].m) << "fields after the failure are not read";
  EXPECT_EQ(3, PublicationRows[2].k);
  EXPECT_EQ(10, PublicationRows[2].Pc);
  // Row 1 from 4, 2, 10 gives 20, 5 and 0.5; the totals are 0.5+1+1 = 2.5, 5+10+10 = 25 and
  // 20+30+30 = 80.
  EXPECT_EQ((Texts{"20.000", "5.000", "0.5000", "30.000", "10.000", "1.0000", "30.000", "10.000",
                   "1.0000", "2.5000", "25.0000", "80.0000"}),
            outputs(3));
}

// The failed conversion shows kCatchMessage and leaves Pc at 0, so U is 0/0; under trapping that
// fault reaches the error dialog, no output is written and the mode ends masked. The second click,
// now masked, shows only kCatchMessage for the conversion and writes NAN.
TEST_F(ComputeActionTest, FaultAfterAFailedConversionReachesTheErrorDialog) {
  // Pc keeps its 0, so U is 0 / 0 after the catch-all is spent.
  enterRows({{"1", "1", "x"}});
  const auto before = allTexts();
  click();
  EXPECT_EQ((std::vector{Info(kCatchMessage), Error("Invalid floating point operation.")}),
            shown());
  EXPECT_EQ(before, allTexts()) << "no output changes";
  EXPECT_EQ(FloatFaultMode::masked, getFloatFaultMode());

  clearDialogs();
  click();
  EXPECT_EQ(std::vector{Info(kCatchMessage)}, shown());
  EXPECT_EQ((Texts{"0.000", "0.000", "NAN", "NAN", "0.0000", "0.0000"}), outputs(1));
}

TEST_F(ComputeActionTest, FewerRowsLeaveTheHigherRowsAsTheyWere) {
  enterRows(
      {{"1", "2", "10"}, {"1", "4", "10"}, {"1", "5", "10"}, {"2", "5", "10"}, {"1", "10", "10"}});
  click();
  const Texts five = outputs(5);
  // Five rows of Pc 10 give U 0.5, 0.25, 0.2, 0.2 and 0.1; outputs(5) lists 15 row values and then
  // the totals, so index 15 is the U total 1.25.
  EXPECT_EQ("1.2500", five[5 * 3]) << "total of U over five rows";

  enterRows({{"1", "1", "150"}, {"2", "4", "150"}});
  // Row 5's k is changed above the new count of two, to show that it is not read.
  setText(row(5).k, "9");
  click();
  const Texts two = outputs(5);
  EXPECT_EQ((Texts{"150.000", "150.000", "1.0000", "150.000", "75.000", "0.5000"}),
            Texts(two.begin(), two.begin() + 6));
  // Elements 6 to 14 are the results of rows 3 to 5.
  EXPECT_EQ(Texts(five.begin() + 6, five.begin() + 15), Texts(two.begin() + 6, two.begin() + 15))
      << "rows 3 to 5 keep their old results";
  // The totals cover only the two counted rows: 1+0.5, 150+75 and 150+150.
  EXPECT_EQ((Texts{"1.5000", "225.0000", "300.0000"}), Texts(two.begin() + 15, two.end()));
  EXPECT_EQ(1, PublicationRows[4].k) << "rows above the count are not read";
}

}  // namespace

namespace {

// The window after three publications, as the README shows it.
TEST_F(ComputeActionTest, RendersTheComputedWindowToPng) {
  // The same three rows as ThreePublications, so the grab shows those results.
  enterRows({{"3", "5", "10"}, {"1", "4", "50"}, {"2", "3", "140"}});
  click();
  ASSERT_TRUE(shown().empty());
  const QImage image = window()->grab().toImage();
  // The grab must be the 497 x 652 client area, scaled by the screen's pixel ratio.
  ASSERT_EQ(image.size(), QSize(497, 652) * window()->devicePixelRatio());
  // Saves to the path in WARTOMIERZ_COMPUTED_SCREENSHOT; a failed save fails the test.
  EXPECT_TRUE(image.save(QStringLiteral(WARTOMIERZ_COMPUTED_SCREENSHOT)));
}

}  // namespace
