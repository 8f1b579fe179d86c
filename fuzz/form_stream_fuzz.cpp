// Any bytes read as a form stream give a tree or EReadError, and a tree that was read survives
// the writer and the reader unchanged. The same bytes read as text give a tree or EParserError,
// and a parsed tree survives the stream as well.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formstream/form_stream.h"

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
  return 0;
}
