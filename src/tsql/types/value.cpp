#include "tsql/types/value.h"

#include <cstdio>

namespace velmora::tsql {

std::string Value::ToString() const {
  if (IsNull()) return {};
  if (IsInteger()) return std::to_string(AsInteger());
  if (IsReal()) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", AsReal());
    return buffer;
  }
  if (IsText()) return AsText();
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "0x";
  for (unsigned char byte : AsBinary()) {
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

}  // namespace velmora::tsql
