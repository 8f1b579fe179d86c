// The window built from its embedded description (Application->CreateForm(Form1)) against the
// same 50 Qt widgets built by hand in code, with the same geometry, texts, fonts, colours,
// enabled states and tab order. Run both in one run and compare the two times.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <string>
#include <vector>

#include "formstream/form_stream.h"
#include "mainwindow/Unit1.h"
#include "tests/support/test_application.h"
#include "vcl/resources.h"

namespace {

// Each iteration builds the whole window from its embedded description through CreateForm, which
// leaves the new window in the global Form1. The window is then destroyed. Resetting Form1 to null
// means no pointer to the deleted window survives into the next iteration.
void BM_FormFromDescription(benchmark::State& state) {
  EnsureTestApplication();
  for (auto _ : state) {
    Application->CreateForm(Form1);
    // Edit34 is the last field in the window's published table, so reading it keeps the whole
    // construction from being optimised away.
    benchmark::DoNotOptimize(Form1->Edit34);
    delete Form1;
    Form1 = nullptr;
  }
}
BENCHMARK(BM_FormFromDescription)->Unit(benchmark::kMicrosecond);

// Every hand-built widget uses this one narrow face, and only the pixel size varies: 11 for the
// window, 16 for edits, headers, legend and button, 19 for the prompt.
QFont fontOf(int pixels) {
  QFont font(QStringLiteral("Liberation Sans Narrow"));
  font.setPixelSize(pixels);
  return font;
}

// Copies the widget's current palette and changes one role before setting it back, so every other
// role keeps the colour it already had.
void colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette palette = w->palette();
  palette.setColor(role, c);
  w->setPalette(palette);
}

// The label is sized exactly to its text: the width is the text's horizontal advance and the
// height the font's line height, both measured in the label's own font. PlainText stops the text
// from being taken as rich text.
QLabel* label(QWidget* parent, const char* text, int x, int y, int pixels) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setTextFormat(Qt::PlainText);
  l->setFont(fontOf(pixels));
  const QFontMetrics metrics(l->font());
  l->setGeometry(x, y, metrics.horizontalAdvance(l->text()), metrics.height());
  return l;
}

// Every edit is 65 by 27 pixels with a 16-pixel font. The background goes into the Base role,
// which is the role a line edit fills its field with.
QLineEdit* edit(QWidget* parent, const char* text, int x, int y, const QColor& background,
                bool enabled) {
  auto* e = new QLineEdit(QString::fromUtf8(text), parent);
  e->setFont(fontOf(16));
  e->setGeometry(x, y, 65, 27);
  colour(e, QPalette::Base, background);
  e->setEnabled(enabled);
  return e;
}

// The window's own icon, as hand-written code would embed it: the same .ico bytes.
QByteArray windowIconData() {
  // Reads the embedded TForm1 description and returns the raw bytes of its Icon.Data property. If
  // that property is missing, the result is an empty array, so no image is decoded from it.
  const FormObject root = ReadFormStream(*LoadRCData("TForm1"));
  const FormValue* data = root.find("Icon.Data");
  return data == nullptr ? QByteArray()
                         : QByteArray(data->text.data(), static_cast<qsizetype>(data->text.size()));
}

void BM_HandBuiltWidgets(benchmark::State& state) {
  EnsureTestApplication();
  // Decoded once, as the loaded window shares its decoded icon between creations.
  QPixmap iconPixmap;
  iconPixmap.loadFromData(windowIconData(), "ICO");
  const QIcon icon(iconPixmap);
  const QPalette palette = QApplication::palette();
  const QColor window = palette.color(QPalette::Base);
  const QColor info = palette.color(QPalette::ToolTipBase);
  const QColor cream(255, 251, 240), green(192, 220, 192), lime(0, 255, 0);
  const QColor gradient(203, 226, 241);
  // Backgrounds for the six columns k, m, Pc, P, Pu and U, indexed by the column number j used
  // below.
  const QColor columns[6] = {window, window, info, cream, gradient, green};
  for (auto _ : state) {
    auto* form = new QWidget;
    form->setWindowTitle(QStringLiteral("Wartomierz"));
    form->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    form->setFixedSize(497, 652);
    form->setWindowIcon(icon);
    form->setFont(fontOf(11));
    const char* headers[6] = {"k", "m", "Pc", "P", "Pu", "U - slotu"};
    const int headerX[6] = {43, 123, 200, 288, 355, 416};
    // All six column headers sit on the same line at y 79.
    for (int j = 0; j < 6; ++j) label(form, headers[j], headerX[j], 79, 16);
    label(form, "Podaj liczbę publikacji:", 24, 24, 19);
    label(form, "Autorzy: zespół Wartomierza", 8, 631, 11);
    std::vector<QWidget*> chain;
    // Builds five rows of six edits. Edit (i, j) sits at x = 16 + 80j, y = 104 + 40i; for example
    // i 1, j 2 lands at (176, 144). Columns 0 and 1 start with "1" and the rest with "0". Only
    // columns 0 to 2 are enabled, and rows after the first start hidden.
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 6; ++j) {
        QLineEdit* e = edit(form, j < 2 ? "1" : "0", 16 + 80 * j, 104 + 40 * i, columns[j], j < 3);
        if (i > 0) e->hide();
        chain.push_back(e);
      }
    }
    // The legend labels below are children of this raised panel, so their coordinates are relative
    // to the panel, not the window.
    auto* panel = new QFrame(form);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setGeometry(8, 428, 473, 169);
    const char* legend[6] = {"k - liczba współautorów z danego podmiotu w danej dyscyplinie",
                             "m - liczba wszystkich współautorów",
                             "Pc - całkowita wartość punktowa publikacji",
                             "P - przeliczeniowa wartość punktowa publikacji ",
                             "Pu - wartość punktowa jednostkowego udziału",
                             "U - jednostkowy udział każdego autora w danej publikacji "};
    const int legendY[6] = {8, 33, 58, 83, 108, 135};
    for (int k = 0; k < 6; ++k) label(panel, legend[k], 8, legendY[k], 16);
    auto* button = new QPushButton(QStringLiteral("OBLICZ"), form);
    button->setFont(fontOf(16));
    button->setGeometry(377, 603, 104, 41);
    button->setAutoDefault(false);
    // Inserting the button at index 6 places it right after the first row's six edits in the tab
    // chain, ahead of rows 2 to 5.
    chain.insert(chain.begin() + 6, button);
    // The four standalone edits follow the thirty row edits and the button in the chain, in the
    // order they are appended here.
    chain.push_back(edit(form, "", 219, 24, window, true));
    chain.push_back(edit(form, "", 416, 384, lime, true));
    chain.push_back(edit(form, "", 336, 384, gradient, true));
    chain.push_back(edit(form, "", 256, 384, cream, true));
    // Links each widget to the next one in the vector, so focus moves through the widgets exactly
    // in vector order.
    for (std::size_t k = 1; k < chain.size(); ++k) QWidget::setTabOrder(chain[k - 1], chain[k]);
    benchmark::DoNotOptimize(form);
    // Every widget above was created with the window or the panel as its parent, so deleting the
    // window frees all of them.
    delete form;
  }
}
BENCHMARK(BM_HandBuiltWidgets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
