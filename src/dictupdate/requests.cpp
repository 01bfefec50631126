/*
 * Shared helpers for reading requests and connection arguments. A null request becomes an empty
 * dictionary, request text containing a NUL character is rejected, and conversion errors are
 * raised again with the key named. A connection argument is taken as an open connection or else as
 * a DSN string to open. Stamp dictionaries get the operator's IP and host first, then the target
 * row through AimStamp.
 */
#include "dictupdate/requests.h"

#include "ado/text_util.h"
#include "frame/statement_text.h"
#include "velmora/com_error.h"

namespace velmora::dictupdate {

std::shared_ptr<HostDictionary> RequestOrEmpty(const std::shared_ptr<HostDictionary>& dict) {
  // A non-null request is shared, not copied, so later writes through it reach the caller's
  // dictionary.
  return dict ? dict : HostDictionary::Create();
}

std::string RequestText(const HostDictionary& dict, std::string_view key, std::string_view fallback) {
  // A missing key yields the fallback, and the NUL check applies to the fallback too.
  return CheckedRequestText(dict.GetValue(key, Variant(fallback)).ToString(), key);
}

std::string CheckedRequestText(std::string text, std::string_view key) {
  if (text.find('\0') != std::string::npos) {
    throw ComError(kErrInvalidProcedureCall, "",
                   "The request's \"" + std::string(key) +
                       "\" holds a NUL character (code 0), which no name or text of the dictionary may contain.");
  }
  return text;
}

// Whitespace-only text counts as blank.
bool IsBlank(std::string_view text) { return ado::TrimSpace(text).empty(); }

// An object must be a connection or a type-mismatch error is raised. Any other value is read as a
// DSN: the call is initialized with it and a new connection is opened.
std::shared_ptr<ado::Connection> ConnectionFrom(frame::PublicObject& frame, const Variant& connection) {
  if (connection.IsObject()) {
    if (auto open = std::dynamic_pointer_cast<ado::Connection>(connection.ToObject())) return open;
    throw ComError(kErrTypeMismatch, "", "The connection argument is not a database connection.");
  }
  frame.InitializeCall(connection.ToString());
  return frame.OpenConnection();
}

Variant ConnectionValue(const std::shared_ptr<ado::Connection>& connection) {
  return Variant(std::static_pointer_cast<Object>(connection));
}

std::shared_ptr<HostDictionary> StampRequestFrom(const HostDictionary& request) {
  auto stamp = HostDictionary::Create();
  stamp->SetValue("OperatorIP", Variant(RequestText(request, "OperatorIP")));
  stamp->SetValue("OperatorHost", Variant(RequestText(request, "OperatorHost")));
  return stamp;
}

void AimStamp(HostDictionary& stamp, std::string_view table, std::string_view id) {
  stamp.SetValue("TableName", Variant(table));
  // The key column is always "ID", so only tables keyed by ID can be aimed at.
  stamp.SetValue("TableKey", Variant("ID"));
  stamp.SetValue("TableKeyValue", Variant(id));
}

namespace {

std::string Shown(const Variant& value) {
  return value.IsNull() ? "Null" : value.IsObject() ? "an object" : "\"" + value.ToString() + "\"";
}

// Runs `convert`; a conversion error is raised again with a description naming the request key.
template <class Convert>
auto Converted(const Variant& value, std::string_view key, std::string_view expected, Convert convert) {
  // Only ComError is caught: its number is kept and the description is replaced. For example, key
  // "Step" holding "abc" in LongFromRequest reads: must be a number between -2147483648 and
  // 2147483647, but it is "abc".
  try {
    return convert(value);
  } catch (const ComError& error) {
    throw ComError(error.Number(), "",
                   "The request's \"" + std::string(key) + "\" must be " + std::string(expected) + ", but it is " +
                       Shown(value) + ".");
  }
}

}  // namespace

std::string NumberFromRequest(const Variant& value, std::string_view key) {
  return Converted(value, key, "a number", [](const Variant& v) { return frame::SqlNumber(v); });
}

int32_t LongFromRequest(const Variant& value, std::string_view key) {
  return Converted(value, key, "a number between -2147483648 and 2147483647",
                   [](const Variant& v) { return v.ToLong(); });
}

bool FlagFromRequest(const Variant& value, std::string_view key) {
  return Converted(value, key, "True, False or a number", [](const Variant& v) { return v.ToBool(); });
}

}  // namespace velmora::dictupdate
