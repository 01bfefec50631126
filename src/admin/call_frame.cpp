#include "admin/call_frame.h"

#include "frame/statement_text.h"
#include "velmora/host_dictionary.h"

namespace velmora::admin {

std::shared_ptr<ado::Recordset> Run(ado::Connection& connection, std::string_view sql) {
  return connection.Execute(sql);
}

bool HasRow(const std::shared_ptr<ado::Recordset>& rows) { return rows && rows->IsOpen() && !rows->Eof(); }

std::string TextOrEmpty(const ado::Recordset& rows, std::string_view column) {
  return HostUtility::ValueOrDefault(rows.Value(column), Variant("")).ToString();
}

std::string Identifier(std::string_view name) {
  bool plain = !name.empty() && !(name.front() >= '0' && name.front() <= '9');
  for (char c : name) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    plain = plain && (letter || (c >= '0' && c <= '9'));
  }
  return plain ? std::string(name) : frame::SqlIdentifier(name);
}

}  // namespace velmora::admin
