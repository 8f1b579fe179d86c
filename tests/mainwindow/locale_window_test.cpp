// The window with the separators of real generated locales: the settings are read from the C
// library's numeric locale as the platform does at start-up.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/mainwindow/unit1_test_support.h"
#include "tests/support/generated_locales.h"

namespace {

class LocaleWindowTest : public Unit1Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = generateLocales({"pl_PL", "en_US"});
    ASSERT_FALSE(folder_.empty()) << "no temporary folder for the locales";
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

  // Takes the user's settings from the named generated locale, then restores "C".
  void useLocale(const char* name) {
    setenv("LOCPATH", folder_.c_str(), 1);
    const bool numeric = std::setlocale(LC_NUMERIC, name) != nullptr;
    const bool ctype = std::setlocale(LC_CTYPE, name) != nullptr;
    if (numeric && ctype) SetUserFormatSettings(ReadFormatSettingsFromCLocale());
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_CTYPE, "C");
    unsetenv("LOCPATH");
    ASSERT_TRUE(numeric && ctype) << "cannot use the generated locale " << name;
  }

  static std::filesystem::path folder_;
};

std::filesystem::path LocaleWindowTest::folder_;

TEST_F(LocaleWindowTest, PolishSeparators) {
  useLocale("pl_PL.UTF-8");
  typeInto(form().Edit31, "2");
  setRow(1, "1", "1", "1234,5678");
  setRow(2, "3", "5", "1e6");
  click();
  // Precision 8: digits beyond the eighth are written as 0.
  const std::string nnbsp = "\u202f";
  EXPECT_EQ((std::vector<std::string>{
                "1" + nnbsp + "234,568", "1" + nnbsp + "234,568", "1,0000",
                "1" + nnbsp + "000" + nnbsp + "000,000", "333" + nnbsp + "333,330", "0,3333",
                "1,3333", "334" + nnbsp + "567,9000", "1" + nnbsp + "001" + nnbsp + "234,6000"}),
            outputs(2));
  EXPECT_TRUE(shown().empty());

  // The full stop is no separator here.
  setRow(1, "1", "1", "1234.5");
  click();
  EXPECT_EQ(std::vector{Info(kCatchMessage)}, shown());
}

TEST_F(LocaleWindowTest, EnglishSeparators) {
  useLocale("en_US.UTF-8");
  typeInto(form().Edit31, "1");
  setRow(1, "1", "1", "1234.5678");
  click();
  EXPECT_EQ((std::vector<std::string>{"1,234.568", "1,234.568", "1.0000", "1.0000", "1,234.5678",
                                      "1,234.5678"}),
            outputs(1));
  EXPECT_TRUE(shown().empty());
}

}  // namespace
