// Reads arbitrary bytes as number text with three decimal separators, and writes what it
// reads (and the first ten bytes taken as an extended value) with 3 and 4 decimals.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "rtl/decimal_digits.h"
#include "rtl/exceptions.h"
#include "rtl/number_text.h"

namespace {

void require(bool condition, const char* what, std::string_view detail = {}) {
  if (condition) return;
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

TFormatSettings settingsFor(char32_t decimal, std::u32string thousand) {
  TFormatSettings settings;
  settings.DecimalSeparator = decimal;
  settings.WriteDecimalSeparator = std::u32string(1, decimal);
  settings.WriteThousandSeparator = std::move(thousand);
  return settings;
}

std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string withoutAll(std::string text, const std::string& part) {
  if (part.empty()) return text;
  for (std::size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
  return text;
}

// The written text has at most 8 significant digits and the requested decimals, so it lies
// within half a unit of its last place; read back it must give that value again.
void checkWriting(long double value, const TFormatSettings& settings) {
  if (std::isnan(value) || std::isinf(value)) {
    const std::string text = FormatLocaleNumber(value, 3, settings);
    require(text == (std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF"), "special", text);
    return;
  }
  TFormatSettings plain = settings;
  plain.WriteThousandSeparator.clear();
  const long double magnitude = std::fabs(value);
  const int exponent = magnitude == 0 ? 0 : number_text::exactDecimal(magnitude).exponent;
  for (const int decimals : {3, 4}) {
    const std::string grouped = FormatLocaleNumber(value, decimals, settings);
    const std::string text = FormatLocaleNumber(value, decimals, plain);
    require(!text.empty(), "empty text");
    require(withoutAll(grouped, utf8(settings.WriteThousandSeparator.front())) == text,
            "grouping differs", grouped);
    long double back = 0;
    try {
      back = ParseLocaleFloat(text, settings);
    } catch (const EConvertError&) {
      // Only the top of the range rounds beyond the largest extended value.
      require(magnitude > 1.1897314e4932L, "written text does not read", text);
      continue;
    }
    const long double unit = std::pow(10.0L, std::max(-decimals, exponent - 8));
    const long double error = std::fabs(back - value);
    require(error <= 0.5000001L * unit + magnitude * 1e-17L, "written text is off", text);
    require(text[0] != '-' || value < 0, "minus sign on a non-negative value", text);
  }
}

// Where the reading accepted a text, glibc's correctly rounded strtold must be close: each
// significant digit costs at most two roundings and the scaling six more.
void compareWithStrtold(std::string_view text, long double value) {
  std::size_t significant = 0, fraction = 0;
  bool leading = true, afterPoint = false;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    const char c = text[i];
    if (c == '.') afterPoint = true;
    if (c < '0' || c > '9') continue;
    if (afterPoint) ++fraction;
    if (c != '0') leading = false;
    if (!leading) ++significant;
  }
  const long exponent =
      i < text.size() ? std::strtol(std::string(text.substr(i + 1)).c_str(), nullptr, 10) : 0;
  if (exponent - static_cast<long>(fraction) <= -number_text::kUnderflowScale) return;
  const long double expected = std::strtold(std::string(text).c_str(), nullptr);
  const long double magnitude = std::fabs(expected);
  if (!(magnitude > LDBL_MIN * 0x1p64L) || !(magnitude < LDBL_MAX / 2)) return;
  const long double tolerance = (2.0L * static_cast<long double>(significant) + 8) * 0x1p-64L;
  require(std::fabs(value - expected) <= tolerance * magnitude, "far from strtold",
          text.substr(0, 200));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const TFormatSettings kSettings[] = {settingsFor(U'.', U","), settingsFor(U',', U" "),
                                              settingsFor(U'\u202F', U"\u066C")};
  for (const TFormatSettings& settings : kSettings) {
    long double value = 0;
    try {
      value = ParseLocaleFloat(text, settings);
    } catch (const EConvertError& e) {
      require(e.Message() == "'" + std::string(text) + "' is not a valid floating point value",
              "message", e.Message());
      continue;
    }
    require(std::isfinite(value), "not finite", text);
    if (settings.DecimalSeparator == U'.') compareWithStrtold(text, value);
    checkWriting(value, settings);
  }
  if (size >= 10) {
    long double raw = 0;
    std::memcpy(&raw, data, 10);
    checkWriting(raw, kSettings[0]);
  }
  return 0;
}
