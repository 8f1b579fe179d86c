#include "rtl/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "rtl/decimal_digits.h"
#include "rtl/exceptions.h"
#include "rtl/powers_of_ten.h"
#include "rtl/utf8.h"

namespace {

Utf8Char firstCharOf(const std::u32string& setting) {
  return setting.empty() ? Utf8Char{} : encodeUtf8(setting.front());
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// integer * 10 + 9 still fits in 64 bits, and so in the significand of an extended value.
constexpr std::uint64_t kExactAccumulationLimit = (UINT64_MAX - 9) / 10;
// integer * 10^8 + 99999999 still fits.
constexpr std::uint64_t kExactEightDigitLimit = (UINT64_MAX - 99999999) / 100000000;
// From 2^68 on, half a unit in the last place is 16 or more, so adding a digit rounds back to
// the same value.
constexpr long double kDigitsNoLongerAdd = 0x1p68L;

bool isEightDigits(std::uint64_t chunk) {
  return ((chunk & 0xF0F0F0F0F0F0F0F0ULL) |
          (((chunk + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) ==
         0x3333333333333333ULL;
}

// Eight ASCII digits, the first in the lowest byte, as their value.
std::uint64_t eightDigitsValue(std::uint64_t chunk) {
  chunk -= 0x3030303030303030ULL;
  chunk = chunk * 10 + (chunk >> 8);  // pairs of digits in every other byte
  const std::uint64_t pairs1 = (chunk & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32));
  const std::uint64_t pairs2 = ((chunk >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32));
  return (pairs1 + pairs2) >> 32;
}

// The digits are accumulated as value = value * 10, then value = value + digit, each step
// rounded to nearest. While the value stays below 2^64 neither step rounds, so an integer does
// the same work; from 2^68 on only the products change the value.
class DigitAccumulator {
 public:
  // Reads the digits from `p` on; returns where they end.
  const char* read(const char* p, const char* end) {
    if (exact_) {
      std::uint64_t integer = integer_;
      while (end - p >= 8 && integer <= kExactEightDigitLimit) {
        std::uint64_t chunk;
        std::memcpy(&chunk, p, sizeof chunk);
        if (!isEightDigits(chunk)) break;
        integer = integer * 100000000 + eightDigitsValue(chunk);
        p += 8;
      }
      for (; p != end && isDigit(*p); ++p) {
        if (integer > kExactAccumulationLimit) break;
        integer = integer * 10 + static_cast<unsigned>(*p - '0');
      }
      integer_ = integer;
      if (p == end || !isDigit(*p)) return p;
      exact_ = false;
      value_ = static_cast<long double>(integer);
    }
    long double value = value_;
    for (; p != end && isDigit(*p) && value < kDigitsNoLongerAdd; ++p) {
      value = value * 10;
      value = value + static_cast<long double>(*p - '0');
    }
    for (; p != end && isDigit(*p); ++p) value = value * 10;
    value_ = value;
    return p;
  }

  long double value() const { return exact_ ? static_cast<long double>(integer_) : value_; }

 private:
  std::uint64_t integer_ = 0;
  long double value_ = 0;
  bool exact_ = true;
};

// The exponent digits stop being read once the exponent has reached this value.
constexpr int kExponentDigitLimit = 500;

constexpr int kPrecision = 8;
constexpr int kMaxDecimals = 40;

}  // namespace

TFormatSettings TFormatSettings::FromLocaleSettings(std::u32string_view decimal,
                                                    std::u32string_view thousand) {
  TFormatSettings settings;
  settings.DecimalSeparator = decimal.size() == 1 ? decimal.front() : U'.';
  settings.WriteDecimalSeparator = decimal.size() <= 1 ? std::u32string(decimal) : U".";
  settings.WriteThousandSeparator = thousand.size() <= 1 ? std::u32string(thousand) : U",";
  return settings;
}

long double ParseLocaleFloat(std::string_view text, const TFormatSettings& settings) {
  const Utf8Char separator = encodeUtf8(settings.DecimalSeparator);
  const auto size = static_cast<std::ptrdiff_t>(separator.size);
  const char* p = text.data();
  const char* const end = p + text.size();
  const auto invalid = [text] { return EConvertError::InvalidFloat(std::string(text)); };

  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

  DigitAccumulator digits;
  const auto readDigits = [&] {
    const char* const first = p;
    p = digits.read(p, end);
    return p - first;
  };

  bool mantissa = readDigits() > 0;
  std::ptrdiff_t fractionDigits = 0;
  if (size > 0 && end - p >= size && std::memcmp(p, separator.bytes, separator.size) == 0) {
    p += size;
    mantissa = true;
    fractionDigits = readDigits();
  }
  if (!mantissa) throw invalid();

  int exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    for (; p != end && isDigit(*p); ++p) {
      if (exponent >= kExponentDigitLimit) throw invalid();
      exponent = exponent * 10 + (*p - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) throw invalid();

  long double value = digits.value();
  const long long n = static_cast<long long>(exponent) - static_cast<long long>(fractionDigits);
  value = n <= -number_text::kUnderflowScale ? 0.0L : number_text::scaleByPowerOfTen(value, n);
  if (std::isinf(value)) throw invalid();
  return negative ? -value : value;
}

namespace {

constexpr std::array<std::uint64_t, 19> kPow10 = [] {
  std::array<std::uint64_t, 19> table{};
  std::uint64_t power = 1;
  for (auto& entry : table) {
    entry = power;
    power *= 10;
  }
  return table;
}();

// The digits that the number format keeps: `count` digits of `digits`, the first one standing
// `exponent` places before the decimal point. count 0 means the value counts as zero.
struct Retained {
  std::uint64_t digits = 0;
  int count = 0;
  int exponent = 0;
};

Retained cutDigits(std::uint64_t digits18, int exponent, int decimals) {
  if (exponent + decimals < 0) return {};
  const int cut = std::min(exponent + decimals, kPrecision);
  // Adding 5 at the first cut-off digit rounds up from 5 to 9 and carries through the 9s.
  const std::uint64_t kept =
      (digits18 + 5 * kPow10[17 - cut]) / kPow10[number_text::kSignificantDigits - cut];
  if (kept == kPow10[cut]) return {1, 1, exponent + 1};
  if (kept == 0) return {};
  return {kept, cut, exponent};
}

Retained retainedDigits(long double magnitude, int decimals) {
  const number_text::Decimal18 estimate = number_text::estimateDecimal(magnitude);
  // The estimate is within 2 of the exact 18-digit value; when every candidate in that range
  // keeps the same digits, the exact digits are not needed.
  if (estimate.digits >= kPow10[17] + 2 && estimate.digits + 2 < kPow10[18] - 1) {
    const Retained low = cutDigits(estimate.digits - 2, estimate.exponent, decimals);
    const Retained high = cutDigits(estimate.digits + 2, estimate.exponent, decimals);
    if (low.digits == high.digits && low.count == high.count && low.exponent == high.exponent) {
      return low;
    }
  }
  const number_text::Decimal18 exact = number_text::exactDecimal(magnitude);
  return cutDigits(exact.digits, exact.exponent, decimals);
}

class Writer {
 public:
  void put(char c) { buffer_[size_++] = c; }
  void put(const Utf8Char& c) {
    std::memcpy(buffer_ + size_, c.bytes, static_cast<std::size_t>(c.size));
    size_ += c.size;
  }
  void putUnsigned(unsigned value, int minDigits) {
    char digits[16];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    for (int i = count; i < minDigits; ++i) put('0');
    while (count > 0) put(digits[--count]);
  }
  std::string str() const { return std::string(buffer_, static_cast<std::size_t>(size_)); }

 private:
  // Sign, 8 digits, 2 thousand separators, the decimal separator and the decimals fit.
  char buffer_[64 + kMaxDecimals] = {};
  int size_ = 0;
};

}  // namespace

std::string FormatLocaleNumber(long double value, int decimals, const TFormatSettings& settings) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  const Utf8Char decimalSeparator = firstCharOf(settings.WriteDecimalSeparator);
  const Utf8Char thousandSeparator = firstCharOf(settings.WriteThousandSeparator);

  const Retained kept = value == 0 ? Retained{} : retainedDigits(std::fabs(value), decimals);
  char digits[kPrecision + 1] = {};
  for (std::uint64_t rest = kept.digits, i = static_cast<std::uint64_t>(kept.count); i > 0; --i) {
    digits[i - 1] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  const auto digitAt = [&](int i) { return i >= 0 && i < kept.count ? digits[i] : '0'; };

  Writer out;
  if (kept.count == 0) {
    out.put('0');
  } else if (kept.exponent > kPrecision) {
    if (value < 0) out.put('-');
    out.put(digits[0]);
    int last = kept.count;
    while (last > 1 && digits[last - 1] == '0') --last;
    if (last > 1) {
      out.put(decimalSeparator);
      for (int i = 1; i < last; ++i) out.put(digits[i]);
    }
    out.put('E');
    out.putUnsigned(static_cast<unsigned>(kept.exponent - 1), decimals);
    return out.str();
  } else {
    if (value < 0) out.put('-');
    if (kept.exponent <= 0) out.put('0');
    for (int i = 0; i < kept.exponent; ++i) {
      if (i > 0 && (kept.exponent - i) % 3 == 0) out.put(thousandSeparator);
      out.put(digitAt(i));
    }
  }
  if (decimals > 0) {
    out.put(decimalSeparator);
    for (int j = 0; j < decimals; ++j) out.put(digitAt(kept.exponent + j));
  }
  return out.str();
}
