// The binary component stream of form descriptions ("TPF0") and its text notation.
// Pure C++, no Qt: the converter tool and the form loader share it.
//
// A stream holds one root object; an object is its class name, its object name, its
// properties (name + typed value, ended by an empty name) and its children (ended by a
// zero byte). The reader checks every length against the end of the data and bounds the
// nesting, and reports any malformed stream as EReadError.
//
// Choices of this reader:
// - A flags byte before a class name (high nibble 0xF0) is rejected as malformed: our
//   writer never writes one and the tree has no place for it.
// - Bytes after the root object are rejected as trailing garbage.
// - Objects, lists and collections together nest at most kMaxFormDepth deep.
// - All text in the tree is UTF-8. One-byte strings (String, LString) with bytes above 0x7F
//   are taken as Latin-1; UTF-8 strings must be valid UTF-8; wide strings must be valid
//   UTF-16. Names (class, object, property, identifier, set element) are kept as their bytes.
//
// Example: the object `object A: TX  Tag = 5  end` is the bytes
//   "TPF0" 02 'TX' 01 'A' 03 'Tag' 02 05 00 00
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/exceptions.h"

// A malformed binary stream: "Invalid form stream at offset 12: unknown value type 99".
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

// A malformed text description; the message carries file, line, column and what was expected:
// "Unit1.dfm(3,9): expected '=' but found ':'".
class EParserError : public Exception {
 public:
  using Exception::Exception;
};

// A tree that the binary stream cannot hold (an empty name, a name longer than 255 bytes).
class EWriteError : public Exception {
 public:
  using Exception::Exception;
};

// The value types of the stream, with their type bytes.
enum class FormValueType : std::uint8_t {
  Null = 0,
  List = 1,
  Int8 = 2,
  Int16 = 3,
  Int32 = 4,
  Extended = 5,
  String = 6,
  Ident = 7,
  False = 8,
  True = 9,
  Binary = 10,
  Set = 11,
  LString = 12,
  Nil = 13,
  Collection = 14,
  Single = 15,
  Currency = 16,
  Date = 17,
  WString = 18,
  Int64 = 19,
  Utf8String = 20,
  Double = 21,
};

// Objects, lists and collections nested deeper than this are malformed.
inline constexpr int kMaxFormDepth = 64;

struct FormProperty;

struct FormCollectionItem {
  std::optional<std::int64_t> index;
  std::vector<FormProperty> properties;
};

struct FormValue {
  FormValueType type = FormValueType::Nil;
  std::int64_t integer = 0;       // Int8, Int16, Int32, Int64; Currency as its raw scaled integer
  long double real = 0;           // Extended, Single, Double, Date
  std::string text;               // every string type (as UTF-8), Ident; Binary as raw bytes
  std::string_view bytesInPlace;  // Binary read by ReadFormStreamInPlace: the stream's own bytes
  std::vector<std::string> set;   // Set elements, in order
  std::vector<FormValue> list;    // List items
  std::vector<FormCollectionItem> items;  // Collection items

  bool isInteger() const;  // any of the integer types
  bool isString() const;   // any of the string types
  // A Binary value's bytes: the viewed stream bytes if it was read in place, else `text`.
  std::string_view binary() const { return bytesInPlace.data() != nullptr ? bytesInPlace : text; }
};

struct FormProperty {
  std::string name;  // dotted names ("Font.Name") are one name
  FormValue value;
};

struct FormObject {
  std::string className;
  std::string name;
  std::vector<FormProperty> properties;
  std::vector<FormObject> children;

  const FormValue* find(std::string_view propertyName) const;
};

// Equality as the stream sees it: the integer types are one kind compared by value, the string
// types are one kind compared by text (the writer chooses the type byte of both); reals are
// compared bit for bit. Only the fields that belong to the value's type count.
bool operator==(const FormValue& a, const FormValue& b);
bool operator==(const FormProperty& a, const FormProperty& b);
bool operator==(const FormCollectionItem& a, const FormCollectionItem& b);
bool operator==(const FormObject& a, const FormObject& b);

// Bytes to tree. Raises EReadError on a wrong signature, truncation, an unknown value type,
// an oversized length or nesting deeper than the reader allows.
FormObject ReadFormStream(std::span<const std::uint8_t> data);

// As ReadFormStream, but Binary values view `data` (FormValue::bytesInPlace) instead of holding a
// copy: large payloads such as icons are not duplicated. `data` must outlive the tree.
FormObject ReadFormStreamInPlace(std::span<const std::uint8_t> data);

// Tree to bytes, starting with "TPF0". Integers are written in the smallest of Int8, Int16
// and Int32 that holds them (Int64 beyond); strings with non-ASCII characters as UTF-8
// strings, other strings as String (up to 255 bytes) or LString. Raises EWriteError for a
// tree the stream cannot hold.
std::vector<std::uint8_t> WriteFormStream(const FormObject& root);

// Text notation to tree (`object Form1: TForm1` ... `end`). Raises EParserError with
// "<fileName>(<line>,<column>): <what was expected>".
FormObject ParseFormText(std::string_view text, std::string_view fileName);

// Tree to text notation, in the layout that ParseFormText reads.
std::string WriteFormText(const FormObject& root);
