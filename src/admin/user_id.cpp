#include "admin/user_id.h"

#include <string>

#include "host/text_case.h"
#include "velmora/com_error.h"
#include "velmora/variant.h"

namespace velmora::admin {
namespace {

constexpr std::string_view kKey = "userid=";
constexpr std::string_view kSource = "Velmora.clsSysParamsInfo::GetClickOnceURL";

}  // namespace

int32_t UserIdFromProperties(std::string_view s) {
  std::string lower = host::ToLowerAscii(s);
  size_t at = lower.find(kKey);
  if (at == std::string::npos) {
    throw ComError(kErrInvalidProcedureCall, std::string(kSource),
                   "The request does not name its user: the properties string has no \"UserID=<number>\".");
  }
  std::string_view rest = s.substr(at + kKey.size());
  std::string_view value = rest.substr(0, rest.find(';'));
  // Converted as the host converts a text to a 32-bit integer: a fraction rounds to the nearest
  // whole number, ties to even.
  try {
    return Variant(std::string(value)).ToLong();
  } catch (const ComError&) {
    throw ComError(kErrInvalidProcedureCall, std::string(kSource),
                   "The request's user number \"" + std::string(value) +
                       "\" is not a number between -2147483648 and 2147483647.");
  }
}

}  // namespace velmora::admin
