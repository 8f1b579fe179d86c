/*
 * Checks that ReadFormatSettingsFromCLocale turns the C locale's numeric settings into code
 * points. It is tested over real Polish, US and C locales and over mixes of their LC_NUMERIC and
 * LC_CTYPE. It also checks that SetUserFormatSettings replaces what UserFormatSettings returns.
 * The locales are compiled once per suite and removed after it, and readInChild sends the three
 * separators back from the child through a pipe.
 */
#include "rtl/locale_settings.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/generated_locales.h"

namespace {

// Compiles real locales from the system's locale sources into a temporary folder. Each
// reading runs in a child process with LOCPATH pointing there, so this process keeps its
// locale and environment.
class GeneratedLocaleTest : public ::testing::Test {
 protected:
  // An empty path means generation failed; SetUp then fails every test with its message instead of
  // reading missing locales.
  static void SetUpTestSuite() { folder_ = generateLocales({"pl_PL", "en_US"}); }

  static void TearDownTestSuite() {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  void SetUp() override { ASSERT_FALSE(folder_.empty()) << "no temporary folder for the locales"; }

  // Empty when the child could not set the locales.
  static std::optional<TFormatSettings> readInChild(const char* numeric, const char* ctype) {
    // The child writes its result into fds[1]; the parent reads it from fds[0].
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      std::u32string out;
      setenv("LOCPATH", folder_.c_str(), 1);
      // If either locale cannot be set, out stays empty and the child still exits 0; the parent
      // then sees the empty text as failure.
      if (std::setlocale(LC_NUMERIC, numeric) != nullptr &&
          std::setlocale(LC_CTYPE, ctype) != nullptr) {
        const TFormatSettings s = ReadFormatSettingsFromCLocale();
        // Layout: the read separator as one code point, then the written decimal separator, a
        // newline and the written thousand separator; pl_PL gives ",,\n" followed by U+202F.
        out = std::u32string(1, s.DecimalSeparator) + s.WriteDecimalSeparator + U'\n' +
              s.WriteThousandSeparator;
      }
      const auto bytes = static_cast<ssize_t>(out.size() * sizeof(char32_t));
      const bool written = write(fds[1], out.data(), static_cast<std::size_t>(bytes)) == bytes;
      // _exit leaves without running atexit handlers or static destructors copied from the parent,
      // and the status tells the parent whether the whole write went through.
      _exit(written ? 0 : 1);
    }
    // The parent must close its copy of the write end, or read would never see end of file and the
    // loop would block.
    close(fds[1]);
    std::u32string in;
    char32_t c;
    while (read(fds[0], &c, sizeof c) == static_cast<ssize_t>(sizeof c)) in.push_back(c);
    close(fds[0]);
    int status = 0;
    // A failed fork, a failed wait or any nonzero exit, including 1 from a short write, gives no
    // settings.
    if (child < 0 || waitpid(child, &status, 0) != child || status != 0) return std::nullopt;
    const std::size_t newline = in.find(U'\n');
    if (in.empty() || newline == std::u32string::npos) return std::nullopt;
    TFormatSettings settings;
    settings.DecimalSeparator = in[0];
    // Relies on neither separator holding a newline: the decimal string lies between index 1 and
    // the first newline, the thousand string after it.
    settings.WriteDecimalSeparator = in.substr(1, newline - 1);
    settings.WriteThousandSeparator = in.substr(newline + 1);
    return settings;
  }

  static std::filesystem::path folder_;
};

std::filesystem::path GeneratedLocaleTest::folder_;

struct LocaleCase {
  const char* numeric;
  const char* ctype;
  char32_t read;
  std::u32string writeDecimal;
  std::u32string writeThousand;
};

TEST_F(GeneratedLocaleTest, ReadsTheSeparatorsAsCodePoints) {
  const std::vector<LocaleCase> cases = {
      {"pl_PL.UTF-8", "pl_PL.UTF-8", U',', U",", U"\u202F"},
      {"en_US.UTF-8", "en_US.UTF-8", U'.', U".", U","},
      {"C", "C", U'.', U".", U""},
      // The numeric settings are decoded in their own codeset, not in that of LC_CTYPE.
      {"pl_PL.UTF-8", "C", U',', U",", U"\u202F"},
      {"C", "pl_PL.UTF-8", U'.', U".", U""},
  };
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(std::string(c.numeric) + " / " + c.ctype);
    const std::optional<TFormatSettings> read = readInChild(c.numeric, c.ctype);
    ASSERT_TRUE(read.has_value()) << "locale not generated or not readable";
    const TFormatSettings& settings = *read;
    EXPECT_EQ(settings.DecimalSeparator, c.read);
    EXPECT_TRUE(settings.WriteDecimalSeparator == c.writeDecimal);
    EXPECT_TRUE(settings.WriteThousandSeparator == c.writeThousand);
  }
}

TEST(UserFormatSettingsTest, KeepsWhatTheStartUpSets) {
  EXPECT_EQ(UserFormatSettings().DecimalSeparator, U'.');
  EXPECT_TRUE(UserFormatSettings().WriteThousandSeparator == U",");
  const TFormatSettings polish = TFormatSettings::FromLocaleSettings(U",", U"\u202F");
  SetUserFormatSettings(polish);
  EXPECT_EQ(UserFormatSettings().DecimalSeparator, U',');
  EXPECT_TRUE(UserFormatSettings().WriteThousandSeparator == U"\u202F");
  // EXPECT failures do not leave the test, so this reset runs even when a check above fails.
  SetUserFormatSettings(TFormatSettings{});
}

}  // namespace
