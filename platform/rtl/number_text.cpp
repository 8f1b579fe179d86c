#include "number_text.h"

#include "exceptions.h"

// Placeholder until the number text lands.
TFormatSettings TFormatSettings::FromLocaleSettings(std::u32string_view, std::u32string_view) {
  return {};
}
long double ParseLocaleFloat(std::string_view text, const TFormatSettings&) {
  throw EConvertError::InvalidFloat(std::string(text));
}
std::string FormatLocaleNumber(long double, int, const TFormatSettings&) { return {}; }
