// Any bytes read as a form stream give a tree or EReadError, and a tree that was read survives
// the writer and the reader unchanged. The same bytes read as text give a tree or EParserError,
// and a parsed tree survives the stream as well. The bytes read as an icon give an image whose
// pixels lie within the bytes, or nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "formstream/form_stream.h"
#include "formstream/icon_decode.h"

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
  if (const std::optional<IconBitmap> icon = FindPlainIcon({data, size})) {
    const auto pixels =
        static_cast<std::size_t>(icon->width) * static_cast<std::size_t>(icon->height);
    if (icon->width < 1 || icon->width > 256 || icon->height < 1 || icon->height > 256 ||
        icon->rows.size() != pixels * 4 || icon->rows.data() < data ||
        icon->rows.data() + icon->rows.size() > data + size) {
      __builtin_trap();
    }
    volatile std::uint32_t pixel = 0;  // every pixel read, so that the sanitizer sees each
    for (int y = 0; y < icon->height; ++y) {
      for (int x = 0; x < icon->width; ++x) pixel = icon->Argb(x, y);
    }
    (void)pixel;
  }
  return 0;
}
