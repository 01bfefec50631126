// How many terminal columns a UTF-8 text takes: East Asian wide and full-width characters two,
// combining marks and control characters none, everything else one.
#ifndef VELMORA_CLI_DISPLAY_WIDTH_H_
#define VELMORA_CLI_DISPLAY_WIDTH_H_

#include <cstddef>
#include <string_view>

namespace velmora::cli {

size_t DisplayWidth(std::string_view utf8);

}  // namespace velmora::cli

#endif  // VELMORA_CLI_DISPLAY_WIDTH_H_
