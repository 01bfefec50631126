/*
 * Implements the security service's one method. FindProperty scans a properties string pair by
 * pair with TakeUntil and TrimSpaces. GetCurrentUserID reads the UserID pair, converts it through
 * Variant::ToLong, and turns a missing or unconvertible value into a ComError with
 * kErrInvalidProcedureCall.
 */
#include "host/security_info.h"

#include "host/text_case.h"
#include "velmora/com_error.h"
#include "velmora/variant.h"

namespace velmora::host {

namespace {

constexpr const char* kSource = "Quessel.SecurityInfo";

// Takes the text up to the first `delimiter` out of `rest` (all of it when there is none).
std::string_view TakeUntil(std::string_view& rest, char delimiter) {
  size_t pos = rest.find(delimiter);
  std::string_view token = rest.substr(0, pos);
  // With no delimiter, the whole remainder becomes the token and `rest` becomes empty, which ends
  // the scan in FindProperty.
  rest = pos == std::string_view::npos ? std::string_view() : rest.substr(pos + 1);
  return token;
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::string> FindProperty(std::string_view props, std::string_view key) {
  std::string_view rest = props;
  while (true) {
    std::string_view name = TrimSpaces(TakeUntil(rest, '='));
    // An empty name ends the search; this happens when the string is used up or when a pair such
    // as "=x" has no name.
    if (name.empty()) return std::nullopt;
    rest = TrimSpaces(rest);
    std::string_view value;
    // For a braced value, "ConnectString={a=1;b=2};UserID=7" yields "a=1;b=2". The TakeUntil that
    // follows then drops everything up to the next ";", leaving "UserID=7".
    if (!rest.empty() && rest.front() == '{') {
      rest.remove_prefix(1);
      value = TakeUntil(rest, '}');
      TakeUntil(rest, ';');
    } else {
      value = TakeUntil(rest, ';');
    }
    if (EqualsNoCase(name, key)) return std::string(TrimSpaces(value));
  }
}

int32_t SecurityInfo::GetCurrentUserID(std::string_view props) const {
  auto text = FindProperty(props, "UserID");
  if (!text) {
    throw ComError(kErrInvalidProcedureCall, kSource,
                   "The caller's user is unknown: the request carries no UserID (expected \"UserID=<number>\").");
  }
  // Converted as the host converts a text to a 32-bit integer: a fraction rounds to the nearest
  // whole number, ties to even.
  try {
    // For example, "7" gives 7 and "7.5" gives 8. Text that is not a number, or that lies outside
    // 32 bits, raises a ComError that the handler below replaces.
    return Variant(*text).ToLong();
  } catch (const ComError&) {
    throw ComError(kErrInvalidProcedureCall, kSource,
                   "The caller's user is unknown: the request's UserID \"" + *text +
                       "\" is not a number between -2147483648 and 2147483647.");
  }
}

const DispatchTable<SecurityInfo>& SecurityInfo::Dispatch() {
  static const auto table = DispatchTable<SecurityInfo>().Method(
      "GetCurrentUserID", {{"propsString", ValueKind::kText}}, ValueKind::kNumber,
      [](SecurityInfo& self, Args& a) { return Variant(self.GetCurrentUserID(a[0].ToString())); });
  return table;
}

VELMORA_REGISTER_DISPATCH_CLASS("Quessel.SecurityInfo", SecurityInfo);

}  // namespace velmora::host
