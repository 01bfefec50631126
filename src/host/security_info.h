// "Quessel.SecurityInfo": the security service. It names the calling host user from the
// request's properties string.
#ifndef VELMORA_HOST_SECURITY_INFO_H_
#define VELMORA_HOST_SECURITY_INFO_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/dispatch.h"

namespace velmora::host {

// The value of `key` (letter case ignored) in a properties string of "key=value;" pairs, where
// a value holding ";" stands in braces ("ConnectString={a=1;b=2};UserID=7"). Nothing when the
// key is absent; the first pair wins when a key repeats.
std::optional<std::string> FindProperty(std::string_view props, std::string_view key);

class SecurityInfo : public Dispatchable<SecurityInfo> {
 public:
  static const DispatchTable<SecurityInfo>& Dispatch();
  std::string_view TypeName() const override { return "SecurityInfo"; }

  // The "UserID" pair as a 32-bit integer. ComError 5 when it is absent or not a whole number.
  int32_t GetCurrentUserID(std::string_view props) const;
};

}  // namespace velmora::host

#endif  // VELMORA_HOST_SECURITY_INFO_H_
