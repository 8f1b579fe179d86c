// The window as the real embedded description builds it: layout, texts, colours, fonts,
// visibility, enabled states, tab order and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formstream/form_stream.h"
#include "tests/mainwindow/window_fixture.h"
#include "tests/support/form_values.h"
#include "vcl/resources.h"

namespace {

// Expected properties of one control, compared in EveryControlHasItsPlaceTextColourFontAndState.
struct ControlRow {
  const char* name;
  const char* parent;
  int left, top, width, height;
  const char* text;  // caption or text
  // std::nullopt means the colour is not checked.
  std::optional<TColor> color;
  // Expected pixel size of the widget's font; the control's Font().Height() must be its negative.
  int fontPixels;
  bool enabled;
  int tabOrder;  // -1: takes no focus
};

// Labels are auto-sized: their width and height are the most they may take.
const std::vector<ControlRow> kOtherControls = {
    {"Label1", "Form1", 43, 79, 8, 19, "k", std::nullopt, 16, true, -1},
    {"Label2", "Form1", 123, 79, 14, 19, "m", std::nullopt, 16, true, -1},
    {"Label3", "Form1", 200, 79, 16, 19, "Pc", std::nullopt, 16, true, -1},
    {"Label4", "Form1", 288, 79, 9, 19, "P", std::nullopt, 16, true, -1},
    {"Label5", "Form1", 355, 79, 18, 19, "Pu", std::nullopt, 16, true, -1},
    {"Label6", "Form1", 416, 79, 61, 19, "U - slotu", std::nullopt, 16, true, -1},
    {"Label13", "Form1", 24, 24, 189, 23, "Podaj liczbę publikacji:", std::nullopt, 19, true, -1},
    {"Label15", "Form1", 8, 631, 162, 13, nullptr, std::nullopt, 11, true, -1},
    {"Panel1", "Form1", 8, 428, 473, 169, "", clBtnFace, 11, true, -1},
    {"Label7", "Panel1", 8, 8, 452, 19,
     "k - liczba współautorów z danego podmiotu w danej dyscyplinie", std::nullopt, 16, true, -1},
    {"Label8", "Panel1", 8, 33, 252, 19, "m - liczba wszystkich współautorów", std::nullopt, 16,
     true, -1},
    {"Label9", "Panel1", 8, 58, 302, 19, "Pc - całkowita wartość punktowa publikacji", std::nullopt,
     16, true, -1},
    {"Label10", "Panel1", 8, 83, 337, 19, "P - przeliczeniowa wartość punktowa publikacji ",
     std::nullopt, 16, true, -1},
    {"Label11", "Panel1", 8, 108, 329, 19, "Pu - wartość punktowa jednostkowego udziału",
     std::nullopt, 16, true, -1},
    {"Label12", "Panel1", 8, 135, 413, 19,
     "U - jednostkowy udział każdego autora w danej publikacji ", std::nullopt, 16, true, -1},
    {"Button1", "Form1", 377, 603, 104, 41, "OBLICZ", std::nullopt, 16, true, 7},
    {"Edit31", "Form1", 219, 24, 65, 27, "", clWindow, 16, true, 32},
    {"Edit32", "Form1", 416, 384, 65, 27, "", clLime, 16, true, 33},
    {"Edit33", "Form1", 336, 384, 65, 27, "", clGradientInactiveCaption, 16, true, 34},
    {"Edit34", "Form1", 256, 384, 65, 27, "", clCream, 16, true, 35},
};

// Edit(6(i-1)+j) stands in row i, column j.
std::vector<ControlRow> gridEdits() {
  // Background colour of columns 1 to 6: k, m, Pc, P, Pu, U.
  static const TColor kColumnColor[6] = {
      clWindow, clWindow, clInfoBk, clCream, clGradientInactiveCaption, clMoneyGreen};
  // The names are static so that the const char* pointers stored in the rows stay valid after
  // return. reserve(30) stops push_back from reallocating, which would move the short strings and
  // invalidate earlier c_str() pointers. Each call reuses this storage, so rows from an earlier
  // call must not be used after a later call.
  static std::vector<std::string> names;
  std::vector<ControlRow> rows;
  names.clear();
  names.reserve(30);
  for (int i = 1; i <= 5; ++i) {
    for (int j = 1; j <= 6; ++j) {
      const int n = 6 * (i - 1) + j;
      names.push_back("Edit" + std::to_string(n));
      // For Edit9 (i=2, j=3), the expected left is 16+160=176, top 144, text "0", enabled, tab
      // order 10. Only k and m start as "1", and only columns 1 to 3 are enabled. Row one's tab
      // order is n-1 and later rows' is n+1, so Edit1 is 0 and Edit7 is 8.
      rows.push_back({names.back().c_str(), "Form1", 16 + 80 * (j - 1), 104 + 40 * (i - 1), 65, 27,
                      j <= 2 ? "1" : "0", kColumnColor[j - 1], 16, j <= 3, i == 1 ? n - 1 : n + 1});
    }
  }
  return rows;
}

// The colour the widget paints its background with, taken from its own background role.
QColor background(QWidget* w) {
  return w->palette().color(w->backgroundRole());
}

class FormWindowTest : public WindowTest {};

TEST_F(FormWindowTest, WindowHasItsCaptionFixedClientSizeAndDialogFrame) {
  EXPECT_EQ(form().Caption(), "Wartomierz");
  EXPECT_EQ(form().Name(), "Form1");
  EXPECT_EQ(form().ClientWidth(), 497);
  EXPECT_EQ(form().ClientHeight(), 652);
  EXPECT_EQ(window()->size(), QSize(497, 652));
  // Minimum, maximum and current size are equal, so the window cannot be resized.
  EXPECT_EQ(window()->minimumSize(), QSize(497, 652));
  EXPECT_EQ(window()->maximumSize(), QSize(497, 652));
  EXPECT_EQ(form().BorderStyle(), TFormBorderStyle::bsDialog);
  EXPECT_EQ(form().Position(), TPosition::poDefaultPosOnly);
  const Qt::WindowFlags flags = window()->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
  EXPECT_EQ(background(window()), ToQColor(clBtnFace));
  EXPECT_EQ(form().Font().Height(), -11);
  EXPECT_EQ(form().PixelsPerInch(), 96);
  EXPECT_TRUE(form().Scaled());
  // The two tables list 50 controls as well: 30 row edits, 4 other edits, 14 labels, the panel and
  // the button.
  EXPECT_EQ(form().ComponentCount(), 50);
}

// The window shows the icon of its description, exactly as Qt's icon reader decodes it, and
// not the application's icon.
TEST_F(FormWindowTest, WindowShowsTheIconOfItsDescription) {
  // The reference image is decoded from the raw icon bytes of the embedded description with Qt's
  // ICO reader.
  const FormObject root = ReadFormStream(*LoadRCData("TForm1"));
  const FormValue* data = root.find("Icon.Data");
  ASSERT_NE(data, nullptr);
  const QImage expected = QImage::fromData(
      QByteArray(data->text.data(), static_cast<qsizetype>(data->text.size())), "ICO");
  ASSERT_FALSE(expected.isNull());

  const QIcon icon = window()->windowIcon();
  // The icon must offer exactly one size, the size of the decoded image.
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{expected.size()});
  EXPECT_TRUE(window()->testAttribute(Qt::WA_SetWindowIcon)) << "an icon of its own";
  const QImage shown = icon.pixmap(expected.size()).toImage();
  EXPECT_EQ(shown.format(), expected.format());
  // QImage equality compares every pixel.
  EXPECT_TRUE(shown == expected);
}

TEST_F(FormWindowTest, EveryControlHasItsPlaceTextColourFontAndState) {
  std::vector<ControlRow> rows = gridEdits();
  rows.insert(rows.end(), kOtherControls.begin(), kOtherControls.end());
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto* control = dynamic_cast<TControl*>(form().FindComponent(row.name));
    ASSERT_NE(control, nullptr);
    QWidget* w = control->Widget();
    EXPECT_EQ(w->objectName().toStdString(), row.name);
    ASSERT_NE(control->Parent(), nullptr);
    EXPECT_EQ(control->Parent()->Name(), row.parent);
    EXPECT_EQ(w->parentWidget(), control->Parent()->Widget());
    EXPECT_EQ(control->Left(), row.left);
    EXPECT_EQ(control->Top(), row.top);
    const bool label = dynamic_cast<TLabel*>(control) != nullptr;
    // Auto-sized labels may come out smaller than the designed size, but their height at most 4
    // pixels smaller.
    if (label) {
      EXPECT_LE(control->Width(), row.width);
      EXPECT_LE(control->Height(), row.height);
      EXPECT_GE(control->Height(), row.height - 4);
    } else {
      EXPECT_EQ(control->Width(), row.width);
      EXPECT_EQ(control->Height(), row.height);
    }
    if (auto* e = dynamic_cast<TEdit*>(control)) {
      EXPECT_EQ(e->Text(), row.text);
    } else if (auto* l = dynamic_cast<TLabel*>(control)) {
      if (row.text != nullptr) {
        EXPECT_EQ(l->Caption(), row.text);
      }
      EXPECT_FALSE(w->autoFillBackground()) << "labels show their parent's colour";
    } else if (auto* b = dynamic_cast<TButton*>(control)) {
      EXPECT_EQ(b->Caption(), row.text);
    } else if (auto* p = dynamic_cast<TPanel*>(control)) {
      EXPECT_EQ(p->Caption(), row.text);
    }
    if (row.color) {
      EXPECT_EQ(control->Color(), *row.color);
      EXPECT_EQ(background(w), ToQColor(*row.color));
      // Disabled result boxes keep their colour.
      EXPECT_EQ(w->palette().color(QPalette::Disabled, w->backgroundRole()), ToQColor(*row.color));
    }
    // The control keeps the font name of the description, Tahoma, while the widget's font resolves
    // to the family the test expects.
    EXPECT_EQ(QFontInfo(w->font()).family().toStdString(), "Liberation Sans Narrow");
    EXPECT_EQ(w->font().pixelSize(), row.fontPixels);
    EXPECT_EQ(control->Font().Height(), -row.fontPixels);
    EXPECT_EQ(control->Font().Name(), "Tahoma");
    EXPECT_EQ(control->Font().Style(), 0);
    EXPECT_EQ(
        w->palette().color(QPalette::Active, label ? QPalette::WindowText : w->foregroundRole()),
        ToQColor(clWindowText));
    EXPECT_EQ(control->Enabled(), row.enabled);
    auto* winControl = dynamic_cast<TWinControl*>(control);
    // A control with a tab order must be a windowed control that stops on Tab; any other control's
    // widget must refuse Tab focus.
    if (row.tabOrder >= 0) {
      ASSERT_NE(winControl, nullptr);
      EXPECT_EQ(winControl->TabOrder(), row.tabOrder);
      EXPECT_TRUE(winControl->TabStop());
    } else {
      EXPECT_EQ(w->focusPolicy() & Qt::TabFocus, 0);
    }
    // Inside the client area, the lowest edges at 644 at most.
    const QRect inWindow(w->mapTo(window(), QPoint(0, 0)), w->size());
    // The rectangle's bottom row is 644. Label15 (top 631, height 13) and Button1 (top 603, height
    // 41) both end at 643.
    EXPECT_TRUE(QRect(0, 0, 497, 645).contains(inWindow)) << inWindow.x() << "," << inWindow.y();
  }
}

TEST_F(FormWindowTest, CreditLineIsTheOnlyTextInTheWindowFontAndFitsOneLine) {
  const std::string credit = form().Label15->Caption();
  ASSERT_FALSE(credit.empty());
  EXPECT_NE(credit.front(), ' ');
  EXPECT_NE(credit.back(), ' ');
  const QFontMetrics metrics(form().Label15->Widget()->font());
  EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(credit)), 162);
  EXPECT_LE(metrics.height(), 13);
  // A credit line that inherits its parent's font would show in the window font, which must be the
  // -11 height.
  EXPECT_FALSE(form().Label15->ParentFont() && form().Label15->Font().Height() != -11);
}

TEST_F(FormWindowTest, SubstituteFontKeepsEveryCaptionWithinItsPlace) {
  // The layout is drawn for the original 96-dpi metrics; measure the substitute against it.
  for (const ControlRow& row : kOtherControls) {
    auto* label = dynamic_cast<TLabel*>(form().FindComponent(row.name));
    if (label == nullptr) continue;
    SCOPED_TRACE(row.name);
    const QFontMetrics metrics(label->Widget()->font());
    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(label->Caption())), row.width);
    EXPECT_LE(metrics.height(), row.height);
  }
  const QFontMetrics buttonMetrics(form().Button1->Widget()->font());
  // At least 16 of the button's 104 pixels are left for its frame and margins.
  EXPECT_LT(buttonMetrics.horizontalAdvance("OBLICZ"), 104 - 16);
}

TEST_F(FormWindowTest, OnlyRowOneIsVisibleAfterConstruction) {
  for (int n = 1; n <= 34; ++n) {
    SCOPED_TRACE("Edit" + std::to_string(n));
    // Row one (Edit1..6) and the count and totals (Edit31..34) are visible; rows 2 to 5 are
    // hidden.
    const bool visible = n <= 6 || n > 30;
    EXPECT_EQ(edit(n)->Visible(), visible);
    EXPECT_EQ(edit(n)->Widget()->isVisible(), visible);
  }
  for (const ControlRow& row : kOtherControls) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(widget(row.name)->isVisible());
  }
  EXPECT_EQ(PublicationCount, 0);
  EXPECT_TRUE(dialogs().empty());
}

// What a window is built with, control by control, in creation order.
std::vector<std::string> builtState(QWidget* window) {
  // The title comes first, then one line per child widget in the order findChildren returns them.
  std::vector<std::string> state{window->windowTitle().toStdString()};
  for (QWidget* w : window->findChildren<QWidget*>()) {
    QString text;
    if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    if (auto* b = qobject_cast<QPushButton*>(w)) text = b->text();
    const QRect g = w->geometry();
    state.push_back(QStringLiteral("%1 %2,%3 %4x%5 hidden=%6 enabled=%7 %8 %9 %10px \"%11\"")
                        .arg(w->objectName())
                        .arg(g.x())
                        .arg(g.y())
                        .arg(g.width())
                        .arg(g.height())
                        .arg(w->isHidden())
                        .arg(w->isEnabled())
                        .arg(background(w).name(), w->font().family())
                        .arg(w->font().pixelSize())
                        .arg(text)
                        .toStdString());
  }
  return state;
}

// Descriptions read while the program starts are let go once it runs; a window built after
// that reads its description again and comes out as the first one did.
TEST_F(FormWindowTest, AWindowBuiltWhileTheProgramRunsIsBuiltAsTheFirst) {
  std::vector<std::string> second;
  QImage secondIcon;
  // The timer fires once Application->Run() has started its event loop, so the second form is
  // built while the program runs. Closing the main form ends Run and the test continues.
  QTimer::singleShot(0, [&] {
    auto another = std::make_unique<TForm1>(nullptr);
    second = builtState(another->Widget());
    secondIcon = another->Widget()->windowIcon().pixmap(128).toImage();
    another.reset();
    form().Close();
  });
  Application->Run();
  // Both windows must match line for line; 51 lines are the title plus one line per widget.
  EXPECT_EQ(second, builtState(window()));
  EXPECT_EQ(second.size(), 51u);
  ASSERT_FALSE(secondIcon.isNull());
  // The two icons are compared as 128-pixel images.
  EXPECT_TRUE(secondIcon == window()->windowIcon().pixmap(128).toImage());
}

TEST_F(FormWindowTest, TotalsAreEditableAndRowResultsDisabled) {
  for (int n : {32, 33, 34}) {
    SCOPED_TRACE(n);
    auto* line = qobject_cast<QLineEdit*>(edit(n)->Widget());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isEnabled());
    EXPECT_FALSE(line->isReadOnly());
    // The totals accept typing: the typed text stays as typed.
    typeInto(edit(n), "7,5");
    EXPECT_EQ(edit(n)->Text(), "7,5");
  }
  for (int n = 1; n <= 30; ++n) {
    SCOPED_TRACE(n);
    // Only columns 1 to 3 of each row are enabled. For example, Edit10 gives (10-1) % 6 = 3, so it
    // is disabled.
    EXPECT_EQ(edit(n)->Enabled(), (n - 1) % 6 < 3);
  }
}

// Focuses start, then presses Tab count times through the given member and records the focused
// widget's object name after each press, or an empty name when nothing has focus.
std::vector<std::string> tabCycle(WindowTest& test, void (WindowTest::*press)(int), QWidget* start,
                                  std::size_t count) {
  start->setFocus(Qt::TabFocusReason);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) {
    (test.*press)(Qt::Key_Tab);
    names.push_back(QApplication::focusWidget()
                        ? QApplication::focusWidget()->objectName().toStdString()
                        : std::string());
  }
  return names;
}

// The public using-declaration lets the test body form &TabOrderTest::pressKey. The pointer still
// has the type void (WindowTest::*)(int) that tabCycle takes.
class TabOrderTest : public WindowTest {
 public:
  using WindowTest::pressKey;
};

TEST_F(TabOrderTest, TabVisitsTheShownInputsButtonCountAndTotals) {
  struct Case {
    int rows;
    std::vector<std::string> after;  // focus after each Tab, starting on Edit1
  };
  const std::vector<Case> cases = {
      {1, {"Edit2", "Edit3", "Button1", "Edit31", "Edit32", "Edit33", "Edit34", "Edit1"}},
      {2,
       {"Edit2", "Edit3", "Button1", "Edit7", "Edit8", "Edit9", "Edit31", "Edit32", "Edit33",
        "Edit34", "Edit1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    // The rows are shown directly, not through the count box.
    for (int n = 1; n <= 30; ++n) edit(n)->SetVisible(n <= 6 * c.rows);
    // Hidden edits are skipped, and the cycle wraps from Edit34 back to Edit1.
    EXPECT_EQ(tabCycle(*this, &TabOrderTest::pressKey, edit(1)->Widget(), c.after.size()), c.after);
  }
}

TEST_F(FormWindowTest, EnterAndEscapeDoNotPressTheButton) {
  auto* button = qobject_cast<QPushButton*>(form().Button1->Widget());
  ASSERT_NE(button, nullptr);
  // A default or auto-default button would react to Return or Enter, which must not press it.
  EXPECT_FALSE(button->isDefault());
  EXPECT_FALSE(button->autoDefault());
  QSignalSpy clicks(button, &QPushButton::clicked);
  for (int n : {1, 3, 31, 32}) {
    SCOPED_TRACE(n);
    edit(n)->Widget()->setFocus();
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Enter);
    pressKey(Qt::Key_Escape);
  }
  // The keys caused no click and Escape left the window open; the real click counts one, which
  // shows the spy works.
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_TRUE(window()->isVisible());
  click();
  EXPECT_EQ(clicks.count(), 1);
}

// The constructor decides the rows' visibility whatever the description says.
class ModifiedDescriptionTest : public WindowTest {
 protected:
  // Adds a Visible property for Edit1..30 to a copy of the description and writes it as TFORM1 in
  // a temporary folder. The form is rebuilt from that folder, then the previous folder is restored
  // so later builds read the embedded description again.
  void loadWith(bool rowOneVisible, bool laterRowsVisible) {
    FormObject root = ReadFormStream(*LoadRCData("TForm1"));
    for (FormObject& child : root.children) {
      const std::string& name = child.name;
      // rfind with position 0 tests only the prefix "Edit"; other children are left alone.
      if (name.rfind("Edit", 0) != 0) continue;
      const int n = std::stoi(name.substr(4));
      // The count and totals boxes (Edit31..34) keep their description.
      if (n > 30) continue;
      child.properties.push_back({"Visible", makeBool(n <= 6 ? rowOneVisible : laterRowsVisible)});
    }
    const std::vector<std::uint8_t> bytes = WriteFormStream(root);
    ASSERT_TRUE(folder_.isValid());
    QFile file(folder_.filePath("TFORM1"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();
    previous_ = SetRCDataFolder(folder_.path().toStdString());
    recreateForm();
    SetRCDataFolder(previous_);
  }

  QTemporaryDir folder_;
  std::string previous_;
};

TEST_F(ModifiedDescriptionTest, RowOneShownAndLaterRowsHiddenWhateverTheDescriptionSays) {
  for (auto [rowOne, later] :
       {std::pair{false, true}, std::pair{false, false}, std::pair{true, true}}) {
    SCOPED_TRACE(std::to_string(rowOne) + std::to_string(later));
    loadWith(rowOne, later);
    for (int n = 1; n <= 30; ++n) {
      SCOPED_TRACE(n);
      // Whatever the description says, only row one's edits are visible.
      EXPECT_EQ(edit(n)->Visible(), n <= 6);
      EXPECT_EQ(edit(n)->Widget()->isVisible(), n <= 6);
    }
  }
}

}  // namespace

namespace {

// Renders the window as the user first sees it, for the README (docs/window.png).
TEST_F(FormWindowTest, RendersToPng) {
  const QImage image = window()->grab().toImage();
  // grab() renders at the device pixel ratio, so the image is the client size scaled by that
  // ratio.
  ASSERT_EQ(image.size(), QSize(497, 652) * window()->devicePixelRatio());
  EXPECT_EQ(image.pixelColor(3, 3), ToQColor(clBtnFace));
  // The P box of row 1 shows its cream background.
  EXPECT_EQ(image.pixelColor(256 + 32, 104 + 3), ToQColor(clCream));
  // The file path comes from the WARTOMIERZ_SCREENSHOT macro given at build time.
  EXPECT_TRUE(image.save(QStringLiteral(WARTOMIERZ_SCREENSHOT)));
}

}  // namespace
