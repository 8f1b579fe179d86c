/*
 * Checks the count box Edit31: each text it is given is read as a floating-point number in the
 * user's format, truncated toward zero and clamped to the int range into PublicationCount, and the
 * visible rows follow it. The cases fix the rules: 1 to 5 shows that many rows; 0 shows kZero and
 * more than 5 shows kTooMany, both leaving the rows as they were; a negative count changes neither
 * rows nor dialogs; text that is no number shows an error and keeps the previous count. Each case
 * repeats under both fault modes, which the box must leave as it found them.
 */
#include <chrono>
#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/mainwindow/unit1_test_support.h"

namespace {

struct CountCase {
  std::vector<std::string> texts;  // assigned to the count box one after the other
  int count;                       // PublicationCount afterwards
  int rows;                        // rows shown afterwards
  // Dialogs recorded during the whole case, in order.
  std::vector<DialogRecorder::Entry> dialogs;
};

// Joins the texts as [a][b] for the trace, so an empty text shows as [].
std::string describe(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += "[" + t + "]";
  return out;
}

// A case's texts are set one after another on a new form, so the rows of an earlier text stay when
// a later one is refused: 5 then 2 shows 2 rows, while 2 then 2147483648 keeps 2.
const std::vector<CountCase> kCountCases = {
    {{"1"}, 1, 1, {}},
    {{"1", "12"}, 12, 1, {Info(kTooMany)}},
    {{"5"}, 5, 5, {}},
    {{"5", "2"}, 2, 2, {}},
    {{"0"}, 0, 1, {Info(kZero)}},
    {{"3", "-0.5"}, 0, 3, {Info(kZero)}},
    {{"3", "0.7"}, 0, 3, {Info(kZero)}},
    {{"5.9"}, 5, 5, {}},
    {{"6"}, 6, 1, {Info(kTooMany)}},
    {{"2147483647"}, INT_MAX, 1, {Info(kTooMany)}},
    // A count beyond the 32-bit range saturates instead of wrapping to a negative count ...
    {{"2", "2147483648"}, INT_MAX, 2, {Info(kTooMany)}},
    {{"2", "1e300"}, INT_MAX, 2, {Info(kTooMany)}},
    {{"2", "-2147483649"}, INT_MIN, 2, {}},
    // ... and leaves nothing pending: the next change is handled normally.
    {{"2", "2147483648", "4"}, 4, 4, {Info(kTooMany)}},
    {{"2", "-2147483649", "4"}, 4, 4, {}},
    {{"3", "-1"}, -1, 3, {}},
    {{" 3 "}, 3, 3, {}},
    {{"+2"}, 2, 2, {}},
    {{"2", ""}, 2, 2, {Error("'' is not a valid floating point value.")}},
    {{"2", "-"}, 2, 2, {Error("'-' is not a valid floating point value.")}},
    {{"2", "1,5"}, 2, 2, {Error("'1,5' is not a valid floating point value.")}},
    {{"4", "3x", "1"}, 1, 1, {Error("'3x' is not a valid floating point value.")}},
};

class CountBoxTest : public Unit1Test {};

// Before any change PublicationCount is 0 and only row 1 shows.
TEST_F(CountBoxTest, AtStartOnlyRowOneShowsAndTheCountIsZero) {
  EXPECT_EQ(1, visibleRows());
  EXPECT_EQ(0, PublicationCount);
  EXPECT_TRUE(shown().empty());
}

TEST_F(CountBoxTest, CountsInBothFaultModes) {
  for (FloatFaultMode mode : {FloatFaultMode::trapping, FloatFaultMode::masked}) {
    for (const CountCase& c : kCountCases) {
      SCOPED_TRACE(describe(c.texts) + (mode == FloatFaultMode::masked ? " masked" : ""));
      // Each case rebuilds the form and resets PublicationCount, since both keep what earlier
      // cases left.
      recreateForm();
      PublicationCount = 0;
      setFloatFaultMode(mode);
      clearDialogs();
      for (const std::string& text : c.texts) setText(form().Edit31, text);
      EXPECT_EQ(c.count, PublicationCount);
      EXPECT_EQ(c.rows, visibleRows());
      EXPECT_EQ(c.dialogs, shown());
      EXPECT_EQ(mode, getFloatFaultMode());
    }
  }
}

// With a comma as the decimal separator 5,9 truncates to 5 and -0,5 to 0, while 2.5 is refused and
// the count stays 0; the five rows from 5,9 remain.
TEST_F(CountBoxTest, CommaSeparatorOfTheUser) {
  SetUserFormatSettings(TFormatSettings::FromLocaleSettings(U",", U" "));
  setText(form().Edit31, "5,9");
  EXPECT_EQ(5, PublicationCount);
  setText(form().Edit31, "-0,5");
  EXPECT_EQ(0, PublicationCount);
  setText(form().Edit31, "2.5");
  EXPECT_EQ(0, PublicationCount);
  EXPECT_EQ((std::vector{Info(kZero), Error("'2.5' is not a valid floating point value.")}),
            shown());
  EXPECT_EQ(5, visibleRows());
}

// Each key fires the change handler, so typing 12 passes through 1 before reaching 12.
TEST_F(CountBoxTest, TypedKeysChangeTheCountAtEveryKey) {
  typeInto(form().Edit31, "1");
  EXPECT_EQ(1, PublicationCount);
  EXPECT_EQ(1, visibleRows());
  EXPECT_TRUE(shown().empty());
  typeInto(form().Edit31, "2");
  EXPECT_EQ("12", form().Edit31->Text());
  EXPECT_EQ(12, PublicationCount);
  EXPECT_EQ(1, visibleRows());
  EXPECT_EQ(std::vector{Info(kTooMany)}, shown());

  // Deleting both digits: "1" shows one row, the empty text is no number.
  clearDialogs();
  // From 12 one Backspace leaves 1, showing one row; the second leaves an empty text, which is
  // refused and keeps the count at 1.
  pressKey(Qt::Key_Backspace);
  EXPECT_EQ(1, PublicationCount);
  pressKey(Qt::Key_Backspace);
  EXPECT_EQ(1, PublicationCount);
  EXPECT_EQ(std::vector{Error("'' is not a valid floating point value.")}, shown());
  typeInto(form().Edit31, "4");
  EXPECT_EQ(4, visibleRows());

  // A count of 12 computes nothing.
  setText(form().Edit31, "12");
  clearDialogs();
  const auto before = allTexts();
  click();
  EXPECT_EQ(before, allTexts());
  EXPECT_TRUE(shown().empty());
}

// Longer than the 32,767 characters that a Qt line edit keeps by default.
TEST_F(CountBoxTest, ALongCountTextIsKeptWholeWhetherSetOrPasted) {
  // 100,000 characters, read as 3 once the leading zeros are skipped.
  const std::string text = std::string(99999, '0') + "3";
  for (const bool paste : {false, true}) {
    SCOPED_TRACE(paste ? "pasted" : "set");
    recreateForm();
    PublicationCount = 0;
    clearDialogs();
    if (paste) {
      pasteInto(form().Edit31, text);
    } else {
      setText(form().Edit31, text);
    }
    EXPECT_EQ(text, form().Edit31->Text());
    EXPECT_EQ(3, PublicationCount);
    EXPECT_EQ(3, visibleRows());
    EXPECT_TRUE(shown().empty());
  }
}

TEST_F(CountBoxTest, AMegabyteCountTextIsWrittenAndReadInLinearTime) {
  // 1,048,576 characters ending in 3; the text is set and then pasted over itself.
  const std::string text = std::string((1 << 20) - 1, '0') + "3";
  const auto start = std::chrono::steady_clock::now();
  setText(form().Edit31, text);
  EXPECT_EQ(text, form().Edit31->Text());
  pasteInto(form().Edit31, text);
  EXPECT_EQ(text, form().Edit31->Text());
  EXPECT_EQ(3, PublicationCount);
  EXPECT_TRUE(shown().empty());
  // About a second when linear; a quadratic step would take hours.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

// Shrinking the count hides rows 3 to 5 without clearing their edits or their PublicationRows
// entries, and raising it shows them again as they were.
TEST_F(CountBoxTest, HiddenRowsKeepTheirTextsAndValues) {
  setText(form().Edit31, "5");
  setRow(4, "2", "7", "33");
  PublicationRows[3].P = 42;
  setText(form().Edit31, "2");
  EXPECT_EQ(2, visibleRows());
  EXPECT_EQ("33", row(4).Pc->Text());
  EXPECT_EQ(42, PublicationRows[3].P);
  setText(form().Edit31, "5");
  EXPECT_EQ(5, visibleRows());
  EXPECT_EQ("2", row(4).k->Text());
  EXPECT_EQ("7", row(4).m->Text());
  EXPECT_EQ("33", row(4).Pc->Text());
  EXPECT_EQ(42, PublicationRows[3].P);
}

}  // namespace
