// The window's form description as the executable carries it: the stream TFORM1 embedded as a
// Qt resource, read back with the stream reader and checked against the window's layout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "formstream/form_stream.h"
#include "tests/support/form_values.h"
#include "tools/icon_art.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a Qt resource into bytes; a resource that cannot be opened gives an empty vector, which
// SetUp reports.
Bytes resource(const char* path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  return Bytes(data.begin(), data.end());
}

// One control as the window's layout gives it. Unset optionals are properties the description
// leaves to the class defaults.
struct Control {
  std::string name;
  std::string className;
  std::string parent;
  // Position and size in the parent's coordinates, written as Left, Top, Width and Height.
  int left = 0, top = 0, width = 0, height = 0;
  std::optional<std::string> text;  // Caption of labels and the button, Text of edits
  std::optional<std::string> color;
  std::optional<int> fontHeight;  // a font of its own, with ParentFont false
  // False only for the result columns, written as Enabled = False.
  bool enabled = true;
  // Unset for labels, which take no TabOrder.
  std::optional<int> tabOrder;
  // Set for the panel, which is written with TabStop = False.
  bool tabStopFalse = false;
  // Event property name and handler name, such as OnClick and Button1Click.
  std::optional<std::pair<std::string, std::string>> event;
};

// Caption of Label15, which TheCreditIsOneShortLine limits to 28 characters on one line.
const char* const kCredit = "Autorzy: zespół Wartomierza";

// Builds a control with only its class, parent and bounds; the helpers below add the rest.
Control place(std::string name, std::string className, std::string parent, int left, int top,
              int width, int height) {
  Control c;
  c.name = std::move(name);
  c.className = std::move(className);
  c.parent = std::move(parent);
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  return c;
}

// A label's font height defaults to -16; passing nullopt leaves the label on the form's font, as
// the credit does.
Control label(std::string name, std::string parent, int left, int top, int width, int height,
              std::string caption, std::optional<int> fontHeight = -16) {
  Control c = place(std::move(name), "TLabel", std::move(parent), left, top, width, height);
  c.text = std::move(caption);
  c.fontHeight = fontHeight;
  return c;
}

// Every numbered edit is 65 x 27 on Form1 with a -16 font; the colour and the event are optional.
Control edit(int number, int left, int top, std::optional<std::string> color, int tabOrder,
             std::optional<std::pair<std::string, std::string>> event = std::nullopt) {
  Control c = place("Edit" + std::to_string(number), "TEdit", "Form1", left, top, 65, 27);
  c.color = std::move(color);
  c.fontHeight = -16;
  c.tabOrder = tabOrder;
  c.event = std::move(event);
  return c;
}

// EditN, N = 6(i - 1) + j, in row i and column j; the column gives text, colour and state.
Control gridEdit(int n) {
  // Per column: k and m start at 1, the others at 0, and k and m keep the default colour.
  static const char* const kTexts[] = {"1", "1", "0", "0", "0", "0"};
  static const char* const kColors[] = {
      nullptr, nullptr, "clInfoBk", "clCream", "clGradientInactiveCaption", "clMoneyGreen"};
  // For n = 9: i = 2 and j = 3, so the edit sits at left 176, top 144, with colour clInfoBk, text
  // 0 and tab order 10.
  const int i = (n - 1) / 6 + 1;
  const int j = (n - 1) % 6 + 1;
  // Row 1 takes tab orders 0 to 5; from row 2 the orders are n + 1, starting at 8 after the
  // panel's 6 and the button's 7.
  Control c = edit(n, 16 + 80 * (j - 1), 104 + 40 * (i - 1),
                   kColors[j - 1] ? std::optional<std::string>(kColors[j - 1]) : std::nullopt,
                   i == 1 ? n - 1 : n + 1);
  c.text = kTexts[j - 1];
  // Only columns 1 to 3 (k, m, Pc) are enabled; P, Pu and U are written Enabled = False.
  c.enabled = j <= 3;
  return c;
}

// Lists the 50 controls in creation order: eight form labels, row 1's edits, the panel and its six
// legend labels, the button, rows 2 to 5, the count box Edit31 and the three total edits.
std::vector<Control> expectedControls() {
  std::vector<Control> c = {
      label("Label1", "Form1", 43, 79, 8, 19, "k"),
      label("Label2", "Form1", 123, 79, 14, 19, "m"),
      label("Label3", "Form1", 200, 79, 16, 19, "Pc"),
      label("Label4", "Form1", 288, 79, 9, 19, "P"),
      label("Label5", "Form1", 355, 79, 18, 19, "Pu"),
      label("Label6", "Form1", 416, 79, 61, 19, "U - slotu"),
      label("Label13", "Form1", 24, 24, 189, 23, "Podaj liczbę publikacji:", -19),
      label("Label15", "Form1", 8, 631, 162, 13, kCredit, std::nullopt),
  };
  for (int n = 1; n <= 6; ++n) c.push_back(gridEdit(n));
  Control panel = place("Panel1", "TPanel", "Form1", 8, 428, 473, 169);
  panel.tabOrder = 6;
  panel.tabStopFalse = true;
  c.push_back(panel);
  const char* const legend[] = {
      "k - liczba współautorów z danego podmiotu w danej dyscyplinie",
      "m - liczba wszystkich współautorów",
      "Pc - całkowita wartość punktowa publikacji",
      "P - przeliczeniowa wartość punktowa publikacji ",
      "Pu - wartość punktowa jednostkowego udziału",
      "U - jednostkowy udział każdego autora w danej publikacji ",
  };
  const int legendTops[] = {8, 33, 58, 83, 108, 135};
  const int legendWidths[] = {452, 252, 302, 337, 329, 413};
  // Legend labels Label7 to Label12 are children of Panel1, and two of them keep a trailing space.
  for (int k = 0; k < 6; ++k) {
    c.push_back(label("Label" + std::to_string(7 + k), "Panel1", 8, legendTops[k], legendWidths[k],
                      19, legend[k]));
  }
  Control button = place("Button1", "TButton", "Form1", 377, 603, 104, 41);
  button.text = "OBLICZ";
  button.fontHeight = -16;
  button.tabOrder = 7;
  button.event = {"OnClick", "Button1Click"};
  c.push_back(button);
  for (int n = 7; n <= 30; ++n) c.push_back(gridEdit(n));
  // Edit31 is the count box, the only edit with a change handler.
  c.push_back(edit(31, 219, 24, std::nullopt, 32, std::pair{"OnChange", "Edit31Change"}));
  // The totals sit at x 416, 336 and 256, the left edges of columns 6, 5 and 4, so they line up
  // under U, Pu and P.
  c.push_back(edit(32, 416, 384, "clLime", 33));
  c.push_back(edit(33, 336, 384, "clGradientInactiveCaption", 34));
  c.push_back(edit(34, 256, 384, "clCream", 35));
  return c;
}

// The properties in the order the description writes them.
std::vector<FormProperty> expectedProperties(const Control& c) {
  // Follows the order the description writes: bounds, Caption, Color, Enabled, the font group with
  // ParentFont, TabOrder, TabStop, Text, then the event.
  std::vector<FormProperty> p = {
      {"Left", makeInt(c.left)},
      {"Top", makeInt(c.top)},
      {"Width", makeInt(c.width)},
      {"Height", makeInt(c.height)},
  };
  // Edits carry their text as Text after TabOrder; other controls carry it as Caption right after
  // the bounds.
  if (c.text && c.className != "TEdit") p.push_back({"Caption", makeString(*c.text)});
  if (c.color) p.push_back({"Color", makeIdent(*c.color)});
  if (!c.enabled) p.push_back({"Enabled", makeBool(false)});
  // A font of its own writes all five Font properties and ParentFont = False together.
  if (c.fontHeight) {
    p.push_back({"Font.Charset", makeIdent("DEFAULT_CHARSET")});
    p.push_back({"Font.Color", makeIdent("clWindowText")});
    p.push_back({"Font.Height", makeInt(*c.fontHeight)});
    p.push_back({"Font.Name", makeString("Tahoma")});
    p.push_back({"Font.Style", makeSet({})});
    p.push_back({"ParentFont", makeBool(false)});
  }
  if (c.tabOrder) p.push_back({"TabOrder", makeInt(*c.tabOrder)});
  if (c.tabStopFalse) p.push_back({"TabStop", makeBool(false)});
  if (c.text && c.className == "TEdit") p.push_back({"Text", makeString(*c.text)});
  if (c.event) p.push_back({c.event->first, makeIdent(c.event->second)});
  return p;
}

// A control with the name of the object it was nested in.
struct Placed {
  const FormObject* object;
  std::string parent;
};

// Walks depth-first, each child before its own children, so Panel1 is followed by its legend
// labels and then by Button1, matching the creation order; the root itself is not listed.
void flatten(const FormObject& parent, std::vector<Placed>& out) {
  for (const FormObject& child : parent.children) {
    out.push_back({&child, parent.name});
    flatten(child, out);
  }
}

class FormDescription : public testing::Test {
 protected:
  // Reads the embedded stream, parses it and flattens it before each test.
  void SetUp() override {
    stream_ = resource(":/rcdata/TFORM1");
    // At least four bytes, so IsAComponentStream can read its signature.
    ASSERT_GE(stream_.size(), 4u) << "the resource :/rcdata/TFORM1 is missing";
    form_ = ReadFormStream(stream_);
    flatten(form_, controls_);
  }

  // Linear search by name; an unknown name throws runtime_error.
  const FormObject& control(std::string_view name) const {
    for (const Placed& p : controls_) {
      if (p.object->name == name) return *p.object;
    }
    throw std::runtime_error("no control " + std::string(name));
  }

  Bytes stream_;
  FormObject form_;
  std::vector<Placed> controls_;
};

TEST_F(FormDescription, IsAComponentStream) {
  EXPECT_EQ(std::string(stream_.begin(), stream_.begin() + 4), "TPF0");
}

// Compares every form property in order except Icon.Data, which IconDataIsTheGeneratedWindowIcon
// checks.
TEST_F(FormDescription, TheWindowHasItsOwnValues) {
  EXPECT_EQ(form_.className, "TForm1");
  EXPECT_EQ(form_.name, "Form1");
  const std::vector<FormProperty> expected = {
      {"Left", makeInt(0)},
      {"Top", makeInt(0)},
      {"BorderIcons", makeSet({"biSystemMenu"})},
      {"BorderStyle", makeIdent("bsDialog")},
      {"Caption", makeString("Wartomierz")},
      {"ClientHeight", makeInt(652)},
      {"ClientWidth", makeInt(497)},
      {"Color", makeIdent("clBtnFace")},
      {"Font.Charset", makeIdent("DEFAULT_CHARSET")},
      {"Font.Color", makeIdent("clWindowText")},
      {"Font.Height", makeInt(-11)},
      {"Font.Name", makeString("Tahoma")},
      {"Font.Style", makeSet({})},
      {"OldCreateOrder", makeBool(false)},
      {"PixelsPerInch", makeInt(96)},
      {"TextHeight", makeInt(13)},
  };
  std::vector<FormProperty> actual;
  for (const FormProperty& p : form_.properties) {
    if (p.name != "Icon.Data") actual.push_back(p);
  }
  EXPECT_EQ(actual, expected);
}

// Compares name, class, parent and the exact property list of each control by position, so a moved
// control fails as well as a changed one.
TEST_F(FormDescription, HoldsTheFiftyControlsInCreationOrder) {
  const std::vector<Control> expected = expectedControls();
  // Guards the expected list itself before it is compared.
  ASSERT_EQ(expected.size(), 50u);
  ASSERT_EQ(controls_.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Control& e = expected[i];
    SCOPED_TRACE(e.name);
    const FormObject& actual = *controls_[i].object;
    EXPECT_EQ(actual.name, e.name);
    EXPECT_EQ(actual.className, e.className);
    EXPECT_EQ(controls_[i].parent, e.parent);
    EXPECT_EQ(actual.properties, expectedProperties(e));
  }
}

// Compares the Polish letters as UTF-8 bytes and keeps the trailing space of two legend lines.
TEST_F(FormDescription, KeepsFinalSpacesAndPolishLettersExactly) {
  EXPECT_EQ(control("Label13").find("Caption")->text, "Podaj liczb\xC4\x99 publikacji:");
  EXPECT_EQ(control("Label10").find("Caption")->text,
            "P - przeliczeniowa warto\xC5\x9B\xC4\x87 punktowa publikacji ");
  EXPECT_EQ(control("Label12").find("Caption")->text,
            "U - jednostkowy udzia\xC5\x82 ka\xC5\xBC"
            "dego autora w danej publikacji ");
  // Non-ASCII texts travel as UTF-8 strings, the others as one-byte strings.
  EXPECT_EQ(control("Label7").find("Caption")->type, FormValueType::Utf8String);
  // Label6's caption is plain ASCII, so it is stored as a one-byte string.
  EXPECT_EQ(control("Label6").find("Caption")->type, FormValueType::String);
}

TEST_F(FormDescription, TheCreditIsOneShortLine) {
  const std::string& credit = control("Label15").find("Caption")->text;
  std::size_t characters = 0;
  // Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10, so each
  // Polish letter counts once.
  for (char ch : credit) characters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  EXPECT_LE(characters, 28u);
  EXPECT_EQ(credit.find('\n'), std::string::npos);
}

// Every control lies inside the 497 x 652 client area, and the legend inside its panel.
TEST_F(FormDescription, EveryControlLiesInsideItsParent) {
  // Form children are measured against ClientWidth and ClientHeight, panel children against the
  // panel's Width and Height; the credit label reaches 631 + 13 = 644 of 652.
  for (const Placed& p : controls_) {
    SCOPED_TRACE(p.object->name);
    const std::int64_t right = p.object->find("Left")->integer + p.object->find("Width")->integer;
    const std::int64_t bottom = p.object->find("Top")->integer + p.object->find("Height")->integer;
    const FormObject& parent = p.parent == "Form1" ? form_ : control(p.parent);
    const bool isForm = p.parent == "Form1";
    EXPECT_LE(right, parent.find(isForm ? "ClientWidth" : "Width")->integer);
    EXPECT_LE(bottom, parent.find(isForm ? "ClientHeight" : "Height")->integer);
  }
}

// The stream, written back as text and read again, is the same tree.
TEST_F(FormDescription, RoundTripsThroughTheTextNotation) {
  // The text form must parse back to an equal tree, and the writer must reproduce the embedded
  // bytes exactly.
  const std::string text = WriteFormText(form_);
  EXPECT_EQ(ParseFormText(text, "TFORM1.dfm"), form_);
  EXPECT_EQ(WriteFormStream(form_), stream_);
}

// Reads a little-endian 32-bit value at a byte offset; at() throws if fewer than four bytes
// remain.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i)
    v |= std::uint32_t{static_cast<std::uint8_t>(bytes.at(at + i))} << (8 * i);
  return v;
}

// Icon.Data holds what the icon generator draws now; after changing the picture, refresh it
// with the target refresh_icon_data.
TEST_F(FormDescription, IconDataIsTheGeneratedWindowIcon) {
  // Icon.Data must be a binary property whose bytes equal WindowIconFile().
  const FormValue* icon = form_.find("Icon.Data");
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->type, FormValueType::Binary);
  const std::vector<std::uint8_t> drawn = WindowIconFile();
  EXPECT_TRUE(icon->text == std::string(drawn.begin(), drawn.end()))
      << "Icon.Data is stale: build the target refresh_icon_data";

  // One 128 x 128 entry of 32 bits per pixel, stored as a bitmap with its 1-bit mask.
  const std::string& ico = icon->text;
  // Room for the six-byte header, one 16-byte directory entry and a 40-byte bitmap header.
  ASSERT_GE(ico.size(), 6u + 16u + 40u);
  EXPECT_EQ(ico.substr(0, 6), std::string("\0\0\1\0\1\0", 6));
  // Entry fields in the standard icon layout: width at 6, height at 7, bit count at 12, data size
  // at 14 and data offset at 18.
  EXPECT_EQ(static_cast<std::uint8_t>(ico[6]), 128);
  EXPECT_EQ(static_cast<std::uint8_t>(ico[7]), 128);
  EXPECT_EQ(static_cast<std::uint8_t>(ico[12]), 32);
  const std::uint32_t offset = le32(ico, 18);
  EXPECT_EQ(le32(ico, offset), 40u) << "a bitmap header, not PNG data";
  EXPECT_EQ(le32(ico, offset + 8), 256u) << "colour rows and mask rows";
  // The data size is 40 + 128·128·4 + 16·128 = 67,624 bytes: the header, the 32-bit colour rows
  // and a mask row of 16 bytes per line.
  EXPECT_EQ(le32(ico, 14), 40u + 128u * 128u * 4u + 16u * 128u);

  // Qt must decode it as a 128 x 128 image with alpha.
  const QImage image =
      QImage::fromData(QByteArray(ico.data(), static_cast<qsizetype>(ico.size())), "ICO");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(128, 128));
  EXPECT_TRUE(image.hasAlphaChannel());
}

// MAINICON is a separate file from the window icon, holding four images that Qt reads, the first
// of them square.
TEST(MainIcon, IsAnIconQtReadsAndNotTheWindowIcon) {
  const Bytes main = resource(":/icons/MAINICON");
  const std::vector<std::uint8_t> window = WindowIconFile();
  EXPECT_NE(main, window);
  QImageReader reader(":/icons/MAINICON");
  EXPECT_EQ(reader.imageCount(), 4);
  const QImage image = reader.read();
  ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
  EXPECT_EQ(image.width(), image.height());
}

// Reads a whole file as bytes; a missing file gives an empty string.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The build's converter: a good text gives the stream; a broken one fails with its position
// and leaves no output behind, so the build stops and retries.
TEST(FormConvert, ConvertsTextAndStopsOnMalformedText) {
  // A directory named by the process id keeps parallel runs apart.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("form_convert_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string good = "object Form1: TForm1\n  Caption = 'Wartomierz'\nend\n";
  std::ofstream(dir / "good.dfm") << good;
  std::ofstream(dir / "broken.dfm") << "object Form1: TForm1\n  Left 0\nend\n";
  // FORM_CONVERT is the converter's path, quoted and run from the directory so relative names
  // work.
  const std::string run = "cd '" + dir.string() + "' && '" FORM_CONVERT "' ";

  ASSERT_EQ(std::system((run + "good.dfm good.bin").c_str()), 0);
  // The converter's output must match the in-process parser and writer byte for byte.
  const std::vector<std::uint8_t> expected = WriteFormStream(ParseFormText(good, "good.dfm"));
  EXPECT_EQ(readFile(dir / "good.bin"), std::string(expected.begin(), expected.end()));

  // A stale output is planted so the test can check that a failed run deletes it.
  std::ofstream(dir / "broken.bin") << "stale";
  EXPECT_NE(std::system((run + "broken.dfm broken.bin 2> errors.txt").c_str()), 0);
  // Position (2,8) is the 0 on the second text line, after two spaces, Left and a space, where =
  // was expected.
  EXPECT_EQ(readFile(dir / "errors.txt"), "broken.dfm(2,8): expected '=' but found '0'\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "broken.bin"));
  // Reached only when every ASSERT before it has passed.
  std::filesystem::remove_all(dir);
}

}  // namespace
