// clsGuID: new identifiers for metadata rows.
#ifndef VELMORA_FRAME_CLS_GUID_H_
#define VELMORA_FRAME_CLS_GUID_H_

#include <string>

namespace velmora::frame {

class clsGuID {  // NOLINT(readability-identifier-naming): the class keeps its interface name
 public:
  // A new random identifier as 38 characters, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with
  // upper-case hexadecimal digits; the empty text if it cannot be made. Never throws.
  static std::string GenUUID() noexcept;
};

}  // namespace velmora::frame

#endif  // VELMORA_FRAME_CLS_GUID_H_
