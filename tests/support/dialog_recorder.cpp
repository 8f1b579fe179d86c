/*
 * Captures dialogs in order instead of showing them: the constructor swaps itself in as the
 * presenter, and the destructor reinstates the previous one.
 */
#include "tests/support/dialog_recorder.h"

#include <ostream>

DialogRecorder::DialogRecorder() : previous_(SetDialogPresenter(this)) {}

DialogRecorder::~DialogRecorder() {
  SetDialogPresenter(previous_);
}

void DialogRecorder::Present(DialogKind kind, const std::string& caption, const std::string& text) {
  entries_.push_back({kind, caption, text});
}

void PrintTo(const DialogRecorder::Entry& entry, std::ostream* os) {
  *os << (entry.kind == DialogKind::Info ? "Info" : "Error") << "(\"" << entry.caption << "\", \""
      << entry.text << "\")";
}
