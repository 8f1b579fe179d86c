#include "locale_settings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Compiles real locales from the system's locale sources into a temporary folder, and points
// LOCPATH at it while a test sets them.
class GeneratedLocaleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "number-locales-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    for (const char* name : {"pl_PL", "en_US"}) {
      const std::string command = "localedef -i " + std::string(name) + " -f UTF-8 '" +
                                  (folder_ / (std::string(name) + ".UTF-8")).string() +
                                  "' >/dev/null 2>&1";
      std::system(command.c_str());  // warnings give a non-zero status; checked when loaded
    }
  }

  static void TearDownTestSuite() {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  void SetUp() override {
    ASSERT_FALSE(folder_.empty()) << "no temporary folder for the locales";
    saved_ = std::setlocale(LC_ALL, nullptr);
    setenv("LOCPATH", folder_.c_str(), 1);
  }

  void TearDown() override {
    std::setlocale(LC_ALL, saved_.c_str());
    unsetenv("LOCPATH");
  }

  static std::filesystem::path folder_;
  std::string saved_;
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
    ASSERT_NE(std::setlocale(LC_NUMERIC, c.numeric), nullptr) << "locale not generated";
    ASSERT_NE(std::setlocale(LC_CTYPE, c.ctype), nullptr) << "locale not generated";
    const TFormatSettings settings = ReadFormatSettingsFromCLocale();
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
  SetUserFormatSettings(TFormatSettings{});
}

}  // namespace
