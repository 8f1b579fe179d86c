// The class library on its own: the title rule, colours, the loader's errors and event
// binding, resources, ownership, exceptions from handlers and the real Qt dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/dialog_recorder.h"
#include "tests/support/form_values.h"
#include "tests/support/test_application.h"
#include "vcl/forms.h"
#include "vcl/resources.h"
#include "vcl/stdctrls.h"

namespace {

// Each pair traces the rule on a path. "/opt/KALK.Test.bin" loses its folder to give
// "KALK.Test.bin", is cut at the first dot to give "KALK", then is lowered after its first
// character to give "Kalk". The folder is dropped before the cut, so the dots in
// "/dir.with.dots/Ab" do not count. ".hidden" is cut at position 0 and yields an empty title.
// "ŻÓŁW" shows that lowering works on whole characters, not bytes.
TEST(TitleRule, DropsFolderCutsAtFirstDotAndLowersAllButTheFirstCharacter) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/usr/bin/wartomierz", "wartomierz"},
      {"build/startup/Wartomierz", "Wartomierz"},
      {"/opt/KALK.Test.bin", "Kalk"},
      {"WARTOMIERZ.EXE", "Wartomierz"},
      {"./ŻÓŁW.x", "Żółw"},
      {"/dir.with.dots/Ab", "Ab"},
      {".hidden", ""},
      {"", ""},
  };
  for (const auto& [path, title] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(TitleFromExecutablePath(path), title);
  }
}

// A full stop is added only when the last character's code point is above U+002E. "1/" ends in
// U+002F and gains one. "(a)" ends in U+0029 and keeps its text. An empty message stays empty
// rather than becoming ".".
TEST(ErrorDialogTextRule, AddsAFullStopAfterACharacterAboveIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Floating point overflow", "Floating point overflow."},
      {"Resource TForm1 not found", "Resource TForm1 not found."},
      {"'x' is not a valid floating point value", "'x' is not a valid floating point value."},
      {"Nie.", "Nie."},       // U+002E itself
      {"(a)", "(a)"},         // U+0029 is below the full stop
      {"a-", "a-"},           // U+002D likewise
      {"1/", "1/."},          // U+002F is above
      {"zażółć", "zażółć."},  // a multi-byte last character
      {"", ""},
  };
  for (const auto& [message, text] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(ErrorDialogText(message), text);
  }
}

// SetUp makes sure the shared test application exists before each test. The exception test reads
// and clears recorder_ to compare the dialogs each click raised.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureTestApplication(); }
  DialogRecorder recorder_;
};

// The named colours are fixed RGB triples. The system colours are compared with
// QApplication::palette() at run time, so they hold whatever style is active. The inactive caption
// gradient is only required to be light (lightness above 180) and distinct from clWindow. An
// unknown identifier gives std::nullopt rather than a default colour.
TEST_F(PlatformTest, NamedColoursHaveTheirRgbAndSystemColoursComeFromThePalette) {
  EXPECT_EQ(ToQColor(clCream), QColor(255, 251, 240));
  EXPECT_EQ(ToQColor(clMoneyGreen), QColor(192, 220, 192));
  EXPECT_EQ(ToQColor(clLime), QColor(0, 255, 0));
  EXPECT_EQ(ToQColor(clBlack), QColor(0, 0, 0));
  EXPECT_EQ(ToQColor(clWhite), QColor(255, 255, 255));
  const QPalette palette = QApplication::palette();
  EXPECT_EQ(ToQColor(clBtnFace), palette.color(QPalette::Button));
  EXPECT_EQ(ToQColor(clWindow), palette.color(QPalette::Base));
  EXPECT_EQ(ToQColor(clWindowText), palette.color(QPalette::Text));
  EXPECT_EQ(ToQColor(clInfoBk), palette.color(QPalette::ToolTipBase));
  const QColor gradient = ToQColor(clGradientInactiveCaption);
  EXPECT_GT(gradient.lightness(), 180);
  EXPECT_NE(gradient, ToQColor(clWindow));
  EXPECT_EQ(ColorFromIdent("clMoneyGreen"), clMoneyGreen);
  EXPECT_EQ(ColorFromIdent("clNoSuchColour"), std::nullopt);
}

// A small form class of the tests' own, loaded from trees built here.
class TProbeForm : public TForm {
 public:
  // The loader fills these two pointers through the Published() table; they stay null until Load
  // runs.
  TEdit* Edit1 = nullptr;
  TButton* Button1 = nullptr;
  // These count the handlers' calls, so a test can tell how many events fired, not just whether
  // one did.
  int changes = 0;
  int clicks = 0;

  void Edit1Change(TObject*) { ++changes; }
  void Button1Click(TObject*) { ++clicks; }

  explicit TProbeForm(TComponent* owner) : TForm(owner, 0) {}
  // Passing Published() lets the loader map component names to fields and event identifiers to
  // member functions.
  void Load(const FormObject& root) { LoadFormObject(*this, root, Published()); }

  static const TPublishedTable& Published() {
    // The table is built once, on the first call. Its names must match the description's names
    // exactly, or the loader raises the errors checked below, such as "Button2Click" not being a
    // published method.
    static const TPublished<TProbeForm> table =
        TPublished<TProbeForm>("TProbeForm")
            .Field("Edit1", &TProbeForm::Edit1)
            .Field("Button1", &TProbeForm::Button1)
            .Method("Edit1Change", &TProbeForm::Edit1Change)
            .Method("Button1Click", &TProbeForm::Button1Click);
    return table;
  }
};

FormObject ProbeDescription() {
  // The root's class name must be TProbeForm; the "root of another class" case changes it to get
  // the mismatch error.
  FormObject root{"TProbeForm", "ProbeForm", {{"Caption", makeString("Próba")}}, {}};
  // The error cases index these properties by position: properties[2] is Left and Button1's
  // properties[1] is OnClick. Reordering them would make those cases spoil the wrong property.
  // Visible is false, so the test must show Edit1 itself before typing into it.
  root.children.push_back({"TEdit",
                           "Edit1",
                           {{"OnChange", makeIdent("Edit1Change")},
                            {"Text", makeString("7")},
                            {"Left", makeInt(300, FormValueType::Int16)},
                            {"Visible", makeBool(false)}},
                           {}});
  root.children.push_back({"TButton",
                           "Button1",
                           {{"Caption", makeString("Go")}, {"OnClick", makeIdent("Button1Click")}},
                           {}});
  return root;
}

// Reads the description named after its class in its constructor, as the program's forms do.
struct TDescribedProbeForm : TProbeForm {
  explicit TDescribedProbeForm(TComponent* owner) : TProbeForm(owner) {
    // Reading the description inside the constructor means CreateForm surfaces resource and stream
    // errors while the form is being built, as the CreateForm failure test relies on.
    ReadDescription(Published());
  }
};

TEST_F(PlatformTest, LoaderFillsFieldsAndBindsEventsWithoutFiringThem) {
  TProbeForm form(nullptr);
  form.Load(ProbeDescription());
  ASSERT_NE(form.Edit1, nullptr);
  ASSERT_NE(form.Button1, nullptr);
  EXPECT_EQ(form.Caption(), "Próba");
  EXPECT_EQ(form.Edit1->Text(), "7");
  EXPECT_EQ(form.Edit1->Left(), 300);
  EXPECT_FALSE(form.Edit1->Visible());
  EXPECT_EQ(form.Edit1->Widget()->objectName(), "Edit1");
  EXPECT_EQ(form.changes, 0) << "loading raises no change event";

  // Every change of the text: assignment, typing, deleting, cut, paste and undo.
  form.Show();
  form.Edit1->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  auto* line = qobject_cast<QLineEdit*>(form.Edit1->Widget());
  // Assigning different text counts as one change, which makes changes 1. Repeating the same text
  // must leave the count alone.
  form.Edit1->SetText("12");
  EXPECT_EQ(form.changes, 1);
  form.Edit1->SetText("12");
  EXPECT_EQ(form.changes, 1) << "the same text is no change";
  // Focus is needed so the simulated key clicks reach this line edit.
  line->setFocus();
  QTest::keyClicks(line, "3");
  EXPECT_EQ(form.changes, 2);
  QTest::keyClick(line, Qt::Key_Backspace);
  EXPECT_EQ(form.changes, 3);
  line->selectAll();
  line->cut();
  EXPECT_EQ(form.changes, 4);
  line->paste();
  EXPECT_EQ(form.changes, 5);
  line->undo();
  EXPECT_EQ(form.changes, 6);
  // The click reaches Button1Click only because the loader bound OnClick from the description.
  QTest::mouseClick(form.Button1->Widget(), Qt::LeftButton);
  EXPECT_EQ(form.clicks, 1);
}

TEST_F(PlatformTest, AnEditKeepsEveryCharacterUnlessItsDescriptionSetsMaxLength) {
  const std::string text(100000, '1');
  // A maxLength of 0 adds no MaxLength property, so the 100000-character text must stay whole. A
  // maxLength of 4 keeps only 4 characters.
  for (const int maxLength : {0, 4}) {
    SCOPED_TRACE(maxLength);
    FormObject root = ProbeDescription();
    if (maxLength != 0) {
      // The property is appended at the end, so the positional indices the error cases use are
      // undisturbed.
      root.children[0].properties.push_back({"MaxLength", makeInt(maxLength, FormValueType::Int8)});
    }
    TProbeForm form(nullptr);
    form.Load(root);
    EXPECT_EQ(form.Edit1->MaxLength(), maxLength);
    form.Edit1->SetText(text);
    EXPECT_EQ(form.Edit1->Text().size(), maxLength == 0 ? text.size() : 4u);
  }
}

// Whatever reaches the edit first, a key, the mouse, the focus, the input method or a drag,
// the text that follows (here inserted as a paste or a drop would) is kept whole.
TEST_F(PlatformTest, AnEditWithoutLimitKeepsALongTextHoweverTheUserReachesIt) {
  // Qt's QLineEdit limits text to 32767 characters by default. 100000 characters would be cut,
  // unless the edit lifts that limit before any of these first contacts.
  const QString text(100000, u'7');
  struct Case {
    const char* name;
    std::function<void(QLineEdit*)> reach;
  };
  const std::vector<Case> cases = {
      {"key", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_End); }},
      {"right mouse button", [](QLineEdit* e) { QTest::mousePress(e, Qt::RightButton); }},
      {"focus",
       [](QLineEdit* e) {
         QFocusEvent focus(QEvent::FocusIn);
         QApplication::sendEvent(e, &focus);
       }},
      {"input method",
       [](QLineEdit* e) {
         QInputMethodEvent input;
         QApplication::sendEvent(e, &input);
       }},
      {"drag",
       [](QLineEdit* e) {
         QMimeData data;
         QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(e, &enter);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh edit, so no earlier event has already prepared the widget.
    TEdit edit(nullptr);
    // A TEdit's widget is a QLineEdit, as the loader test's qobject_cast also shows.
    auto* line = static_cast<QLineEdit*>(edit.Widget());
    c.reach(line);
    line->insert(text);
    EXPECT_EQ(line->text().size(), text.size());
  }
}

// Each case spoils a fresh copy of the probe description and expects the exact message. For
// example, Left set to 9999999999 exceeds the 32-bit maximum of 2147483647, and the message names
// both bounds and the value. biClose is not among the four allowed BorderIcons elements.
TEST_F(PlatformTest, LoaderRaisesClearErrorsForWhatItCannotBuild) {
  struct Case {
    const char* name;
    std::function<void(FormObject&)> spoil;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"unknown class", [](FormObject& r) { r.children[0].className = "TMemo"; },
       "Unknown class TMemo of Edit1"},
      {"unknown property",
       [](FormObject& r) {
         r.children[1].properties.push_back({"Default", makeBool(true)});
       },
       "Unknown property Default of Button1 (TButton)"},
      {"unknown form property",
       [](FormObject& r) {
         r.properties.push_back({"Menu", makeIdent("M")});
       },
       "Unknown property Menu of ProbeForm (TProbeForm)"},
      {"value of another kind",
       [](FormObject& r) { r.children[0].properties[2].value = makeString("3"); },
       "Invalid value of property Left of Edit1 (TEdit): expected an integer"},
      {"integer beyond the property's range",
       [](FormObject& r) {
         r.children[0].properties[2].value = makeInt(9999999999, FormValueType::Int64);
       },
       "Invalid value of property Left of Edit1 (TEdit): expected an integer from -2147483648 to "
       "2147483647, not 9999999999"},
      {"unknown colour",
       [](FormObject& r) {
         r.children[0].properties.push_back({"Color", makeIdent("clPurple")});
       },
       "Invalid value of property Color of Edit1 (TEdit): expected a colour"},
      {"unknown method",
       [](FormObject& r) { r.children[1].properties[1].value.text = "Button2Click"; },
       "Method Button2Click of OnClick is not a published method of TProbeForm"},
      {"unknown set element",
       [](FormObject& r) {
         r.properties.push_back({"BorderIcons", makeSet({"biSystemMenu", "biClose"})});
       },
       "Invalid value of property BorderIcons of ProbeForm (TProbeForm): expected a set of "
       "biSystemMenu, biMinimize, "
       "biMaximize, biHelp"},
      {"unknown enumerated value",
       [](FormObject& r) {
         r.properties.push_back({"BorderStyle", makeIdent("bsToolWindow")});
       },
       "Invalid value of property BorderStyle of ProbeForm (TProbeForm): expected bsDialog, "
       "bsSingle, bsSizeable or bsNone"},
      {"enumerated value of another kind",
       [](FormObject& r) {
         r.properties.push_back({"Position", makeString("poDesigned")});
       },
       "Invalid value of property Position of ProbeForm (TProbeForm): expected an identifier"},
      {"root of another class", [](FormObject& r) { r.className = "TForm1"; },
       "The form description is of class TForm1, not TProbeForm"},
      {"field without control", [](FormObject& r) { r.children.pop_back(); },
       "The form description has no component for the field Button1 of TProbeForm"},
      {"field of another class",
       [](FormObject& r) {
         r.children[1].className = "TEdit";
         // With no properties left, the only fault is the class mismatch between the field and the
         // control.
         r.children[1].properties.clear();  // a button's properties are no edit's
       },
       "Field Button1 has another class than the described control"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormObject root = ProbeDescription();
    c.spoil(root);
    TProbeForm form(nullptr);
    try {
      form.Load(root);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// The embedded description is stored uncompressed and read where the executable holds it:
// no copy, the same bytes on every call.
TEST_F(PlatformTest, EmbeddedResourceIsReadInPlace) {
  // The stored name is upper case, yet LoadRCData finds it from "TForm1" and "tform1", so lookup
  // ignores case.
  const QResource stored(QStringLiteral(":/rcdata/TFORM1"));
  ASSERT_TRUE(stored.isValid());
  EXPECT_EQ(stored.compressionAlgorithm(), QResource::NoCompression);
  const auto bytes = LoadRCData("TForm1");
  // The same data pointer as QResource's proves no copy is made. That is possible only because the
  // resource is stored without compression.
  EXPECT_EQ(bytes->data(), stored.data());
  EXPECT_EQ(bytes->size(), static_cast<std::size_t>(stored.size()));
  EXPECT_EQ(LoadRCData("tform1"), bytes);
}

TEST_F(PlatformTest, MissingOrEmptyResourceFailsAndCreateFormResetsTheReference) {
  // A folder of the resources is no resource either.
  for (const std::string name : {"TNoSuchForm", "", "../icons"}) {
    SCOPED_TRACE(name);
    try {
      LoadRCData(name);
      ADD_FAILURE() << "no exception";
    } catch (const EResNotFound& e) {
      EXPECT_EQ(e.Message(), "Resource " + name + " not found");
    }
  }

  struct Case {
    const char* name;
    bool emptyFile;  // else no file at all
    const char* message;
  };
  const Case cases[] = {
      {"no resource", false, "Resource TProbeForm not found"},
      {"empty resource", true, "Invalid form stream at offset 0: truncated signature"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    if (c.emptyFile) {
      // Opening with WriteOnly creates the empty file TPROBEFORM, and the QFile closes it at the
      // end of the block. An empty stream fails on its signature at offset 0 instead of being
      // missing.
      QFile file(folder.filePath("TPROBEFORM"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // SetRCDataFolder returns the previous folder, which is restored once the case's CreateForm
    // has failed.
    const std::string previous = SetRCDataFolder(folder.path().toStdString());
    const int components = Application->ComponentCount();
    // The reference starts non-null so that CreateForm's reset to nullptr on failure is
    // observable.
    auto* form = reinterpret_cast<TDescribedProbeForm*>(&recorder_);  // any non-null value
    try {
      Application->CreateForm(form);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(dynamic_cast<const EResNotFound*>(&e) != nullptr, !c.emptyFile);
      EXPECT_EQ(e.Message(), c.message);
    }
    SetRCDataFolder(previous);
    EXPECT_EQ(form, nullptr);
    // A failed creation must leave no component owned by the application and no main form.
    EXPECT_EQ(Application->ComponentCount(), components);
    EXPECT_EQ(Application->MainForm(), nullptr);
  }
}

struct TSeenForm : TForm {
  static inline TSeenForm** reference = nullptr;
  bool storedFirst;
  // CreateForm receives the same pointer that reference points at. storedFirst is true only if
  // CreateForm wrote the new object's address there before this constructor ran.
  explicit TSeenForm(TComponent* owner) : TForm(owner, 0), storedFirst(*reference == this) {}
};

TEST_F(PlatformTest, CreateFormStoresTheFormBeforeItsConstructorRuns) {
  TSeenForm* form = nullptr;
  TSeenForm::reference = &form;
  Application->CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->storedFirst);
  EXPECT_EQ(Application->MainForm(), form);
  EXPECT_EQ(form->Owner(), Application);
  // Deleting the main form must clear Application->MainForm() as well.
  delete form;
  EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(PlatformTest, OwnedComponentsAreDestroyedWithTheirOwner) {
  struct TTracked : TComponent {
    std::vector<std::string>* log;
    TTracked(TComponent* owner, std::string name, std::vector<std::string>* l)
        : TComponent(owner), log(l) {
      SetName(name);
    }
    // The derived destructor body runs before TComponent's destructor frees the owned components.
    // That is why "owner" is logged first, then "b", then its own child "b1", then "a", with owned
    // components going in reverse order of creation.
    ~TTracked() override { log->push_back(Name()); }
  };
  std::vector<std::string> log;
  auto* owner = new TTracked(nullptr, "owner", &log);
  new TTracked(owner, "a", &log);
  auto* b = new TTracked(owner, "b", &log);
  new TTracked(b, "b1", &log);
  EXPECT_EQ(owner->FindComponent("b"), b);
  // FindComponent looks only at components owned directly, so "b1", owned by b, is not found from
  // owner.
  EXPECT_EQ(owner->FindComponent("b1"), nullptr);
  delete owner;
  EXPECT_EQ(log, (std::vector<std::string>{"owner", "b", "b1", "a"}));
}

TEST_F(PlatformTest, ControlsCreatedByALoadingOwnerApplyTheirChangesAtLoaded) {
  TForm form(nullptr, 0);
  // A label created under a form that is not loading is not loading itself.
  EXPECT_FALSE(TLabel(&form).Loading());
  form.BeginLoading();
  auto* inherited = new TLabel(&form);
  auto* own = new TLabel(&form);
  for (TLabel* label : {inherited, own}) {
    EXPECT_TRUE(label->Loading()) << "created by a loading owner";
    label->SetParent(&form);
    label->SetBounds(0, 0, 5, 5);
    label->SetCaption("Wynik");
  }
  // A negative height is a pixel size, so -30 should become pixelSize 30, and -20 on the form
  // should become 20.
  own->Font().SetHeight(-30);
  form.Font().SetHeight(-20);
  // While loading, SetBounds keeps its 5 by 5 and the font change is not yet applied.
  EXPECT_EQ(own->Widget()->size(), QSize(5, 5)) << "the described size stands while loading";
  EXPECT_NE(own->Widget()->font().pixelSize(), 30);

  // The children get Loaded before the form, as the loader would call them.
  for (TLabel* label : {inherited, own}) label->Loaded();
  form.Loaded();
  EXPECT_FALSE(form.Loading());
  EXPECT_FALSE(own->Loading());
  // The inherited label never set a font of its own, so after Loaded it still follows the form and
  // takes pixelSize 20.
  EXPECT_TRUE(inherited->ParentFont()) << "the parent's font is no font of its own";
  EXPECT_EQ(inherited->Widget()->font().pixelSize(), 20);
  EXPECT_FALSE(own->ParentFont());
  EXPECT_EQ(own->Widget()->font().pixelSize(), 30);
  const QFontMetrics metrics(own->Widget()->font());
  // Once loaded, the label sizes itself to its caption's text metrics, replacing the described 5
  // by 5.
  EXPECT_EQ(own->Widget()->size(), QSize(metrics.horizontalAdvance("Wynik"), metrics.height()));
}

// Only these outcomes are expected. An Exception shows its message with the added full stop.
// EAbort shows nothing. Foreign types and std::exception show an error dialog with empty text. In
// every case the form stays visible, so the event loop goes on.
TEST_F(PlatformTest, ExceptionsLeavingAHandlerGoToTheErrorDialogAndTheLoopGoesOn) {
  struct Case {
    const char* name;
    std::function<void()> raise;
    std::vector<DialogRecorder::Entry> dialogs;
  };
  const std::vector<Case> cases = {
      {"Exception",
       [] { throw EZeroDivide(); },
       {{DialogKind::Error, "Wartomierz", "Floating point division by zero."}}},
      {"EAbort is silent", [] { throw EAbort(); }, {}},
      {"foreign", [] { throw 42; }, {{DialogKind::Error, "Wartomierz", ""}}},
      {"std::exception",
       [] { throw std::runtime_error("no"); },
       {{DialogKind::Error, "Wartomierz", ""}}},
  };
  TForm form(nullptr, 0);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the recorder keeps each case's comparison to the dialogs raised by its own click.
    recorder_.clear();
    // Capturing c by reference holds because cases outlives every click in the loop.
    button->OnClick = [&c](TObject*) { c.raise(); };
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(recorder_.entries(), c.dialogs);
    EXPECT_TRUE(form.Widget()->isVisible());
  }
}

// The real dialogs, driven as a user would: read them, then press OK or Esc.
class RealDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureTestApplication(); }

  struct Seen {
    std::string objectName, caption, text;
    bool icon = false, okDefault = false, centred = false;
    bool withinScreen = false, okInside = false, scrolls = false;
    int textWidth = 0;
    QList<QSize> windowIconSizes;
  };

  // Shows the dialog; once it is up, records what it shows and closes it by `close`.
  Seen showAndClose(const std::function<void()>& show, const std::function<void(QDialog*)>& close) {
    Seen seen;
    bool closed = false;
    // show() blocks in the dialog's modal loop, so the timer fires inside that loop. It polls
    // every 20 ms until a modal dialog is active, records it and closes it. closed makes sure only
    // the first dialog is read and closed, once.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || closed) return;
      closed = true;
      seen.objectName = dialog->objectName().toStdString();
      seen.caption = dialog->windowTitle().toStdString();
      if (auto* label = dialog->findChild<QLabel*>("text")) {
        seen.text = label->text().toStdString();
        seen.textWidth = label->width();
      }
      seen.icon = dialog->findChild<QLabel*>("icon") != nullptr;
      seen.windowIconSizes = dialog->windowIcon().availableSizes();
      auto* ok = dialog->findChild<QPushButton*>("ok");
      seen.okDefault = ok != nullptr && ok->isDefault() && ok->text() == "OK";
      const QPoint centre = dialog->frameGeometry().center();
      const QPoint screen = QGuiApplication::primaryScreen()->geometry().center();
      // A tolerance of 2 pixels allows for rounding of the frame centre against the screen centre.
      seen.centred =
          std::abs(centre.x() - screen.x()) <= 2 && std::abs(centre.y() - screen.y()) <= 2;
      seen.withinScreen =
          QGuiApplication::primaryScreen()->availableGeometry().contains(dialog->frameGeometry());
      // The OK button's rectangle, mapped into the dialog's coordinates, must lie wholly inside
      // the dialog for it to count as in view.
      seen.okInside = ok != nullptr && ok->isVisible() &&
                      dialog->rect().contains(QRect(ok->mapTo(dialog, QPoint()), ok->size()));
      if (auto* area = dialog->findChild<QScrollArea*>()) {
        seen.scrolls =
            area->verticalScrollBar()->isVisible() && area->verticalScrollBar()->maximum() > 0;
      }
      close(dialog);
    });
    poll.start();
    show();
    // show() has already returned here, so closed is false only if no modal dialog appeared before
    // it did.
    EXPECT_TRUE(closed) << "the dialog did not open";
    return seen;
  }
};

TEST_F(RealDialogTest, InfoBoxAndErrorDialogShowTheirTextAndCloseOnOkAndEsc) {
  const auto pressOk = [](QDialog* d) {
    QTest::mouseClick(d->findChild<QPushButton*>("ok"), Qt::LeftButton);
  };
  const auto pressEsc = [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); };
  const auto pressEnter = [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); };

  // Each of the three ways of closing is tried on a fresh info box.
  const std::vector<std::function<void(QDialog*)>> closers = {pressOk, pressEsc, pressEnter};
  for (const auto& close : closers) {
    const Seen info = showAndClose([] { ShowInfoBox("Nie może być 0."); }, close);
    EXPECT_EQ(info.objectName, "InfoBox");
    EXPECT_EQ(info.caption, "Wartomierz");
    EXPECT_EQ(info.text, "Nie może być 0.");
    EXPECT_FALSE(info.icon);
    EXPECT_TRUE(info.okDefault);
    EXPECT_TRUE(info.centred);
    // The executable's icon, at every size it holds.
    EXPECT_EQ(info.windowIconSizes,
              (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(128, 128)}));
  }

  const Seen error = showAndClose([] { Application->ShowException(EOverflow()); }, pressOk);
  EXPECT_EQ(error.objectName, "ErrorDialog");
  EXPECT_EQ(error.caption, "Wartomierz");
  EXPECT_EQ(error.text, "Floating point overflow.");
  EXPECT_TRUE(error.icon);
  EXPECT_TRUE(error.okDefault);
  EXPECT_EQ(error.windowIconSizes.size(), 4);

  const std::string longText(400, 'w');
  const Seen wrapped = showAndClose([&] { ShowInfoBox(longText); }, pressEsc);
  // 400 characters with no spaces wrap at a label width of half the screen, for example 960 on a
  // screen 1920 wide. The text still fits without scrolling.
  EXPECT_EQ(wrapped.textWidth, QGuiApplication::primaryScreen()->geometry().width() / 2);
  EXPECT_TRUE(wrapped.withinScreen);
  EXPECT_FALSE(wrapped.scrolls);
}

// A megabyte of "3 3 3 ...", as pasted into the count box: the whole text scrolls inside a
// dialog that stays on the screen, with its OK button in view.
TEST_F(RealDialogTest, ADialogWithAMegabyteOfTextFitsOnTheScreen) {
  std::string text;
  while (text.size() < (1 << 20)) text += "3 ";
  const std::string message = EConvertError::InvalidFloat(text).Message();
  const auto pressOk = [](QDialog* d) {
    QTest::mouseClick(d->findChild<QPushButton*>("ok"), Qt::LeftButton);
  };
  const std::vector<std::pair<std::function<void()>, std::string>> dialogs = {
      {[&] { ShowInfoBox(text); }, text},
      {[&] { Application->ShowException(EConvertError::InvalidFloat(text)); }, message + "."},
  };
  for (const auto& [show, shownText] : dialogs) {
    const Seen seen = showAndClose(show, pressOk);
    SCOPED_TRACE(seen.objectName);
    EXPECT_EQ(seen.caption, "Wartomierz");
    // EXPECT_TRUE on == reports a mismatch without EXPECT_EQ printing both megabyte strings.
    EXPECT_TRUE(seen.text == shownText) << "the whole text";
    EXPECT_TRUE(seen.withinScreen);
    EXPECT_TRUE(seen.okInside);
    EXPECT_TRUE(seen.okDefault);
    EXPECT_TRUE(seen.scrolls);
  }
}

}  // namespace
