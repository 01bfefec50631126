#include "dictupdate/call_frame.h"

#include "ado/text_util.h"
#include "frame/statement_text.h"
#include "velmora/com_error.h"

namespace velmora::dictupdate {

std::shared_ptr<HostDictionary> RequestOrEmpty(const std::shared_ptr<HostDictionary>& dict) {
  return dict ? dict : HostDictionary::Create();
}

std::string RequestText(const HostDictionary& dict, std::string_view key, std::string_view fallback) {
  return dict.GetValue(key, Variant(fallback)).ToString();
}

bool IsBlank(std::string_view text) { return ado::TrimSpace(text).empty(); }

std::shared_ptr<ado::Recordset> Run(ado::Connection& connection, std::string_view sql) {
  return connection.Execute(sql);
}

bool HasRow(const std::shared_ptr<ado::Recordset>& rows) { return rows && rows->IsOpen() && !rows->Eof(); }

std::string Text(const std::shared_ptr<ado::Recordset>& rows, std::string_view column) {
  return HostUtility::ValueOrDefault(rows->Value(column), Variant("")).ToString();
}

std::shared_ptr<ado::Connection> ConnectionFrom(CallFrame& frame, const Variant& connection) {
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
  stamp.SetValue("TableKey", Variant("ID"));
  stamp.SetValue("TableKeyValue", Variant(id));
}

std::string NumberFromRequest(const Variant& value, std::string_view key) {
  try {
    return frame::SqlNumber(value);
  } catch (const ComError&) {
    std::string shown = value.IsNull() ? "Null" : value.IsObject() ? "an object" : "\"" + value.ToString() + "\"";
    throw ComError(kErrTypeMismatch, "",
                   "The request's \"" + std::string(key) + "\" must be a number, but it is " + shown + ".");
  }
}

std::string RequestIdentifier(std::string_view name) {
  bool plain = !name.empty();
  for (char c : name) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    plain = plain && (letter || (c >= '0' && c <= '9'));
  }
  if (plain && !(name.front() >= '0' && name.front() <= '9')) return std::string(name);
  return frame::SqlIdentifier(name);
}

std::string_view BridgeLanguage(std::string_view language_id) {
  if (language_id == "CHT") return "zh-CHT";
  if (language_id == "EN") return "en";
  return "zh-CHS";
}

}  // namespace velmora::dictupdate
