#include "cli/display_width.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace velmora::cli {
namespace {

size_t CharacterWidth(UChar32 c) {
  if (c < 0) return 1;  // a malformed byte shows as one replacement character
  int8_t type = u_charType(c);
  if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) {
    return 0;
  }
  int width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
  return (width == U_EA_WIDE || width == U_EA_FULLWIDTH) ? 2 : 1;
}

}  // namespace

size_t DisplayWidth(std::string_view utf8) {
  size_t width = 0;
  int32_t i = 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  while (i < length) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    width += CharacterWidth(c);
  }
  return width;
}

}  // namespace velmora::cli
