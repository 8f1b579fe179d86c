/*
 * Tests the binary form stream and the text notation. Writer output is compared byte for byte, as
 * hex, with streams built by StreamBuilder, and each expected stream is read back to the same
 * value. Reader cases cover types given as bytes, malformed streams reported with offset and
 * reason, the nesting limit, every cut-off prefix and reading in place. On the text side,
 * kSampleText holds every notation and sampleTree is the tree it must give; the tests cover round
 * trips through the stream and parse errors with file, line and column.
 */
#include "formstream/form_stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/form_values.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds expected streams piece by piece: raw text, single bytes, short strings.
struct StreamBuilder {
  Bytes bytes;
  StreamBuilder& text(std::string_view s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Takes ints so that literals such as 0xFF need no casts; each value is cut to its low byte.
  StreamBuilder& b(std::initializer_list<int> values) {
    for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  // A one-byte length and then the text, e.g. ss("X") gives 01 'X'; the length fits only strings
  // under 256 bytes.
  StreamBuilder& ss(std::string_view s) {
    bytes.push_back(static_cast<std::uint8_t>(s.size()));
    return text(s);
  }
};

// The stream of `object : X` with the one property `P = value`.
FormObject holder(const FormValue& value) {
  FormObject root;
  // Assigned from a string, not from the literal: g++ 12 at -O3 reports a false
  // -Wrestrict overlap when the literal is assigned here.
  root.className = std::string("X");
  root.properties.push_back({"P", value});
  return root;
}

// "TPF0" 01 'X' 00 | 01 'P' <value> | 00 00
constexpr std::size_t kHolderPrefix = 4 + 2 + 1 + 2;
// Two zero bytes close each object: one ends its properties, the other its children.
constexpr std::size_t kHolderSuffix = 2;

// Cuts the holder frame off the writer's output, e.g. makeInt(0) gives 9 frame bytes, then 02 00,
// then 00 00, and this returns 02 00.
Bytes valueBytes(const FormValue& value) {
  const Bytes stream = WriteFormStream(holder(value));
  return Bytes(stream.begin() + kHolderPrefix, stream.end() - kHolderSuffix);
}

// The inverse of valueBytes: ss("") is the empty object name, so the value starts at offset 9, as
// kHolderPrefix says.
Bytes holderStream(const Bytes& value) {
  StreamBuilder s;
  s.text("TPF0").ss("X").ss("").ss("P");
  s.bytes.insert(s.bytes.end(), value.begin(), value.end());
  s.b({0, 0});
  return s.bytes;
}

// Upper-case pairs with a trailing space, e.g. 0xF1 gives "F1 ", so a failed comparison shows
// which byte differs.
std::string hex(const Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
    out += ' ';
  }
  return out;
}

struct IntegerCase {
  std::int64_t value;
  Bytes bytes;
};

// The cases sit on both sides of the 8-, 16- and 32-bit boundaries, e.g. 127 needs one payload
// byte, 128 two; 497 is 0x01F1, stored low byte first as F1 01.
TEST(FormStreamWriter, IntegersTakeTheSmallestTypeThatHoldsThem) {
  const IntegerCase cases[] = {
      {0, {0x02, 0x00}},
      {-128, {0x02, 0x80}},
      {127, {0x02, 0x7F}},
      {-129, {0x03, 0x7F, 0xFF}},
      {128, {0x03, 0x80, 0x00}},
      {-32768, {0x03, 0x00, 0x80}},
      {32767, {0x03, 0xFF, 0x7F}},
      {-32769, {0x04, 0xFF, 0x7F, 0xFF, 0xFF}},
      {32768, {0x04, 0x00, 0x80, 0x00, 0x00}},
      {497, {0x03, 0xF1, 0x01}},
      {-11, {0x02, 0xF5}},
      {INT32_MIN, {0x04, 0x00, 0x00, 0x00, 0x80}},
      {INT32_MAX, {0x04, 0xFF, 0xFF, 0xFF, 0x7F}},
      {std::int64_t{INT32_MAX} + 1, {0x13, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00}},
      {std::int64_t{INT32_MIN} - 1, {0x13, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(hex(valueBytes(makeInt(c.value))), hex(c.bytes));
    // Reading the expected bytes back must give an integer value equal to c.value, at every width.
    const FormObject back = ReadFormStream(holderStream(c.bytes));
    ASSERT_EQ(back.properties.size(), 1u);
    EXPECT_TRUE(back.properties[0].value.isInteger());
    EXPECT_EQ(back.properties[0].value.integer, c.value);
  }
}

struct ValueCase {
  const char* name;
  FormValue value;
  Bytes bytes;
};

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Each case checks the writer's exact bytes and that the reader gives the value back.
TEST(FormStreamWriter, EveryValueTypeHasItsExactBytes) {
  FormValue list = makeOf(FormValueType::List);
  list.list = {makeInt(1), makeText(FormValueType::Ident, "a")};
  // Non-ASCII text selects the UTF-8 form with a four-byte length (4 here, for two two-byte
  // letters); 256 ASCII bytes do not fit a one-byte length, so their length is 00 01 00 00.
  const std::string polish = "\xC5\x82\xC4\x99";  // "łę"
  const ValueCase cases[] = {
      {"ascii string", makeText(FormValueType::String, "Tahoma"),
       StreamBuilder().b({0x06}).ss("Tahoma").bytes},
      {"string with a final space", makeText(FormValueType::String, "P "),
       StreamBuilder().b({0x06, 0x02, 'P', ' '}).bytes},
      {"non-ascii string as UTF-8", makeText(FormValueType::String, polish),
       StreamBuilder().b({0x14, 0x04, 0, 0, 0}).text(polish).bytes},
      {"long ascii string", makeText(FormValueType::String, std::string(256, 'a')),
       StreamBuilder().b({0x0C, 0x00, 0x01, 0, 0}).text(std::string(256, 'a')).bytes},
      {"identifier", makeText(FormValueType::Ident, "clBtnFace"),
       StreamBuilder().b({0x07}).ss("clBtnFace").bytes},
      {"false", makeOf(FormValueType::False), {0x08}},
      {"true", makeOf(FormValueType::True), {0x09}},
      {"nil", makeOf(FormValueType::Nil), {0x0D}},
      {"empty set", makeSet({}), {0x0B, 0x00}},
      {"set", makeSet({"biSystemMenu", "fsBold"}),
       StreamBuilder().b({0x0B}).ss("biSystemMenu").ss("fsBold").b({0}).bytes},
      {"binary",
       makeText(FormValueType::Binary, std::string("\x00\x01\xFF", 3)),
       {0x0A, 0x03, 0, 0, 0, 0x00, 0x01, 0xFF}},
      {"list", list, StreamBuilder().b({0x01, 0x02, 0x01, 0x07}).ss("a").b({0}).bytes},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hex(valueBytes(c.value)), hex(c.bytes));
    const FormObject back = ReadFormStream(holderStream(c.bytes));
    ASSERT_EQ(back.properties.size(), 1u);
    EXPECT_EQ(back.properties[0].value, c.value);
  }
}

// Properties come before children, and each object's list ends with a zero: the four zeros at the
// end close Label7's properties, Label7's children, Panel1's children and Form1's children.
TEST(FormStreamWriter, ObjectsNestWithTheirPropertiesFirst) {
  FormObject root;
  root.className = "TForm1";
  root.name = "Form1";
  root.properties.push_back({"Font.Name", makeText(FormValueType::String, "Tahoma")});
  FormObject panel;
  panel.className = "TPanel";
  panel.name = "Panel1";
  FormObject label;
  label.className = "TLabel";
  label.name = "Label7";
  label.properties.push_back({"Left", makeInt(8)});
  panel.children.push_back(label);
  root.children.push_back(panel);

  const Bytes expected = StreamBuilder()
                             .text("TPF0")
                             .ss("TForm1")
                             .ss("Form1")
                             .ss("Font.Name")
                             .b({0x06})
                             .ss("Tahoma")
                             .b({0})
                             .ss("TPanel")
                             .ss("Panel1")
                             .b({0})
                             .ss("TLabel")
                             .ss("Label7")
                             .ss("Left")
                             .b({0x02, 8, 0, 0, 0, 0})
                             .bytes;
  EXPECT_EQ(hex(WriteFormStream(root)), hex(expected));
  EXPECT_EQ(ReadFormStream(expected), root);
}

// Low byte first, e.g. v = 0x01F1 and n = 2 give F1 01.
Bytes littleEndian(std::uint64_t v, int n) {
  Bytes out;
  for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  return out;
}

// memcpy takes the bit patterns of the float and double without breaking aliasing rules, so the
// expected bytes are exact.
TEST(FormStreamReader, ReadsTheTypesOurWriterNeverWrites) {
  const float single = 1.5f;
  std::uint32_t singleBits;
  std::memcpy(&singleBits, &single, 4);
  const double dbl = -0.1;
  std::uint64_t dblBits;
  std::memcpy(&dblBits, &dbl, 8);
  FormValue currency = makeOf(FormValueType::Currency);
  currency.integer = -12345;
  // The wide string's length counts UTF-16 units, 4 here: one for each of the two letters and two
  // for the surrogate pair. The reader turns it into UTF-8, and a one-byte string's byte is read
  // as Latin-1 and comes back as UTF-8.
  const ValueCase cases[] = {
      {"wide string with a surrogate pair",
       makeText(FormValueType::WString,
                "\xC5\x82"
                "a\xF0\x9F\x98\x80"),
       {0x12, 4, 0, 0, 0, 0x42, 0x01, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE}},
      {"one-byte string with a Latin-1 byte",
       makeText(FormValueType::String, "x\xC3\xA9"),
       {0x06, 2, 'x', 0xE9}},
      {"long one-byte string",
       makeText(FormValueType::LString, "ab"),
       {0x0C, 2, 0, 0, 0, 'a', 'b'}},
      {"single", makeReal(FormValueType::Single, 1.5L),
       concat({{0x0F}, littleEndian(singleBits, 4)})},
      {"double", makeReal(FormValueType::Double, dbl), concat({{0x15}, littleEndian(dblBits, 8)})},
      {"date", makeReal(FormValueType::Date, dbl), concat({{0x11}, littleEndian(dblBits, 8)})},
      {"extended",
       makeReal(FormValueType::Extended, -1.0L),
       {0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF}},
      {"currency", currency, concat({{0x10}, littleEndian(static_cast<std::uint64_t>(-12345), 8)})},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FormValue v = ReadFormStream(holderStream(c.bytes)).properties.at(0).value;
    // The type is compared on its own first, so a wrong type shows in its own failure.
    EXPECT_EQ(v.type, c.value.type);
    EXPECT_EQ(v, c.value);
  }
}

// Reals and currency keep their type and bits through the writer.
TEST(FormStreamWriter, RealsKeepTheirTypeAndBits) {
  FormValue currency = makeOf(FormValueType::Currency);
  currency.integer = 50000;
  const FormValue values[] = {
      makeReal(FormValueType::Single, 0.25L), makeReal(FormValueType::Double, 0.1),
      makeReal(FormValueType::Date, 45000.5), makeReal(FormValueType::Extended, 0.1L), currency};
  for (const FormValue& v : values) {
    SCOPED_TRACE(static_cast<int>(v.type));
    const Bytes bytes = valueBytes(v);
    ASSERT_FALSE(bytes.empty());
    // The first byte the writer emits equals the enum's value, so FormValueType values are the
    // stream's type codes.
    EXPECT_EQ(bytes[0], static_cast<std::uint8_t>(v.type));
    EXPECT_EQ(ReadFormStream(holderStream(bytes)).properties.at(0).value, v);
  }
}

struct BrokenStream {
  const char* name;
  Bytes bytes;
  const char* error;  // a part of the message, from the offset on
};

// Each level is class X, an empty name and the end of its properties; the closing zeros then end
// the children from the inside out, e.g. depth 2 gives TPF0 01 'X' 00 00 01 'X' 00 00 00 00.
Bytes nestedObjects(int depth) {
  StreamBuilder s;
  s.text("TPF0");
  for (int i = 0; i < depth; ++i) s.ss("X").ss("").b({0});
  for (int i = 0; i < depth; ++i) s.b({0});
  return s.bytes;
}

// depth list openers followed by as many closing zeros, all as the value of P in the holder frame.
Bytes nestedLists(int depth) {
  Bytes value(static_cast<std::size_t>(depth), 0x01);
  value.insert(value.end(), static_cast<std::size_t>(depth), 0x00);
  return holderStream(value);
}

// Offsets are byte positions: a bad value type is reported at 9, where the value starts, a bad
// length at 10, and text errors at 14, after the type byte and the four-byte length. A value at 9
// followed by the two closing bytes ends at 12, so the extra byte sits there. A long string of 18
// bytes has 4 left after its length field, fewer than the 1000 asked for. In the lists case the
// root object is one level, so the 64th list opener, at 9 + 63 = 72, goes past the 64 levels the
// message names.
TEST(FormStreamReader, RejectsMalformedStreamsWithOffsetAndReason) {
  const BrokenStream cases[] = {
      {"empty", {}, "offset 0: truncated signature"},
      {"cut signature", {'T', 'P'}, "offset 2: truncated signature"},
      {"wrong signature", StreamBuilder().text("TPF1").ss("X").ss("").b({0, 0}).bytes,
       "offset 0: wrong signature"},
      {"signature alone", StreamBuilder().text("TPF0").bytes, "offset 4: truncated"},
      {"flags byte", StreamBuilder().text("TPF0").b({0xF1}).ss("X").ss("").b({0, 0}).bytes,
       "offset 4: flags byte"},
      {"empty class name", StreamBuilder().text("TPF0").ss("").ss("").b({0, 0}).bytes,
       "offset 4: empty class name"},
      {"unknown value type", holderStream({22}), "offset 9: unknown value type 22"},
      {"end marker as a value", holderStream({0x00}), "offset 9: end-of-list marker"},
      {"oversized long string", holderStream({0x0C, 0xE8, 0x03, 0, 0, 'a', 'b'}),
       "offset 10: length 1000 exceeds the 4 bytes left"},
      {"oversized wide string", holderStream({0x12, 4, 0, 0, 0, 'a', 0, 'b', 0}),
       "offset 10: length 4 exceeds the 6 bytes left"},
      {"negative binary length", holderStream({0x0A, 0xFF, 0xFF, 0xFF, 0xFF}),
       "offset 10: negative length -1"},
      {"short string past the end", StreamBuilder().text("TPF0").b({9, 'X'}).bytes,
       "offset 5: truncated"},
      {"invalid UTF-8", holderStream({0x14, 2, 0, 0, 0, 0xC0, 0x80}), "offset 14: invalid UTF-8"},
      {"lone low surrogate", holderStream({0x12, 1, 0, 0, 0, 0x00, 0xDC}),
       "offset 14: unpaired low surrogate"},
      {"high surrogate at the end", holderStream({0x12, 1, 0, 0, 0, 0x00, 0xD8}),
       "offset 14: unpaired high surrogate"},
      {"collection item without list marker", holderStream({0x0E, 0x02, 0x01, 0x09, 0x00}),
       "offset 10: collection item expected, found value type 9"},
      {"trailing garbage", concat({holderStream({0x08}), {0x00}}),
       "offset 12: 1 trailing bytes after the root object"},
      {"objects too deep", nestedObjects(kMaxFormDepth + 1), "nesting deeper than 64 levels"},
      {"lists too deep", nestedLists(kMaxFormDepth), "offset 72: nesting deeper than 64 levels"},
  };
  for (const BrokenStream& c : cases) {
    SCOPED_TRACE(c.name);
    // Only EReadError is caught; any other exception escapes and gtest reports it as a failure.
    try {
      ReadFormStream(c.bytes);
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      EXPECT_THAT(e.Message(), testing::StartsWith("Invalid form stream at "));
      EXPECT_THAT(e.Message(), testing::HasSubstr(c.error));
    }
  }
}

// The root object counts as a level, so one list fewer than the limit still fits under it.
TEST(FormStreamReader, AcceptsNestingUpToTheLimit) {
  EXPECT_NO_THROW(ReadFormStream(nestedObjects(kMaxFormDepth)));
  EXPECT_NO_THROW(ReadFormStream(nestedLists(kMaxFormDepth - 1)));
}

// The tree mixes UTF-8 text, a set, binary data and a child object, so the cuts land inside each
// kind of field; n = 0, the empty stream, is included, and both readers must throw for every
// prefix.
TEST(FormStreamReader, EveryProperPrefixOfAValidStreamIsTruncated) {
  FormObject root = holder(makeText(FormValueType::String,
                                    "\xC5\x82"
                                    "a"));
  root.properties.push_back({"S", makeSet({"a"})});
  root.properties.push_back({"B", makeText(FormValueType::Binary, "xy")});
  FormObject child;
  child.className = "TEdit";
  child.name = "Edit1";
  child.properties.push_back({"Left", makeInt(416)});
  root.children.push_back(child);
  const Bytes full = WriteFormStream(root);
  ASSERT_EQ(ReadFormStream(full), root);
  for (std::size_t n = 0; n < full.size(); ++n) {
    SCOPED_TRACE(n);
    const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(ReadFormStream(prefix), EReadError);
    EXPECT_THROW(ReadFormStreamInPlace(prefix), EReadError);
  }
}

FormObject object(std::string name, std::string className, std::vector<FormProperty> properties,
                  std::vector<FormObject> children = {}) {
  FormObject o;
  o.name = std::move(name);
  o.className = std::move(className);
  o.properties = std::move(properties);
  o.children = std::move(children);
  return o;
}

// Every notation the parser reads, in one description.
const char* const kSampleText =
    "object Form1: TForm1\n"
    "  Left = -11\n"
    "  Big = 9223372036854775807\n"
    "  Small = -9223372036854775808\n"
    "  Ratio = 1.5\n"
    "  Tiny = -2.5e-3\n"
    "  Caption = 'it''s'\n"
    "  Mixed = 'ab'#322'c'#9\n"
    "  Joined = 'Podaj ' +\n"
    "    'liczb\xC4\x99'\n"
    "  Empty = ''\n"
    "  Font.Style = [fsBold, fsItalic]\n"
    "  BorderIcons = []\n"
    "  Color = clBtnFace\n"
    "  Yes = True\n"
    "  No = false\n"
    "  Nothing = nil\n"
    "  Icon.Data = {\n"
    "    0001FF\n"
    "    aB}\n"
    "  Items = (\n"
    "    'a'\n"
    "    2\n"
    "    (x))\n"
    "  Columns = <\n"
    "    item\n"
    "      Width = 5\n"
    "    end\n"
    "    item [3]\n"
    "    end>\n"
    "  object Panel1: TPanel\n"
    "    object Label7: TLabel\n"
    "    end\n"
    "  end\n"
    "  object Button1: TButton\n"
    "  end\n"
    "end\n";

// The tree kSampleText must give: numbers with a point or exponent are Extended, #322 and #9
// become the UTF-8 for ł and a tab, '' inside quotes is one quote, + joins strings across lines,
// hex digits read in either case, lowercase false is False, and item [3] gives a collection item
// with index 3.
FormObject sampleTree() {
  FormValue ratio = makeReal(FormValueType::Extended, 1.5L);
  FormValue tiny = makeReal(FormValueType::Extended, -2.5e-3L);
  FormValue items = makeOf(FormValueType::List);
  FormValue inner = makeOf(FormValueType::List);
  inner.list = {makeText(FormValueType::Ident, "x")};
  items.list = {makeText(FormValueType::String, "a"), makeInt(2), inner};
  FormValue columns = makeOf(FormValueType::Collection);
  columns.items.push_back({std::nullopt, {{"Width", makeInt(5)}}});
  columns.items.push_back({3, {}});
  return object(
      "Form1", "TForm1",
      {
          {"Left", makeInt(-11)},
          {"Big", makeInt(std::numeric_limits<std::int64_t>::max())},
          {"Small", makeInt(std::numeric_limits<std::int64_t>::min())},
          {"Ratio", ratio},
          {"Tiny", tiny},
          {"Caption", makeText(FormValueType::String, "it's")},
          {"Mixed", makeText(FormValueType::String,
                             "ab\xC5\x82"
                             "c\t")},
          {"Joined", makeText(FormValueType::String, "Podaj liczb\xC4\x99")},
          {"Empty", makeText(FormValueType::String, "")},
          {"Font.Style", makeSet({"fsBold", "fsItalic"})},
          {"BorderIcons", makeSet({})},
          {"Color", makeText(FormValueType::Ident, "clBtnFace")},
          {"Yes", makeOf(FormValueType::True)},
          {"No", makeOf(FormValueType::False)},
          {"Nothing", makeOf(FormValueType::Nil)},
          {"Icon.Data", makeText(FormValueType::Binary, std::string("\x00\x01\xFF\xAB", 4))},
          {"Items", items},
          {"Columns", columns},
      },
      {object("Panel1", "TPanel", {}, {object("Label7", "TLabel", {})}),
       object("Button1", "TButton", {})});
}

// Comparing property by property first names the failing property; the final comparison also
// covers the name, class and children.
TEST(FormText, ParsesEveryNotation) {
  const FormObject tree = ParseFormText(kSampleText, "sample.dfm");
  const FormObject expected = sampleTree();
  ASSERT_EQ(tree.properties.size(), expected.properties.size());
  for (std::size_t i = 0; i < tree.properties.size(); ++i) {
    SCOPED_TRACE(expected.properties[i].name);
    EXPECT_EQ(tree.properties[i], expected.properties[i]);
  }
  EXPECT_EQ(tree, expected);
}

// Literal UTF-8 and #-codes for the same letters must give the same bytes; find returns the value
// of the named property.
TEST(FormText, PolishLettersAsUtf8OrCodesComeOutTheSame) {
  const FormObject a = ParseFormText("object A: TX\n  S = 'współautorów'\nend", "a");
  const FormObject b = ParseFormText("object A: TX\n  S = 'wsp'#243#322'autor'#243'w'\nend", "b");
  EXPECT_EQ(a.find("S")->text, "współautorów");
  EXPECT_EQ(a, b);
}

// Read in place, binary values are the stream's own bytes and everything else is as read with
// copies; the tree writes back to the same stream and text.
TEST(FormStreamReader, InPlaceBinaryValuesViewTheStream) {
  const Bytes stream = WriteFormStream(sampleTree());
  const FormObject copied = ReadFormStream(stream);
  const FormObject inPlace = ReadFormStreamInPlace(stream);
  EXPECT_EQ(inPlace, copied);
  const FormValue* icon = inPlace.find("Icon.Data");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->text.empty());
  // The view must lie inside the stream's bytes, from its first byte to its last.
  const auto* first = reinterpret_cast<const char*>(stream.data());
  EXPECT_GE(icon->binary().data(), first);
  EXPECT_LE(icon->binary().data() + icon->binary().size(), first + stream.size());
  EXPECT_EQ(icon->binary(), std::string_view("\x00\x01\xFF\xAB", 4));
  EXPECT_EQ(WriteFormStream(inPlace), stream);
  EXPECT_EQ(WriteFormText(inPlace), WriteFormText(copied));
  // Changing one byte of the copied icon makes the trees differ, so the comparison looks at the
  // viewed bytes and not only at their size.
  FormObject changed = copied;
  for (FormProperty& property : changed.properties) {
    if (property.name == "Icon.Data") property.value.text[1] = '\x02';
  }
  EXPECT_NE(inPlace, changed);
}

// Text to stream to tree to text again gives the same tree.
TEST(FormText, RoundTripsThroughTheStream) {
  // Parsing, writing the stream, reading it and writing text must all keep the tree unchanged.
  const FormObject parsed = ParseFormText(kSampleText, "sample.dfm");
  const FormObject read = ReadFormStream(WriteFormStream(parsed));
  EXPECT_EQ(read, parsed);
  const std::string text = WriteFormText(read);
  EXPECT_EQ(ParseFormText(text, "written.dfm"), parsed) << text;
}

TEST(FormText, WritesStringsThatReadBack) {
  // The samples are an empty string, lone and doubled quotes, CR LF, a control byte with non-ASCII
  // text and a final space, and text that looks like a #-code; each must be written in a form that
  // parses back unchanged.
  const std::string samples[] = {"", "'", "a''b", "line\r\nnext", "\xC5\x82\x01 end ", "#1"};
  for (const std::string& s : samples) {
    SCOPED_TRACE(s);
    const FormObject tree = object("A", "TX", {{"S", makeText(FormValueType::String, s)}});
    EXPECT_EQ(ParseFormText(WriteFormText(tree), "w"), tree);
  }
}

struct BrokenText {
  const char* text;
  const char* message;
};

std::string nestedText(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "object A: TX\n";
  for (int i = 0; i < depth; ++i) text += "end\n";
  return text;
}

// Lines and columns count from 1 and point at the offending token, e.g. in "object A TX" the T of
// TX is column 10.
TEST(FormText, ReportsFileLineColumnAndWhatWasExpected) {
  const std::string tooDeep = nestedText(kMaxFormDepth + 1);
  const BrokenText cases[] = {
      {"", "f.dfm(1,1): expected 'object' but found the end of the file"},
      {"objekt A: TX\nend", "f.dfm(1,1): expected 'object' but found 'objekt'"},
      {"object A TX\nend", "f.dfm(1,10): expected ':' but found 'TX'"},
      {"object A: 5\nend", "f.dfm(1,11): expected a class name but found '5'"},
      {"object A: TX\n  Left 0\nend", "f.dfm(2,8): expected '=' but found '0'"},
      {"object A: TX\n  Left =\nend", "f.dfm(3,1): expected a value but found 'end'"},
      {"object A: TX\n  Left = -x\nend", "f.dfm(2,11): expected a number after '-' but found 'x'"},
      {"object A: TX\n  Left = 9223372036854775808\nend",
       "f.dfm(2,10): expected an integer in the 64-bit range but found '9223372036854775808'"},
      {"object A: TX\n  Left = 1e\nend", "f.dfm(2,12): expected the digits of an exponent"},
      {"object A: TX\n  S = 'abc\nend",
       "f.dfm(2,11): expected a closing quote before the end of the line"},
      {"object A: TX\n  S = 'a' +\nend", "f.dfm(3,1): expected a string after '+' but found 'end'"},
      {"object A: TX\n  S = #55296\nend",
       "f.dfm(2,7): expected a character code up to 1114111 outside the surrogates"},
      {"object A: TX\n  S = #x\nend", "f.dfm(2,8): expected a character code after '#'"},
      {"object A: TX\n  S = '\xC5'\nend", "f.dfm(2,8): expected UTF-8 text in the string"},
      {"object A: TX\n  S = '\xC5\x82\xC5\x82' 5\nend",
       "f.dfm(2,12): expected a property, 'object' or 'end' but found '5'"},
      {"object A: TX\n  D = {ABC}\nend", "f.dfm(2,11): expected an even number of hex digits"},
      {"object A: TX\n  D = {A\n   G}\nend", "f.dfm(3,4): expected a hex digit or '}'"},
      {"object A: TX\n  E = [a b]\nend", "f.dfm(2,10): expected ',' or ']' but found 'b'"},
      {"object A: TX\n  E = [a,]\nend", "f.dfm(2,10): expected a set element but found ']'"},
      {"object A: TX\n  L = ('a'\nend", "f.dfm(3,1): expected a value but found 'end'"},
      {"object A: TX\n  C = <x>\nend", "f.dfm(2,8): expected 'item' or '>' but found 'x'"},
      {"object A: TX\n  V = @\nend",
       "f.dfm(2,7): expected a name, a value or a symbol but found '@'"},
      {"object A: TX\n  object B: TY\n  end\n  Left = 1\nend",
       "f.dfm(4,3): expected 'object' or 'end' (properties come before the children) but found "
       "'Left'"},
      {"object A: TX\n  Left = 1\n",
       "f.dfm(3,1): expected a property, 'object' or 'end' but found "
       "the end of the file"},
      {"object A: TX\nend\nend", "f.dfm(3,1): expected the end of the file but found 'end'"},
      {tooDeep.c_str(), "f.dfm(65,1): expected at most 64 levels of nesting but found 'object'"},
  };
  for (const BrokenText& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseFormText(c.text, "f.dfm");
      ADD_FAILURE() << "no error";
    } catch (const EParserError& e) {
      // StartsWith leaves the message free to carry more after the expected text.
      EXPECT_THAT(e.Message(), testing::StartsWith(c.message));
    }
  }
}

}  // namespace
