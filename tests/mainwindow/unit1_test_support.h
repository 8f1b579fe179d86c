// Helpers shared by the window-handler tests: what the user sees of the publication rows.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "mainwindow/row_edits.h"
#include "rtl/float_fault.h"
#include "rtl/locale_settings.h"
#include "tests/mainwindow/window_fixture.h"
#include "tests/support/dialog_recorder.h"

// Expected dialogs, compared with shown() below: the caption is checked there once, against
// the application's title (which the start-up tests check).
inline DialogRecorder::Entry Info(const std::string& text) {
  return {DialogKind::Info, "", text};
}
inline DialogRecorder::Entry Error(const std::string& text) {
  return {DialogKind::Error, "", text};
}

inline const std::string kCatchMessage = "Podaj całkowitą wartość punktową publikacji.";
inline const std::string kWarningK = "Nieprawidłowa wartość k";
inline const std::string kTooMany = "Nie więcej niż 5.";
inline const std::string kZero = "Nie może być 0.";

class Unit1Test : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SetUserFormatSettings(TFormatSettings::FromLocaleSettings(U".", U","));
  }

  // The dialogs shown so far, each checked to carry the application's title, with the caption
  // left out for comparison with Info() and Error().
  std::vector<DialogRecorder::Entry> shown() {
    std::vector<DialogRecorder::Entry> entries = dialogs();
    for (DialogRecorder::Entry& e : entries) {
      EXPECT_EQ(Application->Title(), e.caption) << e.text;
      e.caption.clear();
    }
    return entries;
  }

  RowEdits row(int r) { return RowEditsOf(form())[r - 1]; }

  // The number of leading rows shown when rows 1..n are shown and the rest hidden, both in
  // our controls and in the Qt widgets; -1 for any other pattern.
  int visibleRows() {
    int shown = 0;
    bool gap = false;
    for (int r = 1; r <= kRowCount; ++r) {
      const RowEdits e = row(r);
      int visible = 0;
      for (TEdit* edit : {e.k, e.m, e.Pc, e.P, e.Pu, e.U}) {
        if (edit->Visible() != edit->Widget()->isVisible()) return -1;
        visible += edit->Visible() ? 1 : 0;
      }
      if (visible != 0 && visible != 6) return -1;
      if (visible == 6) {
        if (gap) return -1;
        ++shown;
      } else {
        gap = true;
      }
    }
    return shown;
  }

  // The count box, as the user types it, with its dialogs cleared.
  void useRows(int n) {
    setText(form().Edit31, std::to_string(n));
    ASSERT_EQ(n, PublicationCount);
    clearDialogs();
  }

  void setRow(int r, const std::string& k, const std::string& m, const std::string& pc) {
    const RowEdits e = row(r);
    setText(e.k, k);
    setText(e.m, m);
    setText(e.Pc, pc);
  }

  // P, Pu, U of rows 1..n followed by the totals of U, Pu, P.
  std::vector<std::string> outputs(int n) {
    std::vector<std::string> texts;
    for (int r = 1; r <= n; ++r) {
      const RowEdits e = row(r);
      for (TEdit* edit : {e.P, e.Pu, e.U}) texts.push_back(edit->Text());
    }
    for (TEdit* edit : {form().Edit32, form().Edit33, form().Edit34}) {
      texts.push_back(edit->Text());
    }
    return texts;
  }

  // Every text of the window's edits, for checks that nothing changed.
  std::vector<std::string> allTexts() {
    std::vector<std::string> texts;
    for (int n = 1; n <= 34; ++n) texts.push_back(edit(n)->Text());
    return texts;
  }
};
