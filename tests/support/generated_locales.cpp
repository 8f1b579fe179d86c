/*
 * Makes a unique folder under the temporary directory and compiles each named locale into it with
 * localedef; the exit status is ignored.
 */
#include "tests/support/generated_locales.h"

#include <stdlib.h>

#include <cstdlib>
#include <string>

std::filesystem::path generateLocales(std::initializer_list<const char*> names) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "generated-locales-XXXXXX").string();
  // mkdtemp replaces XXXXXX in the string's own buffer, so pattern holds the created path
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const std::filesystem::path folder = pattern;
  for (const char* name : names) {
    const std::string command = "localedef -i " + std::string(name) + " -f UTF-8 '" +
                                (folder / (std::string(name) + ".UTF-8")).string() +
                                "' >/dev/null 2>&1";
    std::system(command.c_str());  // warnings give a non-zero status
  }
  return folder;
}
