/*
 * WindowTest gives each test a freshly created Form1 that is shown, exposed and active, with a
 * dialog recorder and a modal-dialog watchdog. SetUp builds these in order: application, float
 * trapping, reset publication state, recorder, watchdog, then the form. TearDown undoes them in
 * reverse, so the form is gone before the recorder puts the previous presenter back. The helpers
 * drive the form through Qt test events: typing, pasting through the clipboard, clicking Button1
 * and pressing keys on the focused widget.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "float_fault.h"

void EnsureTestApplication() {
  if (QApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "Wartomierz";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // kept to the end of the test program
  QApplication::setQuitOnLastWindowClosed(false);
  Application = new TApplication(nullptr, "Wartomierz");
}

void WindowTest::SetUp() {
  EnsureTestApplication();
  SetFloatFaultMode(FloatFaultMode::trapping);
  PublicationCount = 0;
  for (PublicationRow& row : PublicationRows) row = PublicationRow{};
  // Made before the form, so dialogs raised while it is built are recorded too.
  recorder_ = std::make_unique<DialogRecorder>();

  watchdog_ = std::make_unique<QTimer>();
  watchdog_->setInterval(200);
  QObject::connect(watchdog_.get(), &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || allowModal_) return;
    ADD_FAILURE() << "an unexpected modal dialog was left open: "
                  << modal->windowTitle().toStdString();
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
  });
  watchdog_->start();
  createForm();
}

void WindowTest::TearDown() {
  destroyForm();
  watchdog_.reset();
  recorder_.reset();
}

void WindowTest::createForm() {
  // A failed ASSERT here only returns from createForm; gtest still marks the test failed.
  ASSERT_NO_THROW(Application->CreateForm(Form1));
  ASSERT_NE(Form1, nullptr);
  Form1->Show();
  // Key and mouse events only reach a window that is exposed and active.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
  QApplication::setActiveWindow(window());
}

void WindowTest::destroyForm() {
  delete Form1;
  Form1 = nullptr;
}

void WindowTest::recreateForm() {
  destroyForm();
  createForm();
}

TEdit* WindowTest::edit(int n) {
  auto* found = dynamic_cast<TEdit*>(Form1->FindComponent("Edit" + std::to_string(n)));
  EXPECT_NE(found, nullptr) << "Edit" << n;
  return found;
}

QWidget* WindowTest::window() {
  return Form1->Widget();
}

QWidget* WindowTest::widget(const std::string& name) {
  auto* found = window()->findChild<QWidget*>(QString::fromStdString(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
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
  // Ctrl+A selects the old text first, so the paste replaces it instead of inserting.
  QTest::keyClick(target->Widget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(target->Widget(), Qt::Key_V, Qt::ControlModifier);
}

void WindowTest::click() {
  QTest::mouseClick(Form1->Button1->Widget(), Qt::LeftButton);
}

void WindowTest::pressKey(int key) {
  QWidget* target = QApplication::focusWidget();
  // With nothing focused, the key goes to the window itself.
  QTest::keyClick(target != nullptr ? target : window(), static_cast<Qt::Key>(key));
}

std::string WindowTest::focusedName() {
  QWidget* focused = QApplication::focusWidget();
  return focused == nullptr ? std::string() : focused->objectName().toStdString();
}

// LeakSanitizer: fontconfig keeps its configuration for the life of the process, and Qt never
// releases it; that is no leak of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
