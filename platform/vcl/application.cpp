/*
 * Keeps the global application object and the main form: FormCreated makes the first form reported
 * the main form, and FormDestroyed clears it when that form goes. Run shows the main form and
 * blocks in Qt's event loop. HandleException rethrows the exception being handled and shows it in
 * the error dialog. The remaining functions derive the default title from the executable path and
 * the dialog text from an exception message.
 */
#include "vcl/application.h"

#include <QApplication>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <exception>

#include "vcl/dialogs.h"
#include "vcl/forms.h"

TApplication* Application = nullptr;

void UseApplicationIcon() {
  // Function-local flag: only the first call loads the icon, even if the icon resource fails to
  // load.
  static bool set = false;
  if (set) return;
  set = true;
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/MAINICON")));
}

TApplication::TApplication(TComponent* AOwner, std::string_view executablePath)
    : TComponent(AOwner), title_(TitleFromExecutablePath(executablePath)) {}

TApplication::~TApplication() {
  // The owned forms are destroyed here, while this object's members are still alive, rather than
  // later in the base destructor.
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

void TApplication::FormCreated(TCustomForm* form) {
  if (mainForm_ == nullptr) mainForm_ = form;
}

void TApplication::FormDestroyed(TCustomForm* form) {
  if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::Run() {
  if (mainForm_ == nullptr) return;
  // Closing the last window does not by itself end the loop started below.
  QApplication::setQuitOnLastWindowClosed(false);
  TCustomForm::ForgetDescriptions();
  mainForm_->Show();
  running_ = true;
  QApplication::exec();
  running_ = false;
}

void TApplication::ShowException(const Exception& E) {
  ShowErrorBox(ErrorDialogText(E.Message()));
}

void TApplication::HandleException(TObject* /*Sender*/) {
  // A bare throw with no exception being handled would call std::terminate, so without one nothing
  // is shown.
  if (!std::current_exception()) return;
  // A widget holding the mouse grab would take the mouse events meant for the dialog.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    ShowException(e);
  } catch (...) {
    // Anything not derived from Exception is shown as a default Exception.
    ShowException(Exception());
  }
}

std::string TitleFromExecutablePath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Cut at the first dot; with no dot, find gives npos and the whole name stays: "KALK.Test.bin"
  // -> "KALK".
  name = name.substr(0, name.find('.'));
  const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (text.isEmpty()) return {};
  // A surrogate pair is one character, so both halves stay out of the lower-casing.
  const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
  return (text.left(first) + text.mid(first).toLower()).toStdString();
}

std::string ErrorDialogText(const std::string& message) {
  // The test reads the last byte: "Nie." ends in 0x2E and "Error!" in 0x21, so both stay
  // unchanged. A UTF-8 multi-byte character always ends in a byte of 0x80 or above, so it gets the
  // dot.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > 0x2E) return message + ".";
  return message;
}
