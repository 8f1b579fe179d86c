#include "locale_settings.h"

// Placeholder until the locale reading lands.
TFormatSettings ReadFormatSettingsFromCLocale() { return {}; }

namespace {
TFormatSettings gUserSettings;
}

const TFormatSettings& UserFormatSettings() noexcept { return gUserSettings; }
void SetUserFormatSettings(const TFormatSettings& settings) { gUserSettings = settings; }
