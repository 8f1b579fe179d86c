#include "rtl/locale_settings.h"

#include <langinfo.h>
#include <locale.h>
#include <clocale>
#include <cstring>
#include <cwchar>

#include <optional>
#include <string>

static_assert(sizeof(wchar_t) == 4, "wchar_t must hold UTF-32 code points");

namespace {

// Decodes a setting in the codeset of the locale that is current for this thread.
// Nothing when the bytes are no valid text in that codeset.
std::optional<std::u32string> decodeSetting(const char* bytes) {
  std::u32string out;
  std::mbstate_t state{};
  const char* p = bytes;
  std::size_t left = std::strlen(bytes);
  while (left > 0) {
    wchar_t c = 0;
    const std::size_t used = std::mbrtowc(&c, p, left, &state);
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
      return std::nullopt;
    }
    if (used == 0) break;
    out.push_back(static_cast<char32_t>(c));
    p += used;
    left -= used;
  }
  return out;
}

TFormatSettings gUserSettings;

}  // namespace

TFormatSettings ReadFormatSettingsFromCLocale() {
  // The separators are bytes in the codeset of the numeric locale, so they are decoded with a
  // character type of that same locale, whatever LC_CTYPE says.
  const char* const name = std::setlocale(LC_NUMERIC, nullptr);
  const locale_t numeric =
      name != nullptr ? newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, name, locale_t{}) : locale_t{};
  std::optional<std::u32string> decimal;
  std::optional<std::u32string> thousand;
  if (numeric != locale_t{}) {
    const locale_t previous = uselocale(numeric);
    decimal = decodeSetting(nl_langinfo_l(RADIXCHAR, numeric));
    thousand = decodeSetting(nl_langinfo_l(THOUSEP, numeric));
    uselocale(previous);
    freelocale(numeric);
  } else {
    const std::lconv* const conventions = std::localeconv();
    decimal = decodeSetting(conventions->decimal_point);
    thousand = decodeSetting(conventions->thousands_sep);
  }
  // A setting that cannot be read falls back to the full stop and the comma.
  return TFormatSettings::FromLocaleSettings(decimal.value_or(U"."), thousand.value_or(U","));
}

const TFormatSettings& UserFormatSettings() noexcept {
  return gUserSettings;
}

void SetUserFormatSettings(const TFormatSettings& settings) {
  gUserSettings = settings;
}
