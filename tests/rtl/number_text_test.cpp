/*
 * Tests ParseLocaleFloat, which reads text with a locale's decimal separator into long double. It
 * also tests FormatLocaleNumber, which writes a value in fixed form with thousand separators or in
 * scientific form. The exact and estimated decimal digits, the power-of-ten tables and
 * TFormatSettings::FromLocaleSettings are checked as well. glibc strtold and printf serve as
 * references where the reading or the digits are correctly rounded, and hand-computed values where
 * the reading is not. Rejected texts must fail with an EConvertError quoting the whole text, and
 * reading must leave the float fault mode unchanged.
 */
#include "rtl/number_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "rtl/decimal_digits.h"
#include "rtl/exceptions.h"
#include "rtl/float_fault.h"
#include "rtl/powers_of_ten.h"

namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

// Most parsing cases vary only the read separator; the written separators default to "." and ","
// and matter only for formatting.
TFormatSettings settingsWith(char32_t decimal, std::u32string writeDecimal = U".",
                             std::u32string writeThousand = U",") {
  TFormatSettings settings;
  settings.DecimalSeparator = decimal;
  settings.WriteDecimalSeparator = std::move(writeDecimal);
  settings.WriteThousandSeparator = std::move(writeThousand);
  return settings;
}

const TFormatSettings kPoint = settingsWith(U'.');
const TFormatSettings kComma = settingsWith(U',', U",", U" ");
const TFormatSettings kNarrowSpace = settingsWith(U',', U",", U"\u202F");
// With both written separators empty the parts run together: 1234.5 with 3 decimals becomes
// "1234500".
const TFormatSettings kNone = settingsWith(U'.', U"", U"");

std::string zeros(std::size_t n) {
  return std::string(n, '0');
}
std::string nines(std::size_t n) {
  return std::string(n, '9');
}

// %La prints every bit of the value in hexadecimal, so a failure shows exactly which neighbour was
// produced.
std::string hex(long double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%La", v);
  return buffer;
}

// Equal as values and in the sign of zero.
::testing::AssertionResult sameValue(long double actual, long double expected) {
  // A NaN never passes, since == is false for it; the sign check separates -0 from +0.
  if (actual == expected && std::signbit(actual) == std::signbit(expected)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << hex(actual) << " instead of " << hex(expected);
}

// Returns the EConvertError message, or "read as" and the value when the text was wrongly
// accepted, so either outcome shows in a failure; other exceptions escape.
std::string invalidMessage(const std::string& text, const TFormatSettings& settings) {
  try {
    const long double value = ParseLocaleFloat(text, settings);
    return "read as " + hex(value);
  } catch (const EConvertError& e) {
    return e.Message();
  }
}

long double cStrtold(const std::string& text) {
  return std::strtold(text.c_str(), nullptr);
}

struct ParseCase {
  std::string text;
  char32_t separator;
  long double expected;
};

// Expected values come from an exact model of the reading: every product and sum of the digit
// accumulation and every scaling step rounded to nearest in 64 bits.
TEST(ParseLocaleFloatTest, ReadsValidTexts) {
  // In the hex form, 0xc.8p+0 is 12.5 and 0x9.c4p+10 is 10000. A lone separator reads as 0, an
  // exponent marker with no digits leaves the value unscaled ("1E+" is 1), and plain spaces may
  // surround the number.
  const std::vector<ParseCase> cases = {
      {"12.5", U'.', 0xc.8p+0L},
      {"  3  ", U'.', 0xc.0p-2L},
      {"+5", U'.', 0xa.0p-1L},
      {"-0", U'.', -0x0p+0L},
      {",", U',', 0x0p+0L},
      {"-,", U',', -0x0p+0L},
      {"1e", U'.', 0x8.0p-3L},
      {"1E+", U'.', 0x8.0p-3L},
      {" 2e- ", U'.', 0x8.0p-2L},
      {".5", U'.', 0x8.0p-4L},
      {"5.", U'.', 0xa.0p-1L},
      {"-.5e1", U'.', -0xa.0p-1L},
      {"1,5", U',', 0xc.0p-3L},
      {"-12,5E-3", U',', -0xc.ccccccccccccccdp-10L},
      {"1\u202F5", U'\u202F', 0xc.0p-3L},
      {"1\u066B25", U'\u066B', 0xa.0p-3L},
      {"0.1", U'.', 0xc.ccccccccccccccdp-7L},
      {"1e-1", U'.', 0xc.ccccccccccccccdp-7L},
      {"1.2345e300", U'.', 0xe.bf3f380b091b045p+993L},
      // Beyond the double range: returned as it is.
      {"1e400", U'.', 0xd.a763fc8cb9ff9e5p+1325L},
      {"-1e-400", U'.', -0x9.5fe7e07c91efafap-1332L},
      {"1e4931", U'.', 0xa.c23c22116cbf8a3p+16377L},
      {"1e-4950", U'.', 0x3.0p-16445L},
      {"1e-4999", U'.', 0x0p+0L},
      {"0e4999", U'.', 0x0p+0L},
      {"1e04", U'.', 0x9.c4p+10L},
      {"00000000000000000000001", U'.', 0x8.0p-3L},
      // The two roundings per digit and the three scaling steps are not correctly rounded:
      // glibc strtold gives the neighbouring value for these three.
      {"558073021573681930364262", U'.', 0xe.c5a65f307587873p+75L},
      {"3.59395e-2127", U'.', 0x8.99de4db479169f7p-7067L},
      {"5.61614e1715", U'.', 0xc.18277cc358ef4b8p+5696L},
      {"0." + zeros(4998) + "1e4999", U'.', 0x8.0p-3L},
      {"1" + zeros(4932), U'.', 0xd.72cb2a95c7ef6cdp+16380L},
      // Scale 10^-5119 is applied; from 10^-5120 on the value is 0, even a value that the
      // accumulation took to infinity.
      {"0." + zeros(187) + nines(4932), U'.', 0xd.ec681f9f4c31f33p-625L},
      {"0." + zeros(188) + nines(4932), U'.', 0x0p+0L},
      {"-0." + zeros(188) + nines(4932), U'.', -0x0p+0L},
      {"0." + zeros(4990) + nines(5000), U'.', 0x0p+0L},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    // Each case reads with only its own separator, so "1,5" under ',' is 1.5.
    EXPECT_TRUE(sameValue(ParseLocaleFloat(c.text, settingsWith(c.separator)), c.expected));
  }
  // These three texts must differ from strtold, so the table checks the model of the reading there
  // and not the correctly rounded value.
  for (const char* text : {"558073021573681930364262", "3.59395e-2127", "5.61614e1715"}) {
    EXPECT_NE(ParseLocaleFloat(text, kPoint), cStrtold(text)) << text;
  }
}

// Up to 19 digits accumulate exactly, and one exact power of ten then rounds once, so the
// result must be the correctly rounded one that glibc strtold gives.
TEST(ParseLocaleFloatTest, AgreesWithStrtoldWhereOneRoundingIsMade) {
  // A fixed seed keeps every run on the same texts, so a failure reproduces.
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 20000; ++i) {
    // At most 19 digits stay below 10^19 < 2^64, so the digits accumulate without rounding.
    const int digits = 1 + static_cast<int>(random() % 19);
    std::string mantissa;
    for (int d = 0; d < digits; ++d) mantissa += static_cast<char>('0' + random() % 10);
    const int point = static_cast<int>(random() % (digits + 1));
    const int fraction = digits - point;
    // The effective power is the exponent minus the fraction digits, here -27..27; 10^27 = 2^27 ·
    // 5^27 with 5^27 below 2^64, so every such power is exact in a 64-bit significand.
    const int exponent = static_cast<int>(random() % 55) - 27 + fraction;  // |n| <= 27
    const std::string text =
        mantissa.substr(0, point) + "." + mantissa.substr(point) + "e" + std::to_string(exponent);
    SCOPED_TRACE(text);
    ASSERT_TRUE(sameValue(ParseLocaleFloat(text, kPoint), cStrtold(text)));
  }
}

// The reading takes shortcuts where a rounding step cannot change the value (integer digits
// below 2^64, sums from 2^68 on); the digit-by-digit loop must give the same bits.
TEST(ParseLocaleFloatTest, AccumulatesLikeTheDigitLoop) {
  std::mt19937_64 random(99);
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 48);
    std::string text;
    long double expected = 0;
    for (int d = 0; d < digits; ++d) {
      // Every third text is a digit followed by nines, for long runs where each sum rounds; up to
      // 48 digits reaches far past 2^64 and 2^68, the limits of the shortcuts.
      const int digit = i % 3 == 0 && d > 0 ? 9 : static_cast<int>(random() % 10);
      text += static_cast<char>('0' + digit);
      // Two statements, so the product and the sum are each rounded to long double on their own,
      // as the model requires, with no fused multiply-add.
      expected = expected * 10;
      expected = expected + digit;
    }
    SCOPED_TRACE(text);
    ASSERT_TRUE(sameValue(ParseLocaleFloat(text, kPoint), expected));
  }
}

// Each entry must equal strtold's correctly rounded power: 10^i for i < 32, 10^(32i) for i < 16
// and 10^(512i) for i < 10. The top entries together reach 31 + 480 + 4608 = 5119, the largest
// scale named in the case table.
TEST(ParseLocaleFloatTest, PowerTablesAreTheNearestValues) {
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(number_text::kPowersOfTen1[i], cStrtold("1e" + std::to_string(i))) << i;
  }
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(number_text::kPowersOfTen32[i], cStrtold("1e" + std::to_string(32 * i))) << i;
  }
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(number_text::kPowersOfTen512[i], cStrtold("1e" + std::to_string(512 * i))) << i;
  }
}

struct InvalidCase {
  std::string text;
  const TFormatSettings* settings;
};

// Only plain spaces around the number are skipped: tabs and U+00A0 make a text invalid, as do
// infinity and NaN names, fullwidth digits, hexadecimal, thousand separators and broken UTF-8. The
// message must quote the text byte for byte, invalid bytes included.
TEST(ParseLocaleFloatTest, RejectsOtherTextsWithTheWholeText) {
  const std::vector<InvalidCase> cases = {
      {"", &kPoint},
      {"   ", &kPoint},
      {"INF", &kPoint},
      {"NAN", &kPoint},
      {"inf", &kPoint},
      {"+", &kPoint},
      {"-", &kPoint},
      {"e5", &kPoint},
      {"-e", &kPoint},
      {"- 5", &kPoint},
      {"+-1", &kPoint},
      {"\t1", &kPoint},
      {"1\t", &kPoint},
      {"\u00A01", &kPoint},
      {"1\u00A0", &kPoint},
      {"\uFF11", &kPoint},
      {"1\xFF", &kPoint},
      {"\xE2\x80", &kPoint},
      {"1,5", &kPoint},
      {"1.5", &kComma},
      {"1 000", &kComma},
      {"1,000.5", &kPoint},
      {"1.2.3", &kPoint},
      {"1e1.5", &kPoint},
      {"1e+-1", &kPoint},
      {"1 e5", &kPoint},
      {"1e 5", &kPoint},
      {"0x10", &kPoint},
      {"1.5", &kNarrowSpace},
      {"1\xE2\x80", &kNarrowSpace},
      {"1\xE2\x80\xAF\xE2\x80\xAF"
       "5",
       &kNarrowSpace},
      // Exponent digits stop at 500: the next digit makes the text invalid.
      {"1e5000", &kPoint},
      {"1e-5000", &kPoint},
      {"0e5000", &kPoint},
      {"1e0005000", &kPoint},
      // Beyond the extended range.
      {"1e4999", &kPoint},
      {"-1e04999", &kPoint},
      {"1.2e4932", &kPoint},
      {"2" + zeros(4932), &kPoint},
      {"0." + nines(5000), &kPoint},
  };
  for (const InvalidCase& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const std::string message = invalidMessage(c.text, *c.settings);
    // Only the first 80 bytes of a wrong message are printed, since some texts here run to
    // thousands of characters.
    EXPECT_TRUE(message == "'" + c.text + "' is not a valid floating point value")
        << message.substr(0, 80);
  }
}

TEST(ParseLocaleFloatTest, SeparatorIsOnlyTheGivenCharacter) {
  // An unpaired surrogate as separator matches nothing, and the full stop is no fallback.
  const TFormatSettings surrogate = settingsWith(static_cast<char32_t>(0xD800));
  EXPECT_EQ(invalidMessage("1.5", surrogate), "'1.5' is not a valid floating point value");
  EXPECT_EQ(ParseLocaleFloat("15", surrogate), 15.0L);
  // A separator outside the Basic Multilingual Plane takes four UTF-8 bytes and still matches as
  // one code point.
  const TFormatSettings fourBytes = settingsWith(U'\U0001F600');
  EXPECT_EQ(ParseLocaleFloat("2\U0001F600"
                             "5",
                             fourBytes),
            2.5L);
}

// Each input holds about a mebibyte of zeros, spaces or nines, and some end rejected: a million
// nines as an integer lies far beyond the extended range, and the trailing "x" is found only after
// all the spaces.
TEST(ParseLocaleFloatTest, ReadsAMegabyteInLinearTime) {
  constexpr std::size_t kMegabyte = 1 << 20;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ParseLocaleFloat(zeros(kMegabyte) + "7", kPoint), 7.0L);
  EXPECT_EQ(
      ParseLocaleFloat(std::string(kMegabyte, ' ') + "7" + std::string(kMegabyte, ' '), kPoint),
      7.0L);
  // These two fractions carry scales of 10^(4999-1048577) and 10^-1048576, far below 10^-5120, so
  // both read as 0 like the long-fraction rows of the case table.
  EXPECT_EQ(ParseLocaleFloat("0." + zeros(kMegabyte) + "1e4999", kPoint), 0.0L);
  EXPECT_EQ(ParseLocaleFloat("0." + nines(kMegabyte), kPoint), 0.0L);
  EXPECT_THROW(ParseLocaleFloat(nines(kMegabyte), kPoint), EConvertError);
  EXPECT_THROW(ParseLocaleFloat(std::string(kMegabyte, ' ') + "x", kPoint), EConvertError);
  // A few milliseconds when linear; a quadratic reading would take hours.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// Texts that leave the extended range, run to 6000 nines, underflow, leave the double range or are
// invalid must switch neither mode to the other; plain TEST, so trapping is restored by hand at
// the end.
TEST(ParseLocaleFloatTest, LeavesTheFaultModeAlone) {
  for (const FloatFaultMode mode : {FloatFaultMode::trapping, FloatFaultMode::masked}) {
    setFloatFaultMode(mode);
    for (const std::string& text : {std::string("1e4999"), nines(6000), std::string("1e-4999"),
                                    std::string("1e400"), std::string("x")}) {
      try {
        ParseLocaleFloat(text, kPoint);
      } catch (const EConvertError&) {
      }
      EXPECT_EQ(getFloatFaultMode(), mode) << text.substr(0, 10);
    }
  }
  setFloatFaultMode(FloatFaultMode::trapping);
}

struct FormatCase {
  long double value;
  int decimals;
  const TFormatSettings* settings;
  std::string expected;
};

// Both forms keep 8 significant digits, and the fixed form fills the remaining decimals with
// zeros: 1234567.891 with 3 decimals keeps 12345679 and writes "1 234 567,900". A value that
// rounds to 10^8 or more is written in scientific form, whose exponent has at least `decimals`
// digits: E008 for 3, E0008 for 4, and E4932 when four are needed.
TEST(FormatLocaleNumberTest, WritesTheNumberFormat) {
  const std::vector<FormatCase> cases = {
      {1234.5L, 3, &kComma, "1 234,500"},
      {0.0625L, 3, &kComma, "0,063"},
      {-0.0004L, 3, &kComma, "0,000"},
      {1234567.891L, 3, &kComma, "1 234 567,900"},
      {99999999.5L, 3, &kComma, "1E008"},
      {123456789.0L, 3, &kComma, "1,2345679E008"},
      {123456789.0L, 4, &kComma, "1,2345679E0008"},
      {1234.5678, 3, &kPoint, "1,234.568"},
      {1234.5678, 4, &kPoint, "1,234.5678"},
      {1.0L, 4, &kPoint, "1.0000"},
      {6.0L, 3, &kPoint, "6.000"},
      {0.2L, 4, &kPoint, "0.2000"},
      {171.0L, 4, &kPoint, "171.0000"},
      {123.0L, 3, &kPoint, "123.000"},
      {-1234.5L, 3, &kPoint, "-1,234.500"},
      {12345678.0L, 3, &kPoint, "12,345,678.000"},
      {-12345678.5L, 3, &kPoint, "-12,345,679.000"},
      {99999999.4L, 3, &kPoint, "99,999,999.000"},
      {1234567.89L, 4, &kPoint, "1,234,567.9000"},
      {1234.5L, 3, &kNarrowSpace, "1\u202F234,500"},
      {1234.5L, 3, &kNone, "1234500"},
      {1234.5L, 0, &kPoint, "1,235"},
      {0.4L, 0, &kPoint, "0"},
      {0.0L, 3, &kNone, "0000"},
      // Counting as zero: no minus sign.
      {0.0L, 3, &kPoint, "0.000"},
      {-0.0L, 4, &kPoint, "0.0000"},
      {0.00049L, 3, &kPoint, "0.000"},
      {-0.00004L, 4, &kPoint, "0.0000"},
      {-1e-300L, 3, &kPoint, "0.000"},
      {0x1p-16445L, 4, &kPoint, "0.0000"},
      // The first cut-off digit alone decides, and its carry can make a new first digit.
      {0.0006L, 3, &kPoint, "0.001"},
      {-0.0006L, 3, &kPoint, "-0.001"},
      {0.0099996L, 4, &kPoint, "0.0100"},
      {999.9996L, 3, &kPoint, "1,000.000"},
      {0.00004L, 4, &kPoint, "0.0000"},
      {0.0004L, 4, &kPoint, "0.0004"},
      // Scientific form: no thousand separator, trailing zeros dropped, exponent padded.
      {100000000.0L, 3, &kPoint, "1E008"},
      {120000000.0L, 4, &kPoint, "1.2E0008"},
      {-123456789.0L, 3, &kPoint, "-1.2345679E008"},
      {12345678901.0L, 3, &kComma, "1,2345679E010"},
      {1e300L, 4, &kPoint, "1E0300"},
      {-std::numeric_limits<long double>::max(), 3, &kPoint, "-1.1897315E4932"},
      {1.5e40L, 3, &kNone, "15E040"},
      {0x8.545ff7b6350674dp+7747L, 3, &kPoint, "1E2333"},  // just above 1e2333
      // 18 digits first, ties to even on the exact value, then the cut to 8.
      {1234567849999999995.0L, 3, &kPoint, "1.2345679E018"},
      {1234567849999999985.0L, 3, &kPoint, "1.2345678E018"},
      // Infinities and NaNs whatever the decimals.
      {kNaN, 3, &kPoint, "NAN"},
      {-kNaN, 4, &kComma, "NAN"},
      {kInf, 4, &kComma, "INF"},
      {-kInf, 3, &kPoint, "-INF"},
  };
  // For the tie rows, 1234567849999999995 first rounds to 18 digits as 123456785000000000, its tie
  // going to even, then cuts to 1.2345679; ...985 stays 123456784999999998 and cuts to 1.2345678.
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(hex(c.value) + " with " + std::to_string(c.decimals));
    EXPECT_EQ(FormatLocaleNumber(c.value, c.decimals, *c.settings), c.expected);
  }
}

struct Threshold {
  long double first;  // the least value that rounds up
  int decimals;
  std::string up;
  std::string down;
};

// Each `first` is the least extended value whose 18-digit form rounds up at the cut; its
// lower neighbour must stay down. Found with exact rational arithmetic.
TEST(FormatLocaleNumberTest, RoundsAtTheThresholds) {
  const std::vector<Threshold> cases = {
      {0xb.ebc1feffffffffap+23L, 3, "1E008", "99,999,999.000"},
      {0x9.ffdf3b645a1cabbp+0L, 3, "10.000", "9.999"},
      {0xf.fdf3b645a1cabffp-4L, 3, "1.000", "0.999"},
      {0x8.3126e978d4fdf32p-14L, 3, "0.001", "0.000"},
      {0xd.1b71758e219651dp-18L, 4, "0.0001", "0.0000"},
      {0x9.a5228f5c28f5bfcp+7L, 3, "1,234.568", "1,234.567"},
  };
  for (const Threshold& c : cases) {
    SCOPED_TRACE(hex(c.first));
    // nextafter toward zero gives the value just below `first` in magnitude, which must still
    // round down.
    const long double below = std::nextafter(c.first, 0.0L);
    EXPECT_EQ(FormatLocaleNumber(c.first, c.decimals, kPoint), c.up);
    EXPECT_EQ(FormatLocaleNumber(below, c.decimals, kPoint), c.down);
    EXPECT_EQ(FormatLocaleNumber(-c.first, c.decimals, kPoint), "-" + c.up);
    // A negative value shown as nothing but zeros and points loses its sign, as in the zero rows
    // above, so 0.000 is expected for both signs while -9.999 keeps its minus.
    const std::string negativeDown =
        c.down.find_first_not_of("0.") == std::string::npos ? c.down : "-" + c.down;
    EXPECT_EQ(FormatLocaleNumber(-below, c.decimals, kPoint), negativeDown);
  }
}

// The digits of glibc's printf are exact, ties to even: ours must agree on every magnitude,
// on subnormals and on exact ties of the 19th digit.
TEST(DecimalDigitsTest, ExactDigitsAgreeWithGlibc) {
  std::mt19937_64 random(7);
  std::vector<long double> values = {1.0L,
                                     0.1L,
                                     0x1p-16445L,
                                     0x1p-16382L,
                                     std::numeric_limits<long double>::max(),
                                     1000000000000000005.0L,
                                     1000000000000000015.0L,
                                     617283924999999999.5L,
                                     99999999999999999.5L,
                                     0.5L};
  // Powers of ten and their neighbours, where the estimate of the exponent is at its limits.
  for (int k = -4950; k <= 4931; k += 7) {
    const long double power = cStrtold("1e" + std::to_string(k));
    values.insert(values.end(), {power, std::nextafter(power, 0.0L), std::nextafter(power, kInf)});
  }
  for (int i = 0; i < 20000; ++i) {
    // Builds x87 extended values from their bytes: the low eight hold the significand with the
    // explicit integer bit 63 set, and the next two hold the biased exponent. The exponent is kept
    // in 1..32766, so no infinity, NaN or negative value arises.
    std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    std::uint16_t exponent = static_cast<std::uint16_t>(1 + random() % 32766);
    // A quarter of the values lie within about 2^±100 of 1.
    if (i % 4 == 0) exponent = static_cast<std::uint16_t>(16383 - 100 + random() % 200);
    if (i % 9 == 0) {  // subnormal
      exponent = 0;
      // Exponent 0 with the integer bit shifted out gives a subnormal; a shift of at most 63
      // leaves at least one bit set, so the value is not zero.
      significand >>= 1 + random() % 63;
    }
    long double value;
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &exponent, sizeof exponent);
    if (i % 5 == 0) {  // 19 significant digits, some of them ending in a tie
      value = static_cast<long double>(random() % 10000000000000000000ULL) + 0.5L * (i % 2);
    }
    // Only positive values are compared, which drops the zero that the integer case can produce.
    if (!(value > 0)) continue;
    values.push_back(value);
  }
  for (const long double value : values) {
    char buffer[64];
    // %.17Le prints 18 significant digits, the count Decimal18 holds; the loop keeps the digits
    // before 'e' without the point.
    std::snprintf(buffer, sizeof buffer, "%.17Le", value);
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
      if (*p != '.') digits += *p;
    }
    // The exponent counts the digits before the point, one more than printf's: 1.0 prints as
    // 1.00000000000000000e+00, so digits is 100000000000000000 and exponent is 1.
    const int exponent = std::atoi(p + 1) + 1;
    const number_text::Decimal18 exact = number_text::exactDecimal(value);
    ASSERT_EQ(std::to_string(exact.digits), digits) << buffer;
    ASSERT_EQ(exact.exponent, exponent) << buffer;
    const number_text::Decimal18 estimate = number_text::estimateDecimal(value);
    // The estimate may be off by up to 2 in the last digit, so it is compared only away from both
    // ends of the 18-digit range, where such an error could change the digit count and with it the
    // exponent.
    if (estimate.digits >= 100000000000000002ULL && estimate.digits < 999999999999999997ULL) {
      ASSERT_EQ(estimate.exponent, exact.exponent) << buffer;
      ASSERT_LE(estimate.digits, exact.digits + 2) << buffer;
      ASSERT_GE(estimate.digits + 2, exact.digits) << buffer;
    }
  }
}

// The read separator comes from the decimal string only when that string is one code point,
// otherwise it is '.'. In the rows, ",," falls back to "." and ",", and an empty decimal string is
// kept empty for writing. "x" is kept as thousand separator while two spaces are not.
TEST(FormatSettingsTest, FromLocaleSettings) {
  struct Case {
    std::u32string decimal, thousand;
    char32_t read;
    std::u32string writeDecimal, writeThousand;
  };
  const std::vector<Case> cases = {
      {U",", U"\u202F", U',', U",", U"\u202F"},
      {U".", U",", U'.', U".", U","},
      {U".", U"", U'.', U".", U""},
      {U"", U"", U'.', U"", U""},
      {U"\u066B", U"\u066C", U'\u066B', U"\u066B", U"\u066C"},
      {U",,", U"  ", U'.', U".", U","},
      {U"abc", U"x", U'.', U".", U"x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.decimal.size()) + " " + std::to_string(c.thousand.size()));
    const TFormatSettings s = TFormatSettings::FromLocaleSettings(c.decimal, c.thousand);
    EXPECT_EQ(s.DecimalSeparator, c.read);
    EXPECT_TRUE(s.WriteDecimalSeparator == c.writeDecimal);
    EXPECT_TRUE(s.WriteThousandSeparator == c.writeThousand);
  }
}

}  // namespace
