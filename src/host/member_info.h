// The description of a class's late-bound members: what `velmora methods` lists and what the
// command line uses to turn its arguments into values.
#ifndef VELMORA_HOST_MEMBER_INFO_H_
#define VELMORA_HOST_MEMBER_INFO_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::host {

// The kind of a parameter or a result.
enum class ValueKind {
  kNone,        // no result
  kText,
  kNumber,
  kBoolean,
  kDictionary,  // HostDictionary
  kVector,      // HostVector of dictionaries
  kVariant,     // any value
  kConnection,  // a database connection object
  kResultSet,
};

// "text", "number", "boolean", "dictionary", "vector", "variant", "connection", "result set",
// "none".
std::string_view ValueKindText(ValueKind kind);

struct ParamInfo {
  std::string name;
  ValueKind kind = ValueKind::kVariant;
  bool optional = false;
};

enum class MemberKind { kMethod, kProperty };

struct MemberInfo {
  std::string name;
  int32_t dispid = 0;
  MemberKind kind = MemberKind::kMethod;
  std::vector<ParamInfo> params;
  ValueKind result = ValueKind::kNone;  // for a property: its type
  bool readable = true;                 // properties only
  bool writable = false;                // properties only
};

}  // namespace velmora::host

#endif  // VELMORA_HOST_MEMBER_INFO_H_
