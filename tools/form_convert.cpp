// Converts a form description from its text notation to the binary component stream.
//   form_convert <input.dfm> <output>
// A malformed text prints "<input>(<line>,<column>): expected ..." and fails, leaving no output.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

#include "formstream/form_stream.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: form_convert <input.dfm> <output>\n";
    return 2;
  }
  const std::string input = argv[1];
  const std::filesystem::path output = argv[2];
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << input << ": cannot open\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    const auto bytes = WriteFormStream(ParseFormText(text, input));
    // Written beside the output and renamed, so a failed run never leaves a stale stream.
    std::filesystem::path temporary = output;
    temporary += ".tmp";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        std::cerr << output.string() << ": cannot write\n";
        return 1;
      }
    }
    std::filesystem::rename(temporary, output);
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    return 1;
  }
  return 0;
}
