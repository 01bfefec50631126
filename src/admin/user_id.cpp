#include "admin/user_id.h"

#include <charconv>
#include <string>

#include "ado/text_util.h"
#include "velmora/com_error.h"

namespace velmora::admin {
namespace {

constexpr std::string_view kKey = "userid=";
constexpr std::string_view kSource = "Velmora.clsSysParamsInfo::GetClickOnceURL";

}  // namespace

int32_t UserIdFromProperties(std::string_view s) {
  std::string lower = ado::ToLowerAscii(s);
  size_t at = lower.find(kKey);
  if (at == std::string::npos) {
    throw ComError(kErrInvalidProcedureCall, std::string(kSource),
                   "The request does not name its user: the properties string has no \"UserID=<number>\".");
  }
  std::string_view rest = s.substr(at + kKey.size());
  std::string_view value = rest.substr(0, rest.find(';'));
  std::string_view digits = ado::TrimSpace(value);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int32_t user = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), user);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw ComError(kErrInvalidProcedureCall, std::string(kSource),
                   "The request's user number \"" + std::string(value) +
                       "\" is not a whole number between -2147483648 and 2147483647.");
  }
  return user;
}

}  // namespace velmora::admin
