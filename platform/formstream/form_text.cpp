// The text notation of form descriptions: the parser and the writer.
//
//   object Form1: TForm1
//     Caption = 'Wartomierz'          strings: 'it''s', #322, 'ab'#322'c', 'a' + 'b'
//     Font.Height = -11               integers; 1.5 and 1e3 are Extended reals
//     BorderIcons = [biSystemMenu]    sets; identifiers; True, False, nil
//     Icon.Data = {0001FF}            binary as hex digits, spread over lines
//     Items = ('a' 'b')               lists
//     Columns = <item [2] Width = 5 end>   collections, with an optional index
//     object Label1: TLabel ... end   children after the properties
//   end
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "formstream/form_stream.h"
#include "formstream/form_unicode.h"
#include "rtl/utf8.h"

namespace {

// Converts the text notation into a FormObject tree and back. Parser reads one token ahead:
// advance() skips blanks, lexes the next Token into token_ and records its line and column for
// messages, while the grammar methods inspect token_ and call advance() to consume it. parseObject
// and parseValue recurse, and enter/leave bound that recursion by kMaxFormDepth. Any syntax error
// throws EParserError at once. TextWriter appends to a single string with two spaces per level and
// hands it back through write(), laying out the tree in the order and shape that Parser accepts.
enum class Tok { End, Name, Integer, Real, String, Binary, Symbol };

// text holds the spelling of names, digits and symbols, and value holds the decoded content of
// strings and binary data. line and column mark the token's first character, after the blanks
// before it.
struct Token {
  Tok kind = Tok::End;
  std::string text;   // the name, the digits, the symbol
  std::string value;  // decoded string or binary bytes
  int line = 1;
  int column = 1;
};

// Only ASCII letters count, so a non-ASCII byte outside a string reaches the error branch of
// advance().
bool isNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
// Because '.' is a name character, "Font.Name" lexes as a single Name token.
bool isNamePart(char c) {
  return isNameStart(c) || isDigit(c) || c == '.';
}

// The result -1 marks a non-hex character, and lexBinary rejects it. The '\0' returned at the end
// of the text also gives -1.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Case-insensitive for ASCII only, and words of different lengths never match, so "END" matches
// "end" but "ends" does not.
bool sameWord(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

class Parser {
 public:
  // Reading the first token here means a lexing error can already throw from the constructor.
  Parser(std::string_view text, std::string_view fileName) : text_(text), fileName_(fileName) {
    advance();
  }

  // The file must hold exactly one object, and nothing may follow its 'end'.
  FormObject parseFile() {
    if (!isWord("object")) fail(token_, "expected 'object'");
    FormObject root = parseObject();
    if (token_.kind != Tok::End) fail(token_, "expected the end of the file");
    return root;
  }

 private:
  // --- Lexer ---

  [[noreturn]] void failAt(int line, int column, const std::string& what) const {
    throw EParserError(std::string(fileName_) + "(" + std::to_string(line) + "," +
                       std::to_string(column) + "): " + what);
  }

  [[noreturn]] void fail(const Token& at, const std::string& expected) const {
    failAt(at.line, at.column, expected + " but found " + describe(at));
  }

  // Strings and binary data are named by kind rather than by content, so a long payload never
  // lands in an error message.
  static std::string describe(const Token& t) {
    switch (t.kind) {
      case Tok::End:
        return "the end of the file";
      case Tok::String:
        return "a string";
      case Tok::Binary:
        return "binary data";
      default:
        return "'" + t.text + "'";
    }
  }

  bool atEnd() const { return pos_ >= text_.size(); }
  // At the end of the text current() gives '\0', which matches no expected character, so lookahead
  // checks need no separate bounds test.
  char current() const { return atEnd() ? '\0' : text_[pos_]; }

  // Moves one byte on; columns count characters, so UTF-8 continuation bytes take none.
  void step() {
    if (text_[pos_] == '\n') {
      ++line_;
      column_ = 1;
    } else if ((static_cast<unsigned char>(text_[pos_]) & 0xC0) != 0x80) {
      ++column_;
    }
    ++pos_;
  }

  void skipBlanks() {
    while (!atEnd() &&
           (current() == ' ' || current() == '\t' || current() == '\r' || current() == '\n')) {
      step();
    }
  }

  // The first character decides the kind of token. A number never starts with '-', so '-' always
  // becomes a Symbol and parseValue applies the sign.
  void advance() {
    skipBlanks();
    Token t;
    t.line = line_;
    t.column = column_;
    if (atEnd()) {
      t.kind = Tok::End;
    } else if (isNameStart(current())) {
      t.kind = Tok::Name;
      while (!atEnd() && isNamePart(current())) {
        t.text += current();
        step();
      }
    } else if (isDigit(current())) {
      lexNumber(t);
    } else if (current() == '\'' || current() == '#') {
      t.kind = Tok::String;
      lexString(t);
    } else if (current() == '{') {
      t.kind = Tok::Binary;
      lexBinary(t);
    } else if (std::string_view("=:,[]()<>+-").find(current()) != std::string_view::npos) {
      t.kind = Tok::Symbol;
      t.text = current();
      step();
    } else {
      // Taking at least one byte lets an invalid UTF-8 lead byte still appear in the message.
      const std::size_t length =
          std::max<std::size_t>(1, form_unicode::utf8SequenceLength(text_.substr(pos_)));
      failAt(line_, column_,
             "expected a name, a value or a symbol but found '" +
                 std::string(text_.substr(pos_, length)) + "'");
    }
    token_ = std::move(t);
  }

  void digits(Token& t) {
    while (!atEnd() && isDigit(current())) {
      t.text += current();
      step();
    }
  }

  // The token text holds only digits, '.', 'e' and an exponent sign, so "1E+3" becomes Real "1e+3"
  // and from_chars later reads it.
  void lexNumber(Token& t) {
    t.kind = Tok::Integer;
    digits(t);
    // The '.' counts as a decimal point only when a digit follows it. "1." therefore lexes as
    // Integer 1, and the lone '.' then fails in advance().
    if (current() == '.' && pos_ + 1 < text_.size() && isDigit(text_[pos_ + 1])) {
      t.kind = Tok::Real;
      t.text += '.';
      step();
      digits(t);
    }
    if (current() == 'e' || current() == 'E') {
      t.kind = Tok::Real;
      t.text += 'e';
      step();
      if (current() == '+' || current() == '-') {
        t.text += current();
        step();
      }
      // An exponent without digits, as in "1e" or "2e+", fails here.
      if (!isDigit(current())) failAt(line_, column_, "expected the digits of an exponent");
      digits(t);
    }
  }

  // Quoted parts and #NNN character codes, written without blanks between them.
  void lexString(Token& t) {
    for (;;) {
      if (current() == '\'') {
        step();
        for (;;) {
          if (atEnd() || current() == '\n' || current() == '\r') {
            failAt(line_, column_, "expected a closing quote before the end of the line");
          }
          if (current() == '\'') {
            step();
            // A second quote directly after a quote is an escaped quote. The loop does not break,
            // and the code below appends that second quote as text.
            if (current() != '\'') break;
          }
          // A length of 0 marks bytes that are not valid UTF-8, and such bytes are rejected rather
          // than copied.
          const std::size_t length = form_unicode::utf8SequenceLength(text_.substr(pos_));
          if (length == 0) failAt(line_, column_, "expected UTF-8 text in the string");
          t.value.append(text_.substr(pos_, length));
          for (std::size_t i = 0; i < length; ++i) step();
        }
      } else if (current() == '#') {
        const int line = line_;
        const int column = column_;
        step();
        if (!isDigit(current())) failAt(line_, column_, "expected a character code after '#'");
        std::uint32_t code = 0;
        while (!atEnd() && isDigit(current())) {
          // Clamping at 0x110000 keeps long digit runs such as #99999999999 from overflowing while
          // still failing the range check below.
          code = std::min<std::uint32_t>(code * 10 + static_cast<std::uint32_t>(current() - '0'),
                                         0x110000);
          step();
        }
        // The error is reported at the '#', using the saved position.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
          failAt(line, column,
                 "expected a character code up to 1114111 outside the surrogates 55296..57343");
        }
        appendUtf8(t.value, code);
      } else {
        return;
      }
    }
  }

  // Blanks and line breaks are skipped before every digit, even inside a byte, so {00 01\n FF}
  // gives 00 01 FF, and so does {0 001FF}. {} gives no bytes.
  void lexBinary(Token& t) {
    step();
    int high = -1;
    for (;;) {
      skipBlanks();
      if (current() == '}') {
        // A leftover high nibble means an odd digit count, such as {ABC}.
        if (high >= 0) failAt(line_, column_, "expected an even number of hex digits");
        step();
        return;
      }
      const int digit = hexValue(current());
      if (digit < 0) failAt(line_, column_, "expected a hex digit or '}'");
      if (high < 0) {
        high = digit;
      } else {
        t.value += static_cast<char>(high * 16 + digit);
        high = -1;
      }
      step();
    }
  }

  // --- Grammar ---

  bool isWord(std::string_view word) const {
    return token_.kind == Tok::Name && sameWord(token_.text, word);
  }
  bool isSymbol(char c) const {
    return token_.kind == Tok::Symbol && token_.text.size() == 1 && token_.text[0] == c;
  }

  void expectSymbol(char c) {
    if (!isSymbol(c)) fail(token_, std::string("expected '") + c + "'");
    advance();
  }

  // The 255 limit matches the binary stream's one-byte name lengths.
  std::string expectName(const char* what) {
    if (token_.kind != Tok::Name) fail(token_, std::string("expected ") + what);
    if (token_.text.size() > 255)
      fail(token_, std::string("expected ") + what + " of at most 255 characters");
    std::string name = token_.text;
    advance();
    return name;
  }

  // Depth is counted before parsing the nested part, so the 65th level fails. Nothing calls
  // leave() after a throw, because the parser is not used again.
  void enter() {
    if (++depth_ > kMaxFormDepth) {
      fail(token_, "expected at most " + std::to_string(kMaxFormDepth) + " levels of nesting");
    }
  }
  void leave() { --depth_; }

  // Called with token_ on 'object'. The text gives the object name before the class name. After
  // the first child, any property is rejected.
  FormObject parseObject() {
    enter();
    advance();  // 'object'
    FormObject object;
    object.name = expectName("an object name");
    expectSymbol(':');
    object.className = expectName("a class name");
    for (;;) {
      if (isWord("end")) break;
      if (isWord("object")) {
        object.children.push_back(parseObject());
      } else if (!object.children.empty()) {
        fail(token_, "expected 'object' or 'end' (properties come before the children)");
      } else if (token_.kind == Tok::Name) {
        object.properties.push_back(parseProperty());
      } else {
        fail(token_, "expected a property, 'object' or 'end'");
      }
    }
    advance();  // 'end'
    leave();
    return object;
  }

  FormProperty parseProperty() {
    FormProperty p;
    p.name = expectName("a property name");
    expectSymbol('=');
    p.value = parseValue();
    return p;
  }

  // The magnitude is parsed without sign, and a negative number's limit is one higher.
  // "-9223372036854775808" gives 2^63 ≤ limit, and 0 - 2^63 then casts to the smallest int64.
  // Digits too long for from_chars report result_out_of_range and fail.
  std::int64_t parseInteger(bool negative) {
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(token_.text.data(), token_.text.data() + token_.text.size(), magnitude);
    const std::uint64_t limit =
        std::uint64_t{std::numeric_limits<std::int64_t>::max()} + (negative ? 1 : 0);
    if (error != std::errc() || magnitude > limit) {
      fail(token_, "expected an integer in the 64-bit range");
    }
    advance();
    return negative ? static_cast<std::int64_t>(0 - magnitude)
                    : static_cast<std::int64_t>(magnitude);
  }

  // from_chars signals overflow as an error, and the isfinite check also keeps out any infinity.
  long double parseReal(bool negative) {
    long double value = 0;
    const auto [end, error] =
        std::from_chars(token_.text.data(), token_.text.data() + token_.text.size(), value);
    if (error != std::errc() || !std::isfinite(value)) {
      fail(token_, "expected a real number in the range of Extended");
    }
    advance();
    return negative ? -value : value;
  }

  // Every integer is stored as Int64 and every string as String. Per the header's equality, these
  // compare equal to the narrower types read from the binary stream.
  FormValue parseValue() {
    FormValue v;
    // The '-' is a separate token, so "- 5" is also accepted. A sign is accepted only before a
    // number.
    if (isSymbol('-')) {
      advance();
      if (token_.kind == Tok::Integer) {
        v.type = FormValueType::Int64;
        v.integer = parseInteger(true);
      } else if (token_.kind == Tok::Real) {
        v.type = FormValueType::Extended;
        v.real = parseReal(true);
      } else {
        fail(token_, "expected a number after '-'");
      }
    } else if (token_.kind == Tok::Integer) {
      v.type = FormValueType::Int64;
      v.integer = parseInteger(false);
    } else if (token_.kind == Tok::Real) {
      v.type = FormValueType::Extended;
      v.real = parseReal(false);
    } else if (token_.kind == Tok::String) {
      v.type = FormValueType::String;
      v.text = token_.value;
      advance();
      // 'a' + 'b' joins its parts into one String value.
      while (isSymbol('+')) {
        advance();
        if (token_.kind != Tok::String) fail(token_, "expected a string after '+'");
        v.text += token_.value;
        advance();
      }
    } else if (token_.kind == Tok::Binary) {
      v.type = FormValueType::Binary;
      v.text = token_.value;
      advance();
    } else if (token_.kind == Tok::Name) {
      if (isWord("true")) {
        v.type = FormValueType::True;
      } else if (isWord("false")) {
        v.type = FormValueType::False;
      } else if (isWord("nil")) {
        v.type = FormValueType::Nil;
      } else if (isWord("object") || isWord("end")) {
        fail(token_, "expected a value");
      } else {
        // This returns early because expectName has already advanced past the identifier.
        v.type = FormValueType::Ident;
        v.text = expectName("an identifier");
        return v;
      }
      advance();
    } else if (isSymbol('[')) {
      v.type = FormValueType::Set;
      advance();
      if (!isSymbol(']')) {
        v.set.push_back(expectName("a set element"));
        while (isSymbol(',')) {
          advance();
          v.set.push_back(expectName("a set element"));
        }
      }
      if (!isSymbol(']')) fail(token_, "expected ',' or ']'");
      advance();
    } else if (isSymbol('(')) {
      enter();
      v.type = FormValueType::List;
      advance();
      // Items are separated only by blanks. The End check gives a clearer message than parseValue
      // would.
      while (!isSymbol(')')) {
        if (token_.kind == Tok::End) fail(token_, "expected a value or ')'");
        v.list.push_back(parseValue());
      }
      advance();
      leave();
    } else if (isSymbol('<')) {
      enter();
      v.type = FormValueType::Collection;
      advance();
      // At the end of the file, isWord("item") is false, so an unclosed '<' fails rather than
      // looping.
      while (!isSymbol('>')) {
        if (!isWord("item")) fail(token_, "expected 'item' or '>'");
        advance();
        FormCollectionItem item;
        // The optional index accepts a negative number, such as item [-1].
        if (isSymbol('[')) {
          advance();
          const bool negative = isSymbol('-');
          if (negative) advance();
          if (token_.kind != Tok::Integer) fail(token_, "expected an item index");
          item.index = parseInteger(negative);
          expectSymbol(']');
        }
        while (!isWord("end")) {
          if (token_.kind != Tok::Name) fail(token_, "expected a property or 'end'");
          item.properties.push_back(parseProperty());
        }
        advance();
        v.items.push_back(std::move(item));
      }
      advance();
      leave();
    } else {
      fail(token_, "expected a value");
    }
    return v;
  }

  // Both views point into the caller's strings, which must outlive the parser.
  std::string_view text_;
  std::string_view fileName_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
  int depth_ = 0;
  Token token_;
};

class TextWriter {
 public:
  std::string write(const FormObject& root) {
    writeObject(root, 0);
    // Moving out_ away leaves each TextWriter good for only one tree.
    return std::move(out_);
  }

 private:
  void indent(int level) { out_.append(static_cast<std::size_t>(2 * level), ' '); }

  // The properties come first and then the children, the order that parseObject requires.
  void writeObject(const FormObject& object, int level) {
    indent(level);
    out_ += "object " + object.name + ": " + object.className + "\n";
    writeProperties(object.properties, level + 1);
    for (const FormObject& child : object.children) writeObject(child, level + 1);
    indent(level);
    out_ += "end\n";
  }

  // A value's nested lines, binary data or items are indented relative to the level of its
  // property.
  void writeProperties(const std::vector<FormProperty>& properties, int level) {
    for (const FormProperty& p : properties) {
      indent(level);
      out_ += p.name + " = ";
      writeValue(p.value, level);
      out_ += '\n';
    }
  }

  // Printable ASCII in quotes, control characters as #NN, other text as UTF-8.
  void writeString(std::string_view s) {
    // An empty string would otherwise produce no characters at all.
    if (s.empty()) {
      out_ += "''";
      return;
    }
    bool quoted = false;
    for (char c : s) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u == 0x7F) {
        if (quoted) out_ += '\'';
        quoted = false;
        out_ += '#' + std::to_string(u);
        continue;
      }
      if (!quoted) out_ += '\'';
      quoted = true;
      out_ += c;
      if (c == '\'') out_ += '\'';
    }
    if (quoted) out_ += '\'';
  }

  // to_chars gives the shortest text that reads back to the same value. Adding ".0" makes 5 come
  // out as "5.0", so the parser reads a Real rather than an Integer, while "1e+20" already has
  // 'e'.
  void writeReal(long double value) {
    if (!std::isfinite(value)) throw EWriteError("Cannot write a real that is not finite as text");
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string digits(buffer, end);
    if (digits.find_first_of(".e") == std::string::npos) digits += ".0";
    out_ += digits;
  }

  void writeValue(const FormValue& v, int level) {
    if (v.isInteger()) {
      out_ += std::to_string(v.integer);
      return;
    }
    if (v.isString()) {
      writeString(v.text);
      return;
    }
    switch (v.type) {
      case FormValueType::Extended:
      case FormValueType::Single:
      case FormValueType::Double:
      case FormValueType::Date:
        writeReal(v.real);
        break;
      // Currency holds its value scaled by 10000, so 15000 is written as 1.5 and reads back as
      // Extended.
      case FormValueType::Currency:
        writeReal(static_cast<long double>(v.integer) / 10000);
        break;
      case FormValueType::Ident:
        out_ += v.text;
        break;
      case FormValueType::False:
        out_ += "False";
        break;
      case FormValueType::True:
        out_ += "True";
        break;
      case FormValueType::Nil:
        out_ += "nil";
        break;
      case FormValueType::Set:
        out_ += '[';
        for (std::size_t i = 0; i < v.set.size(); ++i) out_ += (i ? ", " : "") + v.set[i];
        out_ += ']';
        break;
      case FormValueType::Binary:
        writeBinary(v.binary(), level + 1);
        break;
      // Each item goes on its own line one level deeper, matching the blank-separated items the
      // parser reads.
      case FormValueType::List:
        out_ += '(';
        for (const FormValue& item : v.list) {
          out_ += '\n';
          indent(level + 1);
          writeValue(item, level + 1);
        }
        out_ += ')';
        break;
      case FormValueType::Collection:
        out_ += '<';
        for (const FormCollectionItem& item : v.items) {
          out_ += '\n';
          indent(level + 1);
          out_ += "item";
          if (item.index) out_ += " [" + std::to_string(*item.index) + "]";
          out_ += '\n';
          writeProperties(item.properties, level + 2);
          indent(level + 1);
          out_ += "end";
        }
        out_ += '>';
        break;
      // Null and any type not listed above have no text form.
      default:
        throw EWriteError("Cannot write value type " + std::to_string(static_cast<int>(v.type)) +
                          " as text");
    }
  }

  // 32 bytes to a line, each line on its own below the property.
  void writeBinary(std::string_view bytes, int level) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    static constexpr std::size_t kBytesPerLine = 32;
    out_ += '{';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (i % kBytesPerLine == 0) {
        out_ += '\n';
        indent(level);
      }
      const auto b = static_cast<unsigned char>(bytes[i]);
      out_ += kDigits[b >> 4];
      out_ += kDigits[b & 15];
    }
    out_ += '}';
  }

  std::string out_;
};

}  // namespace

FormObject ParseFormText(std::string_view text, std::string_view fileName) {
  return Parser(text, fileName).parseFile();
}

std::string WriteFormText(const FormObject& root) {
  return TextWriter().write(root);
}
