// A seeded, reproducible run of random user actions: counts, texts (garbage included) and
// clicks in any order, checking after every action what the user must see.
#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "mainwindow/share_rule.h"
#include "rtl/number_text.h"
#include "tests/mainwindow/unit1_test_support.h"

namespace {

// Count-box texts: the counts 1 to 5, numbers outside 1..5 (0, 6, 12, -1), values beyond a 32-bit
// int, and texts with spaces, fractions, exponents, a comma or no digits. Which of them the parser
// accepts is decided at run time by isNumber.
const std::vector<std::string> kCountTexts = {
    "1", "2",   "3",   "4",   "5",    "0",          "6",           "12",   "-1",   "",
    "-", "abc", " 3 ", "2.5", "4.99", "2147483648", "-2147483649", "1e10", "5e-1", "1,5"};

// Texts for the k, m and Pc boxes. They include the range limits 20 and 100 and values right
// beside them, values that overflow or underflow a double, negative zero, and texts that are not
// numbers at all.
const std::vector<std::string> kInputTexts = {
    "1",     "2",   "3",   "0",      "-1",    "10",        "20",     "20.01",  "50",
    "99.99", "100", "150", "1e-309", "0.001", "1e400",     "-1e400", "1e-400", "x",
    "",      " 7 ", "1,5", "1e5000", "-0",    "123456789", "0.0004", "."};

// The last dialog of a click that a floating-point fault ended must carry one of these texts; see
// the escaped branch below.
const std::vector<std::string> kArithmeticMessages = {"Invalid floating point operation.",
                                                      "Floating point division by zero.",
                                                      "Floating point overflow."};

// Accepts a text exactly when ParseLocaleFloat does under the current user settings, so the
// expectations follow whatever separators the fixture's SetUp chose; a rejected text surfaces as
// EConvertError.
bool isNumber(const std::string& text) {
  try {
    ParseLocaleFloat(text, UserFormatSettings());
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

class RandomActionsTest : public Unit1Test {
 protected:
  // Checks the outputs of a click that ran to its end against the stored rows.
  void expectOutputsOfStoredRows(int n) {
    // Rows 1..n are checked: P and Pu against the stored values at 3 decimals, U at 4, then U
    // against a fresh recomputation from the stored k, m and Pc.
    const TFormatSettings& s = UserFormatSettings();
    for (int r = 1; r <= n; ++r) {
      const PublicationRow& stored = PublicationRows[r - 1];
      EXPECT_EQ(FormatLocaleNumber(stored.P, 3, s), row(r).P->Text()) << "row " << r;
      EXPECT_EQ(FormatLocaleNumber(stored.Pu, 3, s), row(r).Pu->Text()) << "row " << r;
      EXPECT_EQ(FormatLocaleNumber(stored.U, 4, s), row(r).U->Text()) << "row " << r;
      // The stored results are those of the rule applied to the stored inputs.
      PublicationRow again{stored.k, stored.m, stored.Pc};
      // The recomputation runs masked so that inputs that fault give their masked result instead
      // of throwing; the saved mode is restored so the rest of the run keeps trapping.
      const FloatFaultMode mode = getFloatFaultMode();
      setFloatFaultMode(FloatFaultMode::masked);
      ComputeRowShare(again);
      setFloatFaultMode(mode);
      EXPECT_EQ(FormatLocaleNumber(again.U, 4, s), row(r).U->Text()) << "row " << r;
    }
    // Totals cover only the first n stored rows, so rows past the count must not affect Edit32
    // (U), Edit33 (Pu) or Edit34 (P).
    const ShareTotals t = ComputeShareTotals(std::span(PublicationRows, n));
    EXPECT_EQ(FormatLocaleNumber(t.U, 4, s), form().Edit32->Text());
    EXPECT_EQ(FormatLocaleNumber(t.Pu, 4, s), form().Edit33->Text());
    EXPECT_EQ(FormatLocaleNumber(t.P, 4, s), form().Edit34->Text());
  }
};

TEST_F(RandomActionsTest, ThousandsOfActions) {
  // std::mt19937 is deterministic, so each seed replays the same 800 actions.
  constexpr unsigned kSeeds[] = {1, 2, 3, 4};
  constexpr int kActionsPerSeed = 800;
  for (unsigned seed : kSeeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Each seed starts from the state WindowTest::SetUp gives, so no seed depends on the seeds run
    // before it.
    recreateForm();
    setFloatFaultMode(FloatFaultMode::trapping);
    PublicationCount = 0;
    for (PublicationRow& r : PublicationRows) r = {};
    std::mt19937 random(seed);
    // Models what visibleRows() must return. It starts at 1 because only row one is visible after
    // construction.
    int shownRows = 1;  // the last count from 1 to 5

    for (int action = 0; action < kActionsPerSeed; ++action) {
      SCOPED_TRACE("action " + std::to_string(action));
      // Dialogs are cleared and every text is captured so that the checks below see only this
      // action's effects.
      clearDialogs();
      const auto before = allTexts();
      // The action is one of three kinds: a count text, an input text, or a click.
      const int kind = static_cast<int>(random() % 3);
      if (kind == 0) {
        const std::string text = kCountTexts[random() % kCountTexts.size()];
        const bool changed = text != form().Edit31->Text();
        setText(form().Edit31, text);
        // Assigning the text the box already holds is expected to show nothing.
        if (!changed) {
          EXPECT_TRUE(shown().empty()) << "assigning the same text is no change";
        } else if (isNumber(text)) {
          for (const auto& d : shown()) EXPECT_EQ(DialogKind::Info, d.kind) << d.text;
          // A count outside 1..5 leaves the shown rows as they were, so the model follows only
          // counts in 1..5.
          if (PublicationCount >= 1 && PublicationCount <= 5) shownRows = PublicationCount;
        } else {
          EXPECT_EQ(std::vector{Error("'" + text + "' is not a valid floating point value.")},
                    shown());
        }
      } else if (kind == 1) {
        // Picks column 1 to 3 (k, m or Pc) of a random row: row index r in 0..4 gives Edit 6r+1 to
        // 6r+3. For example, draws of 2 and 1 give Edit14, the m box of row 3.
        TEdit* target =
            edit(static_cast<int>(random() % 5) * 6 + 1 + static_cast<int>(random() % 3));
        setText(target, kInputTexts[random() % kInputTexts.size()]);
        EXPECT_TRUE(shown().empty());
      } else {
        // The count is read before the click, because the click's checks depend on the count in
        // force when it was pressed.
        const int n = PublicationCount;
        click();
        const auto dialogsOfClick = shown();
        // With no count in 1..5, a click must show nothing and change no text.
        const bool inUse = n >= 1 && n <= 5;
        const bool escaped =
            !dialogsOfClick.empty() && dialogsOfClick.back().kind == DialogKind::Error;
        if (!inUse) {
          EXPECT_TRUE(dialogsOfClick.empty());
          EXPECT_EQ(before, allTexts());
        } else if (escaped) {
          // Only a fault after a caught conversion failure leaves the click, and nothing is
          // written then.
          ASSERT_GE(dialogsOfClick.size(), 2u);
          EXPECT_EQ(Info(kCatchMessage), dialogsOfClick[dialogsOfClick.size() - 2]);
          EXPECT_NE(kArithmeticMessages.end(),
                    std::find(kArithmeticMessages.begin(), kArithmeticMessages.end(),
                              dialogsOfClick.back().text));
          EXPECT_EQ(before, allTexts());
        } else {
          const auto catches =
              std::count(dialogsOfClick.begin(), dialogsOfClick.end(), Info(kCatchMessage));
          EXPECT_LE(catches, 1);
          for (const auto& d : dialogsOfClick) EXPECT_EQ(DialogKind::Info, d.kind);
          expectOutputsOfStoredRows(n);
          const auto after = allTexts();
          // Edits past the n used rows keep their texts: indices 6n..29 are Edit(6n+1)..Edit30.
          // For n = 2 that is Edit13..Edit30. Edit31..34 are left out because they are checked
          // separately.
          for (int e = 6 * n; e < 30; ++e) EXPECT_EQ(before[e], after[e]) << "Edit" << e + 1;
        }
      }
      EXPECT_EQ(shownRows, visibleRows());
      if (HasFailure()) return;  // the first failure with its seed and action is enough
    }
  }
}

}  // namespace
