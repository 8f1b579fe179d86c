// The window-test fixture: the real TForm1 from the real embedded description, driven as a
// user would (real key and mouse events), with every dialog recorded.
//   - creates the QApplication and the application object once (offscreen unless
//     QT_QPA_PLATFORM is set);
//   - before each test: FloatFaultMode trapping, PublicationCount 0, all rows zero, then
//     Application->CreateForm(Form1) and the window shown;
//   - a modal dialog left open fails the test and is closed instead of hanging it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mainwindow/Unit1.h"
#include "tests/support/dialog_recorder.h"
#include "tests/support/modal_dialog_guard.h"
#include "tests/support/test_application.h"

class QWidget;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TForm1& form() { return *Form1; }
  TEdit* edit(int n);                        // Edit1 .. Edit34
  QWidget* widget(const std::string& name);  // a control's widget by its object name
  QWidget* window();

  void typeInto(TEdit* target, const std::string& text);  // real key presses
  void setText(TEdit* target, const std::string& text);   // assignment, as the program does
  // Through the clipboard: the edit's text selected, then Ctrl+V.
  void pasteInto(TEdit* target, const std::string& text);
  void click();            // a real mouse click on Button1
  void pressKey(int key);  // to the focused widget
  std::string focusedName();

  const std::vector<DialogRecorder::Entry>& dialogs() { return recorder_->entries(); }
  void clearDialogs() { recorder_->clear(); }

  // Destroys the window and builds it again (from a description folder set by the test).
  void recreateForm();
  void destroyForm();
  // Lets a test open a real modal dialog without the watchdog failing it.
  void allowModalDialogs(bool allow) { guard_->allow(allow); }

 private:
  void createForm();

  std::unique_ptr<DialogRecorder> recorder_;
  std::unique_ptr<ModalDialogGuard> guard_;
};
