#include "host/member_info.h"

namespace velmora::host {

std::string_view ValueKindText(ValueKind kind) {
  switch (kind) {
    case ValueKind::kNone:
      return "none";
    case ValueKind::kText:
      return "text";
    case ValueKind::kNumber:
      return "number";
    case ValueKind::kBoolean:
      return "boolean";
    case ValueKind::kDictionary:
      return "dictionary";
    case ValueKind::kVector:
      return "vector";
    case ValueKind::kVariant:
      return "variant";
    case ValueKind::kConnection:
      return "connection";
    case ValueKind::kResultSet:
      return "result set";
  }
  return "variant";
}

}  // namespace velmora::host
