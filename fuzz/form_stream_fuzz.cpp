// Any bytes read as a form stream give a tree or EReadError, and a tree that was read survives
// the writer and the reader unchanged. The same bytes read as text give a tree or EParserError,
// and a parsed tree survives the stream as well. The bytes read as an icon give an image whose
// pixels fill its size, or nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "form_stream.h"
#include "icon_decode.h"

namespace {

void checkStreamRoundTrip(const FormObject& tree) {
  const FormObject back = ReadFormStream(WriteFormStream(tree));
  if (!(back == tree)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    checkStreamRoundTrip(ReadFormStream({data, size}));
  } catch (const EReadError&) {
  }
  try {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkStreamRoundTrip(ParseFormText(text, "fuzz.dfm"));
  } catch (const EParserError&) {
  }
  if (const std::optional<IconPixels> icon = DecodePlainIcon({data, size})) {
    if (icon->width < 1 || icon->width > 256 || icon->height < 1 || icon->height > 256 ||
        icon->argb.size() != static_cast<std::size_t>(icon->width) * icon->height) {
      __builtin_trap();
    }
  }
  return 0;
}
