// What `velmora call` and `velmora serve` share: the member a PROGID.METHOD names, its
// arguments checked and converted by the member's parameter kinds, and the JSON object that
// reports the call (result, dictionary arguments afterwards, transaction; or the error).
#ifndef VELMORA_CLI_CALL_TARGET_H_
#define VELMORA_CLI_CALL_TARGET_H_

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/dispatch.h"
#include "host/member_info.h"
#include "host/method_guide.h"
#include "velmora/com_error.h"
#include "velmora/variant.h"

namespace velmora::cli {

// The placeholder argument that stands for the caller's properties string.
inline constexpr std::string_view kDsnPlaceholder = "@dsn";

struct CallTarget {
  std::string progid;
  std::string member;
  InvokeKind kind = InvokeKind::kMethod;
  std::optional<std::vector<host::ParamInfo>> params;  // nothing: not described, any arguments
  const host::MethodGuide* guide = nullptr;             // the keys it reads, when declared

  std::string Name() const { return progid + "." + member; }
  // "PROGID.METHOD(name: kind, [optional: kind])", for messages.
  std::string Signature() const;
};

// The member `text` (PROGID.METHOD) names, with its spelling as declared. UsageError when the
// text is not PROGID.METHOD or the class does not have the method.
CallTarget ResolveCallTarget(const std::string& text);
// As above for a progid and a member given apart.
CallTarget ResolveCallTarget(const std::string& progid, const std::string& member);

// UsageError unless `count` arguments fit the target's parameters.
void CheckArgumentCount(const CallTarget& target, size_t count);

// The report of a call that returned: its "result" is written from the result value itself
// (WriteJsonLine), "dicts" holds every dictionary argument as it stands after the call.
nlohmann::ordered_json CallResultDocument(const std::vector<Variant>& values);
// The report of a call that raised `error`.
nlohmann::ordered_json CallErrorDocument(const ComError& error);

}  // namespace velmora::cli

#endif  // VELMORA_CLI_CALL_TARGET_H_
