// Real locales for the locale tests, compiled from the system's locale sources with localedef.
#pragma once

#include <filesystem>
#include <initializer_list>

// Compiles each named locale as <name>.UTF-8 into a new temporary folder, to be found through
// LOCPATH, and returns the folder (empty when none could be made); the caller removes it.
// localedef's warnings are ignored: a locale that did not compile fails when it is set.
std::filesystem::path generateLocales(std::initializer_list<const char*> names);
