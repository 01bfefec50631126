// The runtime errors that conversions raise, with texts a user can act on.
#ifndef VELMORA_HOST_VARIANT_ERRORS_H_
#define VELMORA_HOST_VARIANT_ERRORS_H_

#include <string_view>

namespace velmora::host {

// The source text of errors raised by the value conversions.
inline constexpr std::string_view kRuntimeSource = "Velmora";

[[noreturn]] void RaiseInvalidUseOfNull();
// `target` names what the value was to become ("a 16-bit integer").
[[noreturn]] void RaiseOverflow(std::string_view target);
[[noreturn]] void RaiseTypeMismatch(std::string_view what, std::string_view target);

}  // namespace velmora::host

#endif  // VELMORA_HOST_VARIANT_ERRORS_H_
