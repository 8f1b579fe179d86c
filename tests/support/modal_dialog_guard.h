// Fails the running test when a modal dialog is left open, and closes that dialog, so that a
// forgotten dialog shows as a failure instead of hanging the test program.
#pragma once

#include <QTimer>

class ModalDialogGuard {
 public:
  ModalDialogGuard();
  ModalDialogGuard(const ModalDialogGuard&) = delete;
  ModalDialogGuard& operator=(const ModalDialogGuard&) = delete;

  // Lets a test open a real modal dialog without failing.
  void allow(bool allowed) { allowed_ = allowed; }

 private:
  QTimer timer_;
  bool allowed_ = false;
};
