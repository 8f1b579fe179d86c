// Start-up: WinMain in this process (with the dialogs recorded), and the real start-up in a
// child process.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "mainwindow/Unit1.h"
#include "rtl/float_fault.h"
#include "startup/WinMain.h"
#include "tests/support/dialog_recorder.h"
#include "tests/support/test_application.h"
#include "vcl/resources.h"

namespace {

// Each test gets the shared application, trapping float faults and a zeroed PublicationCount;
// recorder_ is built before SetUp and destroyed after TearDown, so every dialog of the test is
// captured and the previous presenter is back afterwards.
class WinMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureTestApplication();
    setFloatFaultMode(FloatFaultMode::trapping);
    // The tests expect the count to stay at zero, so a value left by an earlier test must not
    // carry over.
    PublicationCount = 0;
  }
  void TearDown() override {
    // Whatever form WinMain left in Form1 is deleted, and the null pointer gives the next test's
    // checks and poll a fresh start.
    delete Form1;
    Form1 = nullptr;
  }

  // Runs WinMain; `whileShown` runs once the main window is up and must close it.
  std::int32_t runWinMain(const std::function<void()>& whileShown = {}) {
    // WinMain blocks until the window is closed, so the work is driven from timers whose timeouts
    // are handled while it runs.
    QTimer poll;
    bool ran = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // The timer keeps firing until WinMain returns; ran limits whileShown and Close to one time.
      if (ran || Form1 == nullptr || !Form1->Visible()) return;
      ran = true;
      if (whileShown) whileShown();
      // Closing the main window is what lets WinMain return, whether or not whileShown closed it
      // already.
      Form1->Close();
    });
    poll.start(20);
    QTimer guard;  // a WinMain that never returns fails instead of hanging
    guard.setSingleShot(true);
    // A window that never closes fails the test after 20 s and is closed here, so WinMain can
    // return.
    QObject::connect(&guard, &QTimer::timeout, [&] {
      ADD_FAILURE() << "the window was still open after 20 s";
      if (Form1 != nullptr) Form1->Close();
    });
    guard.start(20000);
    char commandLine[] = "";
    return WinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
  }

  DialogRecorder recorder_;
};

// The window is the application's main form with its taskbar entry, float faults still trap while
// it shows, and no dialog appears.
TEST_F(WinMainTest, ClosingTheWindowReturnsZeroWithNoDialog) {
  bool shownAsMain = false;
  EXPECT_EQ(runWinMain([&] {
              shownAsMain = Application->MainForm() == Form1 && Application->MainFormOnTaskBar();
              EXPECT_EQ(getFloatFaultMode(), FloatFaultMode::trapping);
            }),
            0);
  EXPECT_TRUE(shownAsMain);
  EXPECT_TRUE(recorder_.entries().empty());
  EXPECT_EQ(PublicationCount, 0);
}

TEST_F(WinMainTest, MissingDescriptionIsShownOnceWithNoWindowAndReturnsZero) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  // An empty folder holds no form description, so loading TForm1 fails; the old folder is put back
  // before the checks, so later tests read the real resources.
  const std::string previous = SetRCDataFolder(empty.path().toStdString());
  const std::int32_t result = runWinMain();
  SetRCDataFolder(previous);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_EQ(recorder_.entries(),
            (std::vector<DialogRecorder::Entry>{
                {DialogKind::Error, "Wartomierz", "Resource TForm1 not found."}}));
}

TEST_F(WinMainTest, ForeignExceptionGivesAnEmptyErrorDialogAndReturnsZero) {
  // A factory that throws an int makes building the form fail with an exception of no known class;
  // the dialog then has an empty text.
  RegisterControlClass("TEdit", [](TComponent*) -> TControl* { throw 42; });
  const std::int32_t result = runWinMain();
  // The registry is global, so the real TEdit factory goes back before the checks.
  RegisterControlClass("TEdit", [](TComponent* owner) -> TControl* { return new TEdit(owner); });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(recorder_.entries(),
            (std::vector<DialogRecorder::Entry>{{DialogKind::Error, "Wartomierz", ""}}));
}

TEST_F(WinMainTest, ExceptionFromAHandlerIsShownAndTheWindowStaysOpen) {
  bool openAfterwards = false;
  EXPECT_EQ(runWinMain([&] {
              // Clicking twice shows that the window outlives the handler's exception: each click
              // gives one identical error dialog and the form stays visible.
              Form1->Button1->OnClick = [](TObject*) { throw EConvertError::InvalidFloat("x"); };
              QTest::mouseClick(Form1->Button1->Widget(), Qt::LeftButton);
              QTest::mouseClick(Form1->Button1->Widget(), Qt::LeftButton);
              openAfterwards = Form1->Visible() && Form1->Widget()->isVisible();
            }),
            0);
  EXPECT_TRUE(openAfterwards);
  const DialogRecorder::Entry shown{DialogKind::Error, "Wartomierz",
                                    "'x' is not a valid floating point value."};
  EXPECT_EQ(recorder_.entries(), (std::vector<DialogRecorder::Entry>{shown, shown}));
}

// exitCode is -1 when the child did not exit normally, so it matches neither 0 nor 1.
struct ProcessRun {
  int exitCode;
  std::string out, err;
};

// Starts `program`; with `argv0` it is started under that name (the shell's exec -a), as a
// desktop, a symbolic link or another program may start it.
ProcessRun runProcess(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment,
                      const std::optional<QString>& argv0 = std::nullopt) {
  QProcess process;
  process.setProcessEnvironment(environment);
  if (argv0) {
    // In exec -a "$0" "$@" the word after the script is $0 and program plus arguments are $@, so
    // bash is replaced by program with argv[0] set to argv0, e.g. /x/OTHER.exe.
    process.start("bash", QStringList{"-c", "exec -a \"$0\" \"$@\"", *argv0, program} + arguments);
  } else {
    process.start(program, arguments);
  }
  // A child still running after 30 s fails the test; whatever it printed is still returned.
  EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

QProcessEnvironment offscreen() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  return environment;
}

// The probe's second line: "title=... desktop=... wmclass=instance,class".
std::string field(const std::string& out, const std::string& name) {
  // The leading space keeps a key from matching the end of a longer one; title follows a newline,
  // not a space, so it is found by the plain search.
  const std::size_t at = out.find(' ' + name + '=');
  const std::size_t start = at == std::string::npos ? out.find(name + '=') : at + 1;
  if (start == std::string::npos) return "(no " + name + ")";
  const std::size_t value = start + name.size() + 1;
  // The value ends at the next space or newline; with neither, the length wraps past the end and
  // substr takes the rest.
  return out.substr(value, out.find_first_of(" \n", value) - value);
}

// The output must not depend on the arguments, even -platform bogus, which QApplication would read
// as a platform choice; edits=10 means ten of Edit1 to Edit34 are visible.
TEST(StartedProcess, ClosingTheWindowExitsWithZeroWhateverTheArguments) {
  const std::string expected =
      "caption=Wartomierz main=1 taskbar=1 edits=10 count=0 trapping=1\n"
      "title=Wartomierz desktop=wartomierz wmclass=Wartomierz,Zelvora\n";
  const std::vector<QStringList> argumentLists = {
      {}, {"--help"}, {"-platform", "bogus", "a b", ""}, {"plik.txt", "5"}};
  for (const QStringList& arguments : argumentLists) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const ProcessRun run = runProcess(WARTOMIERZ_START_PROBE, arguments, offscreen());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, expected);
  }
}

TEST(StartedProcess, TheExecutableNameGivesTheTitleOfTheMessageBoxes) {
  const std::string name = QFileInfo(WARTOMIERZ_EXECUTABLE).fileName().toStdString();
  EXPECT_EQ(TitleFromExecutablePath(WARTOMIERZ_EXECUTABLE), "Wartomierz") << name;
}

// The title and the window's names come from the program's own file, not from the name it
// was started under.
TEST(StartedProcess, TheNameItIsStartedUnderChangesNoName) {
  QTemporaryDir links;
  ASSERT_TRUE(links.isValid());
  const QString link = links.filePath("link.name");
  ASSERT_TRUE(QFile::link(WARTOMIERZ_START_PROBE, link));
  struct Case {
    const char* how;
    QString program;
    std::optional<QString> argv0;
  };
  // Three ways argv[0] differs from the program's file: a link's path, an unrelated path, and an
  // empty string via exec -a "".
  const Case cases[] = {
      {"through a symbolic link", link, std::nullopt},
      {"under another name", WARTOMIERZ_START_PROBE, "/x/OTHER.exe"},
      {"under an empty name", WARTOMIERZ_START_PROBE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const ProcessRun run = runProcess(c.program, {}, offscreen(), c.argv0);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(field(run.out, "title"), "Wartomierz") << run.out;
    // The instance half comes from Qt's first argument, so it stays Wartomierz only if the
    // start-up gives Qt a first argument of its own.
    EXPECT_EQ(field(run.out, "wmclass"), "Wartomierz,Zelvora") << run.out;
  }
}

// A desktop shell matches the window to its entry by the Wayland app id (the desktop file
// name) or by the X11 window class (the entry's StartupWMClass).
TEST(StartedProcess, TheDesktopEntryMatchesTheWindow) {
  QFile entry(WARTOMIERZ_DESKTOP_ENTRY);
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
  std::string startupClass = "(no StartupWMClass)";
  for (const QByteArray& line : entry.readAll().split('\n')) {
    // mid(15) skips the 15 characters of StartupWMClass=; when there are several such lines, the
    // last one counts.
    if (line.startsWith("StartupWMClass=")) startupClass = line.mid(15).trimmed().toStdString();
  }
  const std::string entryName =
      QFileInfo(WARTOMIERZ_DESKTOP_ENTRY).completeBaseName().toStdString();

  const ProcessRun run = runProcess(WARTOMIERZ_START_PROBE, {}, offscreen());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(field(run.out, "desktop"), entryName);
  const std::string windowClass = field(run.out, "wmclass");
  // The class is the part after the comma; without a comma find gives npos, npos + 1 wraps to 0
  // and the whole text is compared.
  EXPECT_EQ(windowClass.substr(windowClass.find(',') + 1), startupClass) << windowClass;
}

// Where Qt cannot open the window system the program says why on one line of its own,
// under its own name, and exits with 1 without a window.
TEST(StartedProcess, WhenQtCannotStartTheProgramSaysWhy) {
  const std::string noDisplay = "Wartomierz: there is no display to show the window on.";
  const std::string noPlugin =
      "Wartomierz: the window system could not be opened (Qt platform \"nosuch\").";
  struct Case {
    const char* how;
    const char* platform;
    const char* display;  // nullptr: none set
    std::optional<QString> argv0;
    std::string expected;
  };
  // The empty-name cases check that the message still carries the program's name.
  const Case cases[] = {
      {"xcb and no display set", "xcb", nullptr, std::nullopt, noDisplay},
      {"xcb and a display nobody serves", "xcb", ":4093", std::nullopt, noDisplay},
      {"xcb, no display and an empty name", "xcb", nullptr, "", noDisplay},
      {"a platform that is not there", "nosuch", ":4093", std::nullopt, noPlugin},
      {"a platform that is not there and an empty name", "nosuch", nullptr, "", noPlugin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both display variables are dropped so the host session cannot supply a display; only the
    // case's DISPLAY is set back.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    if (c.display != nullptr) environment.insert("DISPLAY", c.display);
    environment.insert("QT_QPA_PLATFORM", c.platform);
    const ProcessRun run = runProcess(WARTOMIERZ_EXECUTABLE, {}, environment, c.argv0);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // Earlier lines on standard error are allowed, but the program's message must be the whole
    // last line.
    EXPECT_TRUE(run.err == c.expected + '\n' || run.err.ends_with('\n' + c.expected + '\n'))
        << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
