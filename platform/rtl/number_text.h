// Locale-aware number text: reading a text into an extended value and writing an extended
// value in the number format. The separators come in as arguments (TFormatSettings), so both
// functions are pure and exact whatever the process locale is. Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

// The user's separators as code points.
struct TFormatSettings {
  // Used for reading: the decimal-separator setting when it is exactly one character,
  // otherwise the full stop.
  char32_t DecimalSeparator = U'.';
  // Used for writing: empty (none) or exactly one character each.
  std::u32string WriteDecimalSeparator = U".";
  std::u32string WriteThousandSeparator = U",";

  // From the raw locale settings. A one-character setting is that character; an empty one
  // gives none for writing (and the full stop for reading); two or more characters give the
  // comma for thousands and the full stop for decimals.
  static TFormatSettings FromLocaleSettings(std::u32string_view decimal,
                                            std::u32string_view thousand);
};

// Reads blanks (U+0020 only), an optional sign, digits with an optional decimal separator,
// an optional exponent and blanks, in extended precision. Beyond the double range the value
// is returned unchanged. Raises EConvertError("'<text>' is not a valid floating point value")
// for anything else.
//   "  -12,5 " (separator ',') -> -12.5      "1e" -> 1      "," -> 0      "-0" -> -0
//   "1e5000" -> EConvertError                "1 000" -> EConvertError
// Digits accumulate as value * 10 + digit with both steps rounded, then the value is scaled by
// three rounded powers of ten (decimal_digits.h), so long texts need not be correctly rounded.
long double ParseLocaleFloat(std::string_view text, const TFormatSettings& settings);

// Writes a value in the number format with precision 8 and the given decimals (0 to 40; with
// 0 no decimal separator is written). Only the first character of each write setting is used.
// The digits are exact: 18 significant digits rounded ties-to-even from the binary value,
// then cut to 8 or fewer, a first cut-off digit of 5 or more rounding up.
// With thousand ' ' and decimal ',':
//   (1234.5, 3) -> "1 234,500"   (0.0625, 3) -> "0,063"   (-0.0004, 3) -> "0,000"
//   (99999999.5, 3) -> "1E008"   (123456789, 4) -> "1,2345679E0008"
//   NaN -> "NAN", +inf -> "INF", -inf -> "-INF"
std::string FormatLocaleNumber(long double value, int decimals, const TFormatSettings& settings);
