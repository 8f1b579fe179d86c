// Records every message box and error dialog instead of showing it, in order.
// Installs itself on construction and puts the previous presenter back on destruction.
#pragma once

#include <string>
#include <vector>

#include "vcl/dialogs.h"

class DialogRecorder : public DialogPresenter {
 public:
  struct Entry {
    DialogKind kind;
    std::string caption;
    std::string text;
    bool operator==(const Entry&) const = default;
  };

  DialogRecorder();
  ~DialogRecorder() override;
  DialogRecorder(const DialogRecorder&) = delete;
  DialogRecorder& operator=(const DialogRecorder&) = delete;

  void Present(DialogKind kind, const std::string& caption, const std::string& text) override;

  const std::vector<Entry>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

 private:
  DialogPresenter* previous_;
  std::vector<Entry> entries_;
};

// Readable failure messages: Error("Wartomierz", "Resource TForm1 not found.")
void PrintTo(const DialogRecorder::Entry& entry, std::ostream* os);
