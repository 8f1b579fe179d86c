#include "platform_start.h"

#include <QApplication>
#include <QString>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "float_fault.h"
#include "forms.h"
#include "locale_settings.h"
#include "winmain.h"

struct TInstanceData {};

namespace {

QtMessageHandler previousHandler = nullptr;
const char* programName = "";

// Qt ends the process when it cannot open a display; say so plainly instead of aborting.
void startupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type != QtFatalMsg) {
    if (previousHandler != nullptr) previousHandler(type, context, message);
    return;
  }
  (void)message;  // Qt's own text, about reinstalling, misleads: the display is missing
  std::fputs(programName, stderr);
  std::fputs(": there is no display to show the window on.\n", stderr);
  std::_Exit(1);
}

std::string commandLineAfterProgramName(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (!line.empty()) line += ' ';
    const std::string argument = argv[i];
    const bool quote = argument.empty() || argument.find(' ') != std::string::npos;
    line += quote ? '"' + argument + '"' : argument;
  }
  return line;
}

}  // namespace

int PlatformMain(int argc, char** argv, const TPlatformStart& start) {
  const std::string executable = argc > 0 ? argv[0] : "";
  programName = argc > 0 ? argv[0] : "Wartomierz";
  previousHandler = qInstallMessageHandler(startupMessageHandler);
  // Qt sees only the program's name: arguments change nothing, not even Qt's own options.
  static char fallbackName[] = "Wartomierz";
  int qtArgc = 1;
  char* qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
  QApplication qtApplication(qtArgc, qtArgv);
  qInstallMessageHandler(previousHandler);

  QCoreApplication::setApplicationVersion(QString::fromUtf8(start.version));
  QCoreApplication::setApplicationName(QString::fromUtf8(start.productName));
  std::setlocale(LC_ALL, "");  // Qt does this on Linux too; number text needs it done
  SetFloatFaultMode(FloatFaultMode::trapping);
  SetUserFormatSettings(ReadFormatSettingsFromCLocale());

  auto application = std::make_unique<TApplication>(nullptr, executable);
  Application = application.get();
  if (start.onStarted) start.onStarted();

  static TInstanceData instance;
  std::string commandLine = commandLineAfterProgramName(argc, argv);
  const std::int32_t result = WinMain(&instance, nullptr, commandLine.data(), SW_SHOWDEFAULT);

  application.reset();  // destroys the forms it owns, and with them their windows
  return result;
}
