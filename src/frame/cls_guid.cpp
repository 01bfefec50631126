/*
 * Formats a random libuuid value in upper case inside braces, and turns any failure or unexpected
 * length into the empty text.
 */
#include "frame/cls_guid.h"

#include <uuid/uuid.h>

namespace velmora::frame {

std::string clsGuID::GenUUID() noexcept {
  try {
    uuid_t uuid;
    uuid_generate_random(uuid);
    char text[37] = {};
    uuid_unparse_upper(uuid, text);
    std::string out = "{" + std::string(text) + "}";
    return out.size() == 38 ? out : std::string();
  } catch (...) {
    return std::string();
  }
}

}  // namespace velmora::frame
