/*
 * Reads and writes the binary form stream. It is a TPF0 signature followed by one root object;
 * each object is a class name, an object name, a zero-terminated property list and zero-terminated
 * children. Reader walks a byte span with a single position and throws EReadError, giving the
 * offset, on truncated, malformed or over-nested input; it also requires the root to end exactly
 * at the end of the data. Writer emits the same layout, picking the narrowest integer and string
 * encoding, and throws EWriteError for anything it cannot encode. Equality compares integers and
 * strings by kind rather than exact type, so a tree written and read back compares equal even
 * though the encodings may have changed.
 */
#include "formstream/form_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "formstream/form_unicode.h"
#include "rtl/extended.h"
#include "rtl/utf8.h"

namespace {

constexpr std::uint8_t kSignature[4] = {'T', 'P', 'F', '0'};
// Only the first 10 bytes of a long double are copied or compared. Any further bytes the type
// occupies are never read from or written to the stream.
constexpr std::size_t kExtendedBytes = 10;

// Groups value types that are written and compared by value alone, whatever width or encoding they
// arrived in.
enum class Kind { Integer, String, Other };

Kind kindOf(FormValueType type) {
  switch (type) {
    case FormValueType::Int8:
    case FormValueType::Int16:
    case FormValueType::Int32:
    case FormValueType::Int64:
      return Kind::Integer;
    case FormValueType::String:
    case FormValueType::LString:
    case FormValueType::WString:
    case FormValueType::Utf8String:
      return Kind::String;
    default:
      return Kind::Other;
  }
}

// Bytes of an integer type's data, 0 for the other types.
std::size_t integerSize(FormValueType type) {
  switch (type) {
    case FormValueType::Int8:
      return 1;
    case FormValueType::Int16:
      return 2;
    case FormValueType::Int32:
      return 4;
    case FormValueType::Int64:
      return 8;
    default:
      return 0;
  }
}

// Compares stored bytes, not numeric values. So a NaN equals a NaN with the same bits, while +0
// and -0 differ.
bool sameBits(long double a, long double b) {
  unsigned char x[sizeof(long double)] = {};
  unsigned char y[sizeof(long double)] = {};
  std::memcpy(x, &a, kExtendedBytes);
  std::memcpy(y, &b, kExtendedBytes);
  return std::memcmp(x, y, kExtendedBytes) == 0;
}

class Reader {
 public:
  // With binaryInPlace set, Binary values become views into data instead of copies, so data must
  // outlive the tree read from it.
  Reader(std::span<const std::uint8_t> data, bool binaryInPlace)
      : data_(data), binaryInPlace_(binaryInPlace) {}

  FormObject readRoot() {
    // A short input is first checked against the signature's prefix. "TP" is therefore reported as
    // a truncated signature, but "XP" as a wrong signature at offset 0.
    const std::size_t n = std::min(data_.size(), sizeof kSignature);
    if (!std::equal(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(n), kSignature)) {
      fail(0, "wrong signature (expected \"TPF0\")");
    }
    if (n < sizeof kSignature) fail(n, "truncated signature");
    pos_ = sizeof kSignature;
    FormObject root = readObject();
    // The root must use up the whole input; for example, one extra zero byte is reported as 1
    // trailing byte.
    if (pos_ != data_.size()) {
      fail(pos_, std::to_string(data_.size() - pos_) + " trailing bytes after the root object");
    }
    return root;
  }

 private:
  [[noreturn]] static void fail(std::size_t at, const std::string& what) {
    throw EReadError("Invalid form stream at offset " + std::to_string(at) + ": " + what);
  }

  std::size_t left() const { return data_.size() - pos_; }

  // Every read goes through need before it touches data_, so pos_ never moves past the end of the
  // input.
  void need(std::size_t n) const {
    if (left() < n) {
      fail(pos_, "truncated (" + std::to_string(n) + " bytes needed, " + std::to_string(left()) +
                     " left)");
    }
  }

  std::uint8_t peek() const {
    need(1);
    return data_[pos_];
  }

  std::uint8_t byte() {
    need(1);
    return data_[pos_++];
  }

  // For example, bytes 34 12 read with bytes 2 give 0x1234.
  std::uint64_t littleEndian(std::size_t bytes) {
    need(bytes);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < bytes; ++i) v |= std::uint64_t{data_[pos_ + i]} << (8 * i);
    pos_ += bytes;
    return v;
  }

  // Sign extension by flipping and subtracting the top bit. One byte 0xFF gives (0x7F - 0x80) =
  // -1, while 0x7F stays 127.
  std::int64_t signedInteger(std::size_t bytes) {
    const std::uint64_t v = littleEndian(bytes);
    const unsigned bits = static_cast<unsigned>(8 * bytes);
    if (bits == 64) return static_cast<std::int64_t>(v);
    const std::uint64_t sign = std::uint64_t{1} << (bits - 1);
    return static_cast<std::int64_t>((v ^ sign) - sign);
  }

  std::string bytes(std::size_t n) {
    need(n);
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    return s;
  }

  std::string shortString() { return bytes(byte()); }

  // An int32 length, checked against the bytes left before anything is allocated.
  std::size_t length(std::size_t unitSize) {
    const std::size_t at = pos_;
    const std::int64_t n = signedInteger(4);
    if (n < 0) fail(at, "negative length " + std::to_string(n));
    // The product is taken in 64 bits, so a wide string of up to 2^31 - 1 units cannot wrap. A
    // length of 5 with unitSize 2 needs 10 bytes.
    const auto size = static_cast<std::uint64_t>(n) * unitSize;
    if (size > left()) {
      fail(at, "length " + std::to_string(n) + " exceeds the " + std::to_string(left()) +
                   " bytes left");
    }
    return static_cast<std::size_t>(size);
  }

  // Objects, lists and collections share one depth counter, which bounds the recursion however the
  // three are nested.
  void enter(std::size_t at) {
    if (++depth_ > kMaxFormDepth) {
      fail(at, "nesting deeper than " + std::to_string(kMaxFormDepth) + " levels");
    }
  }
  void leave() { --depth_; }

  FormObject readObject() {
    const std::size_t at = pos_;
    enter(at);
    // A first byte with its high nibble set is taken as a flags prefix and refused, rather than
    // read as the length of a class name.
    if ((peek() & 0xF0) == 0xF0) fail(at, "flags byte before a class name is not supported");
    FormObject object;
    object.className = shortString();
    if (object.className.empty()) fail(at, "empty class name");
    object.name = shortString();
    object.properties = readProperties();
    while (peek() != 0) object.children.push_back(readObject());
    ++pos_;
    leave();
    return object;
  }

  std::vector<FormProperty> readProperties() {
    std::vector<FormProperty> properties;
    for (;;) {
      std::string name = shortString();
      // The zero length byte of an empty name is the end-of-list marker, which is why the writer
      // refuses empty property names.
      if (name.empty()) return properties;
      properties.push_back({std::move(name), readValue()});
    }
  }

  // Each byte becomes the code point of the same value. For example, 0xE9 becomes the two UTF-8
  // bytes C3 A9, while ASCII bytes stay unchanged.
  static std::string latin1ToUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) appendUtf8(out, static_cast<unsigned char>(c));
    return out;
  }

  // A surrogate pair counts as two units. For example, D83D DE00 gives 0x10000 + (0x3D << 10) +
  // 0x200 = 0x1F600. A high surrogate in the last unit sees low 0 and is refused.
  std::string utf16ToUtf8(std::size_t units) {
    std::string out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
      const std::size_t at = pos_;
      std::uint32_t code = static_cast<std::uint32_t>(littleEndian(2));
      if (code >= 0xDC00 && code <= 0xDFFF) fail(at, "unpaired low surrogate in a wide string");
      if (code >= 0xD800 && code <= 0xDBFF) {
        const auto low = static_cast<std::uint32_t>(++i < units ? littleEndian(2) : 0);
        if (low < 0xDC00 || low > 0xDFFF) fail(at, "unpaired high surrogate in a wide string");
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      }
      appendUtf8(out, code);
    }
    return out;
  }

  FormValue readValue() {
    const std::size_t at = pos_;
    const std::uint8_t typeByte = byte();
    FormValue v;
    v.type = static_cast<FormValueType>(typeByte);
    switch (v.type) {
      // A zero type byte only ends a list, so it is refused as a value. fail never returns, so
      // there is no fall-through.
      case FormValueType::Null:
        fail(at, "end-of-list marker where a value was expected");
      case FormValueType::List:
        enter(at);
        while (peek() != 0) v.list.push_back(readValue());
        ++pos_;
        leave();
        break;
      case FormValueType::Int8:
      case FormValueType::Int16:
      case FormValueType::Int32:
      case FormValueType::Int64:
        v.integer = signedInteger(integerSize(v.type));
        break;
      // Currency keeps its 8 raw bytes as a signed integer, with no scaling.
      case FormValueType::Currency:
        v.integer = signedInteger(8);
        break;
      case FormValueType::Extended: {
        need(kExtendedBytes);
        std::memcpy(&v.real, data_.data() + pos_, kExtendedBytes);
        pos_ += kExtendedBytes;
        break;
      }
      // The float widens exactly, so the writer's narrowing back to float restores the same bits.
      case FormValueType::Single: {
        const auto bits = static_cast<std::uint32_t>(littleEndian(4));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        v.real = f;
        break;
      }
      case FormValueType::Double:
      case FormValueType::Date: {
        const std::uint64_t bits = littleEndian(8);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        v.real = d;
        break;
      }
      case FormValueType::String:
        v.text = latin1ToUtf8(shortString());
        break;
      case FormValueType::LString:
        v.text = latin1ToUtf8(bytes(length(1)));
        break;
      case FormValueType::Utf8String: {
        const std::size_t n = length(1);
        const std::size_t start = pos_;
        v.text = bytes(n);
        // The offset reported is the position of the first invalid byte within the whole stream,
        // not within the string.
        const std::size_t bad = form_unicode::findInvalidUtf8(v.text);
        if (bad != std::string::npos) fail(start + bad, "invalid UTF-8 in a UTF-8 string");
        break;
      }
      case FormValueType::WString:
        // length returns bytes, so it is halved back into 16-bit units; a declared 5 units checks
        // 10 bytes and converts 5.
        v.text = utf16ToUtf8(length(2) / 2);
        break;
      case FormValueType::Ident:
        v.text = shortString();
        break;
      case FormValueType::Binary: {
        const std::size_t n = length(1);
        if (binaryInPlace_) {
          need(n);
          v.bytesInPlace = {reinterpret_cast<const char*>(data_.data() + pos_), n};
          pos_ += n;
        } else {
          v.text = bytes(n);
        }
        break;
      }
      case FormValueType::Set:
        // Set elements run until an empty name, the same terminator convention as property lists.
        for (std::string element = shortString(); !element.empty(); element = shortString()) {
          v.set.push_back(std::move(element));
        }
        break;
      case FormValueType::Collection:
        enter(at);
        readItems(v.items);
        leave();
        break;
      case FormValueType::False:
      case FormValueType::True:
      case FormValueType::Nil:
        break;
      default:
        fail(at, "unknown value type " + std::to_string(typeByte));
    }
    return v;
  }

  // Each item may start with an integer index of any width, which must be followed by the List
  // marker and a property list. A zero byte ends the collection.
  void readItems(std::vector<FormCollectionItem>& items) {
    for (;;) {
      const std::size_t at = pos_;
      std::uint8_t type = byte();
      if (type == 0) return;
      FormCollectionItem item;
      if (const std::size_t size = integerSize(static_cast<FormValueType>(type)); size != 0) {
        item.index = signedInteger(size);
        type = byte();
      }
      if (type != static_cast<std::uint8_t>(FormValueType::List)) {
        fail(at, "collection item expected, found value type " + std::to_string(type));
      }
      item.properties = readProperties();
      items.push_back(std::move(item));
    }
  }

  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  bool binaryInPlace_;
  int depth_ = 0;
};

class Writer {
 public:
  std::vector<std::uint8_t> write(const FormObject& root) {
    // assign also clears anything left from an earlier write.
    out_.assign(std::begin(kSignature), std::end(kSignature));
    writeObject(root);
    return std::move(out_);
  }

 private:
  [[noreturn]] static void fail(const std::string& what) {
    throw EWriteError("Cannot write the form stream: " + what);
  }

  void byte(std::uint8_t b) { out_.push_back(b); }
  void type(FormValueType t) { byte(static_cast<std::uint8_t>(t)); }

  void littleEndian(std::uint64_t v, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }

  void raw(std::string_view s) { out_.insert(out_.end(), s.begin(), s.end()); }

  void shortString(std::string_view s, const char* what) {
    if (s.size() > 255) fail(std::string(what) + " longer than 255 bytes");
    byte(static_cast<std::uint8_t>(s.size()));
    raw(s);
  }

  // Empty names are refused because the reader takes an empty short string as a terminator.
  void name(std::string_view s, const char* what) {
    if (s.empty()) fail(std::string("empty ") + what);
    shortString(s, what);
  }

  void length(std::size_t n) {
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      fail("data longer than 2^31 - 1 bytes");
    }
    littleEndian(n, 4);
  }

  void enter() {
    if (++depth_ > kMaxFormDepth) fail("nesting deeper than " + std::to_string(kMaxFormDepth));
  }
  void leave() { --depth_; }

  // Uses the narrowest type that holds the value. For example, 100 goes out as Int8 64, while 200
  // needs Int16, written as C8 00.
  void integer(std::int64_t v) {
    if (v >= INT8_MIN && v <= INT8_MAX) {
      type(FormValueType::Int8);
      littleEndian(static_cast<std::uint64_t>(v), 1);
    } else if (v >= INT16_MIN && v <= INT16_MAX) {
      type(FormValueType::Int16);
      littleEndian(static_cast<std::uint64_t>(v), 2);
    } else if (v >= INT32_MIN && v <= INT32_MAX) {
      type(FormValueType::Int32);
      littleEndian(static_cast<std::uint64_t>(v), 4);
    } else {
      type(FormValueType::Int64);
      littleEndian(static_cast<std::uint64_t>(v), 8);
    }
  }

  // Non-ASCII text goes out as UTF-8. ASCII text uses String or LString, which the reader maps
  // from Latin-1, and that mapping leaves ASCII unchanged, so the text reads back the same.
  void string(std::string_view s) {
    if (!form_unicode::isAscii(s)) {
      type(FormValueType::Utf8String);
      length(s.size());
      raw(s);
    } else if (s.size() <= 255) {
      type(FormValueType::String);
      shortString(s, "string");
    } else {
      type(FormValueType::LString);
      length(s.size());
      raw(s);
    }
  }

  void writeObject(const FormObject& object) {
    enter();
    name(object.className, "class name");
    // The object name may be empty; only the class name and property names must be non-empty.
    shortString(object.name, "object name");
    writeProperties(object.properties);
    for (const FormObject& child : object.children) writeObject(child);
    byte(0);
    leave();
  }

  void writeProperties(const std::vector<FormProperty>& properties) {
    for (const FormProperty& p : properties) {
      name(p.name, "property name");
      writeValue(p.value);
    }
    byte(0);
  }

  void writeValue(const FormValue& v) {
    // Integer and string values are re-encoded from their value, so their original type byte is
    // not preserved.
    switch (kindOf(v.type)) {
      case Kind::Integer:
        integer(v.integer);
        return;
      case Kind::String:
        string(v.text);
        return;
      case Kind::Other:
        break;
    }
    switch (v.type) {
      case FormValueType::List:
        enter();
        type(v.type);
        for (const FormValue& item : v.list) writeValue(item);
        byte(0);
        leave();
        break;
      case FormValueType::Extended: {
        type(v.type);
        unsigned char bytes[sizeof(long double)];
        std::memcpy(bytes, &v.real, sizeof bytes);
        out_.insert(out_.end(), bytes, bytes + kExtendedBytes);
        break;
      }
      case FormValueType::Single: {
        type(v.type);
        const auto f = static_cast<float>(v.real);
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        littleEndian(bits, 4);
        break;
      }
      case FormValueType::Double:
      case FormValueType::Date: {
        type(v.type);
        const auto d = static_cast<double>(v.real);
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        littleEndian(bits, 8);
        break;
      }
      case FormValueType::Currency:
        type(v.type);
        littleEndian(static_cast<std::uint64_t>(v.integer), 8);
        break;
      case FormValueType::Ident:
        type(v.type);
        shortString(v.text, "identifier");
        break;
      case FormValueType::Binary:
        type(v.type);
        length(v.binary().size());
        raw(v.binary());
        break;
      case FormValueType::Set:
        type(v.type);
        for (const std::string& element : v.set) name(element, "set element");
        byte(0);
        break;
      case FormValueType::Collection:
        enter();
        type(v.type);
        for (const FormCollectionItem& item : v.items) {
          // An index is written at its narrowest width, and the reader accepts any of the four
          // integer widths.
          if (item.index) integer(*item.index);
          type(FormValueType::List);
          writeProperties(item.properties);
        }
        byte(0);
        leave();
        break;
      case FormValueType::False:
      case FormValueType::True:
      case FormValueType::Nil:
        type(v.type);
        break;
      // Null and unknown type bytes have no encoding and are refused.
      default:
        fail("value type " + std::to_string(static_cast<int>(v.type)) + " is not a value");
    }
  }

  std::vector<std::uint8_t> out_;
  int depth_ = 0;
};

}  // namespace

bool FormValue::isInteger() const {
  return kindOf(type) == Kind::Integer;
}

bool FormValue::isString() const {
  return kindOf(type) == Kind::String;
}

// A linear search from the front, so with duplicate names the first one wins. Returns null when no
// property has that name.
const FormValue* FormObject::find(std::string_view propertyName) const {
  for (const FormProperty& p : properties) {
    if (p.name == propertyName) return &p.value;
  }
  return nullptr;
}

bool operator==(const FormValue& a, const FormValue& b) {
  const Kind kind = kindOf(a.type);
  if (kind != kindOf(b.type)) return false;
  if (kind == Kind::Integer) return a.integer == b.integer;
  if (kind == Kind::String) return a.text == b.text;
  // Beyond integers and strings, values compare equal only if their exact types match.
  if (a.type != b.type) return false;
  switch (a.type) {
    case FormValueType::Extended:
    case FormValueType::Single:
    case FormValueType::Double:
    case FormValueType::Date:
      return sameBits(a.real, b.real);
    case FormValueType::Currency:
      return a.integer == b.integer;
    case FormValueType::Ident:
      return a.text == b.text;
    case FormValueType::Binary:
      return a.binary() == b.binary();
    case FormValueType::Set:
      return a.set == b.set;
    case FormValueType::List:
      return a.list == b.list;
    case FormValueType::Collection:
      return a.items == b.items;
    default:
      // True, False and Nil carry no data, so matching types are enough.
      return true;
  }
}

bool operator==(const FormProperty& a, const FormProperty& b) {
  return a.name == b.name && a.value == b.value;
}

// The optional index must match as well, so an item without an index differs from one with index
// 0.
bool operator==(const FormCollectionItem& a, const FormCollectionItem& b) {
  return a.index == b.index && a.properties == b.properties;
}

bool operator==(const FormObject& a, const FormObject& b) {
  return a.className == b.className && a.name == b.name && a.properties == b.properties &&
         a.children == b.children;
}

FormObject ReadFormStream(std::span<const std::uint8_t> data) {
  return Reader(data, false).readRoot();
}

// Binary values in the result point into data and remain valid only as long as it does.
FormObject ReadFormStreamInPlace(std::span<const std::uint8_t> data) {
  return Reader(data, true).readRoot();
}

std::vector<std::uint8_t> WriteFormStream(const FormObject& root) {
  return Writer().write(root);
}
