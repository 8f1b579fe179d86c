// The user's number-text settings, read from the C library's numeric locale.
#pragma once

#include "rtl/number_text.h"

// Reads the decimal and thousand separators of the current LC_NUMERIC locale as code points.
// The caller sets the locale from the environment first (setlocale(LC_ALL, "")).
TFormatSettings ReadFormatSettingsFromCLocale();

// The settings that the program's number text uses, taken once at start-up.
// Linux announces no change of the regional settings to a running program.
const TFormatSettings& UserFormatSettings() noexcept;
void SetUserFormatSettings(const TFormatSettings& settings);
