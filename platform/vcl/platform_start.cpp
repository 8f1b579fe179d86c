#include "vcl/platform_start.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "rtl/float_fault.h"
#include "rtl/locale_settings.h"
#include "vcl/forms.h"
#include "vcl/winmain.h"

#include <unistd.h>

struct TInstanceData {};

namespace {

// The running executable's own file: argv[0] is whatever the starter chose, even empty.
// readlink(2) rather than std::filesystem, whose code would be paged in only for this.
std::string ownExecutablePath(int argc, char** argv) {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) break;
    if (static_cast<size_t>(length) < path.size()) {
      path.resize(static_cast<size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);  // may have been cut short: try a larger buffer
  }
  return argc > 0 ? argv[0] : "";
}

// What Qt reported while it tried to open the window system.
struct TStartFailure {
  std::string programName;
  QStringList platforms;  // the platform plugins Qt tried and could not use
  bool noDisplay = false;
};
TStartFailure startFailure;
QtMessageHandler previousHandler = nullptr;

QString firstQuoted(const QString& text) {
  const qsizetype open = text.indexOf(u'"');
  const qsizetype close = open < 0 ? -1 : text.indexOf(u'"', open + 1);
  return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

// Qt ends the process when no platform plugin starts, with a text about reinstalling that
// misleads; say instead whether the display is missing or which window system failed.
void startupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  const QLatin1StringView category(context.category != nullptr ? context.category : "");
  if (type != QtFatalMsg) {
    if (category == "qt.qpa.plugin") {
      const QString platform = firstQuoted(message);
      if (!platform.isEmpty() && !startFailure.platforms.contains(platform))
        startFailure.platforms << platform;
    } else if ((category == "qt.qpa.xcb" && message.startsWith(u"could not connect to display")) ||
               (category == "qt.qpa.wayland" &&
                message.startsWith(u"Failed to create wl_display"))) {
      startFailure.noDisplay = true;
    }
    if (previousHandler != nullptr) previousHandler(type, context, message);
    return;
  }
  if (startFailure.platforms.isEmpty()) {
    const QString requested = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!requested.isEmpty()) startFailure.platforms = requested.split(u';');
  }
  std::string line = startFailure.programName.empty() ? "" : startFailure.programName + ": ";
  if (startFailure.noDisplay) {
    line += "there is no display to show the window on.\n";
  } else if (startFailure.platforms.isEmpty()) {
    line += "the window system could not be opened.\n";
  } else {
    const QString platforms = startFailure.platforms.join(QStringLiteral("\", \""));
    line += "the window system could not be opened (Qt platform \"" + platforms.toStdString() +
            "\").\n";
  }
  std::fputs(line.c_str(), stderr);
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
  // Qt sees only the program's own file: arguments change nothing, not even Qt's own
  // options, and the window's X11 instance name does not follow how it was started.
  std::string executable = ownExecutablePath(argc, argv);
  startFailure.programName = TitleFromExecutablePath(executable);
  previousHandler = qInstallMessageHandler(startupMessageHandler);
  int qtArgc = 1;
  char* qtArgv[] = {executable.data(), nullptr};
  QApplication qtApplication(qtArgc, qtArgv);
  qInstallMessageHandler(previousHandler);

  QCoreApplication::setApplicationVersion(QString::fromUtf8(start.version));
  QCoreApplication::setApplicationName(QString::fromUtf8(start.productName));
  // The Wayland app id, and with it the desktop entry wartomierz.desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("wartomierz"));
  std::setlocale(LC_ALL, "");  // Qt does this on Linux too; number text needs it done
  setFloatFaultMode(FloatFaultMode::trapping);
  SetUserFormatSettings(ReadFormatSettingsFromCLocale());

  auto application = std::make_unique<TApplication>(
      nullptr, QCoreApplication::applicationFilePath().toStdString());
  Application = application.get();
  if (start.onStarted) start.onStarted();

  static TInstanceData instance;
  std::string commandLine = commandLineAfterProgramName(argc, argv);
  const std::int32_t result = start.winMain(&instance, nullptr, commandLine.data(), SW_SHOWDEFAULT);

  application.reset();  // destroys the forms it owns, and with them their windows
  return result;
}
