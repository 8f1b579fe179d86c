/*
 * Creates the QApplication and the global Application once per process; later calls return at once
 * because an instance exists.
 */
#include "tests/support/test_application.h"

#include <QApplication>

#include "vcl/forms.h"

void EnsureTestApplication() {
  if (QApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static because QApplication keeps referring to argc and argv for its whole life.
  static int argc = 1;
  static char name[] = "Wartomierz";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // kept to the end of the test program
  // Otherwise closing a test's window would end the application that later tests still use.
  QApplication::setQuitOnLastWindowClosed(false);
  Application = new TApplication(nullptr, "Wartomierz");
}
