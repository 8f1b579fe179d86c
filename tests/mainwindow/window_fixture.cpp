/*
 * Builds the real main window before each test and takes it down afterwards, and gives tests ways
 * to drive it like a user. SetUp resets the global fault mode, count and rows, then creates the
 * dialog recorder and the modal guard before the form, so that dialogs raised during construction
 * are already recorded. TearDown releases the form first, then the guard and the recorder. The
 * input helpers either send real Qt key and mouse events to a control's widget or assign text the
 * way the program does.
 */
#include "tests/mainwindow/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

#include "rtl/float_fault.h"
#include "tests/support/find_widget.h"

void WindowTest::SetUp() {
  EnsureTestApplication();
  setFloatFaultMode(FloatFaultMode::trapping);
  PublicationCount = 0;
  for (PublicationRow& row : PublicationRows) row = PublicationRow{};
  recorder_ = std::make_unique<DialogRecorder>();
  guard_ = std::make_unique<ModalDialogGuard>();
  createForm();
}

void WindowTest::TearDown() {
  destroyForm();
  guard_.reset();
  recorder_.reset();
}

void WindowTest::createForm() {
  // A failing ASSERT here ends only this helper; the test itself goes on.
  ASSERT_NO_THROW(Application->CreateForm(Form1));
  ASSERT_NE(Form1, nullptr);
  Form1->Show();
  // The window must be exposed and active before key events and focus changes reach its widgets.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
  QApplication::setActiveWindow(window());
}

void WindowTest::destroyForm() {
  delete Form1;
  // Form1 is reset to null so that later lookups and a second destroyForm do not touch the deleted
  // form.
  Form1 = nullptr;
}

void WindowTest::recreateForm() {
  destroyForm();
  createForm();
}

TEdit* WindowTest::edit(int n) {
  // Looks the control up by the name Edit<n>. A miss is reported as a non-fatal failure and null
  // is returned.
  auto* found = dynamic_cast<TEdit*>(Form1->FindComponent("Edit" + std::to_string(n)));
  EXPECT_NE(found, nullptr) << "Edit" << n;
  return found;
}

QWidget* WindowTest::window() {
  return Form1->Widget();
}

QWidget* WindowTest::widget(const std::string& name) {
  return findWidget(window(), name);
}

void WindowTest::typeInto(TEdit* target, const std::string& text) {
  target->Widget()->setFocus();
  QTest::keyClicks(target->Widget(), QString::fromStdString(text));
}

void WindowTest::setText(TEdit* target, const std::string& text) {
  target->SetText(text);
}

void WindowTest::pasteInto(TEdit* target, const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  target->Widget()->setFocus();
  // Ctrl+A selects the whole text, so the paste replaces it instead of inserting into it.
  QTest::keyClick(target->Widget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(target->Widget(), Qt::Key_V, Qt::ControlModifier);
}

void WindowTest::click() {
  QTest::mouseClick(Form1->Button1->Widget(), Qt::LeftButton);
}

void WindowTest::pressKey(int key) {
  QWidget* target = QApplication::focusWidget();
  // Keys go to the window when no widget has focus.
  QTest::keyClick(target != nullptr ? target : window(), static_cast<Qt::Key>(key));
}

std::string WindowTest::focusedName() {
  QWidget* focused = QApplication::focusWidget();
  return focused == nullptr ? std::string() : focused->objectName().toStdString();
}
