// Writes the program's icons.
//   make_icon main <out.ico>     the executable's icon
//   make_icon window <out.ico>   the window's icon
//   make_icon dfm <Unit1.dfm>    replaces the hex of `Icon.Data = {...}` with the window's icon
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tools/icon_art.h"

namespace {

bool writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string asText(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The block runs from the line "<indent>Icon.Data = {" to the first '}' after it; the hex goes
// on lines of 32 bytes, indented two more spaces, as the text writer lays binary out.
int refreshDfm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot open\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string key = "Icon.Data = {";
  const std::size_t keyAt = text.find(key);
  if (keyAt == std::string::npos) {
    std::cerr << path << ": no 'Icon.Data = {' to refresh\n";
    return 1;
  }
  const std::size_t lineStart = text.rfind('\n', keyAt) + 1;  // npos + 1 is 0
  const std::string indent = text.substr(lineStart, keyAt - lineStart) + "  ";
  const std::size_t close = text.find('}', keyAt);
  if (close == std::string::npos) {
    std::cerr << path << ": 'Icon.Data = {' is not closed\n";
    return 1;
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  const std::vector<std::uint8_t> icon = WindowIconFile();
  for (std::size_t i = 0; i < icon.size(); ++i) {
    if (i % 32 == 0) hex += "\n" + indent;
    hex += kDigits[icon[i] >> 4];
    hex += kDigits[icon[i] & 15];
  }
  const std::string updated = text.substr(0, keyAt + key.size()) + hex + text.substr(close);
  if (updated != text && !writeFile(path, updated)) {
    std::cerr << path << ": cannot write\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && (args[0] == "main" || args[0] == "window")) {
    const auto icon = args[0] == "main" ? MainIconFile() : WindowIconFile();
    if (!writeFile(args[1], asText(icon))) {
      std::cerr << args[1] << ": cannot write\n";
      return 1;
    }
    return 0;
  }
  if (args.size() == 2 && args[0] == "dfm") return refreshDfm(args[1]);
  std::cerr << "usage: make_icon main|window <out.ico> | make_icon dfm <Unit1.dfm>\n";
  return 2;
}
