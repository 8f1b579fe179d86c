// Start-up: WinMain in this process (with the dialogs recorded), and the real start-up in a
// child process.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "Unit1.h"
#include "dialog_recorder.h"
#include "float_fault.h"
#include "resources.h"
#include "test_application.h"
#include "winmain.h"

namespace {

class WinMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureTestApplication();
    SetFloatFaultMode(FloatFaultMode::trapping);
    PublicationCount = 0;
  }
  void TearDown() override {
    delete Form1;
    Form1 = nullptr;
  }

  // Runs WinMain; `whileShown` runs once the main window is up and must close it.
  std::int32_t runWinMain(const std::function<void()>& whileShown = {}) {
    QTimer poll;
    bool ran = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (ran || Form1 == nullptr || !Form1->Visible()) return;
      ran = true;
      if (whileShown) whileShown();
      Form1->Close();
    });
    poll.start(20);
    QTimer guard;  // a WinMain that never returns fails instead of hanging
    guard.setSingleShot(true);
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

TEST_F(WinMainTest, ClosingTheWindowReturnsZeroWithNoDialog) {
  bool shownAsMain = false;
  EXPECT_EQ(runWinMain([&] {
              shownAsMain = Application->MainForm() == Form1 && Application->MainFormOnTaskBar();
              EXPECT_EQ(GetFloatFaultMode(), FloatFaultMode::trapping);
            }),
            0);
  EXPECT_TRUE(shownAsMain);
  EXPECT_TRUE(recorder_.entries().empty());
  EXPECT_EQ(PublicationCount, 0);
}

TEST_F(WinMainTest, MissingDescriptionIsShownOnceWithNoWindowAndReturnsZero) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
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
  RegisterControlClass("TEdit", [](TComponent*) -> TControl* { throw 42; });
  const std::int32_t result = runWinMain();
  RegisterControlClass("TEdit", [](TComponent* owner) -> TControl* { return new TEdit(owner); });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(recorder_.entries(),
            (std::vector<DialogRecorder::Entry>{{DialogKind::Error, "Wartomierz", ""}}));
}

TEST_F(WinMainTest, ExceptionFromAHandlerIsShownAndTheWindowStaysOpen) {
  bool openAfterwards = false;
  EXPECT_EQ(runWinMain([&] {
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

struct ProcessRun {
  int exitCode;
  std::string out, err;
};

ProcessRun runProcess(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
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

TEST(StartedProcess, ClosingTheWindowExitsWithZeroWhateverTheArguments) {
  const std::string expected = "caption=Wartomierz main=1 taskbar=1 edits=10 count=0 trapping=1\n";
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

TEST(StartedProcess, WithoutADisplayTheProgramSaysSoAndExitsNonZero) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  environment.insert("QT_QPA_PLATFORM", "xcb");
  const ProcessRun run = runProcess(WARTOMIERZ_EXECUTABLE, {}, environment);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("there is no display to show the window on."), std::string::npos)
      << run.err;
}

}  // namespace
