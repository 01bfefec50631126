// The per-call state of the administration classes (request context, data source, language),
// and the small helpers they share.
#ifndef VELMORA_ADMIN_CALL_FRAME_H_
#define VELMORA_ADMIN_CALL_FRAME_H_

#include <memory>
#include <string>
#include <string_view>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "frame/public_object.h"

namespace velmora::admin {

// Connections read committed data.
class CallFrame : public frame::PublicObject {
 public:
  using PublicObject::InitializeCall;
  using PublicObject::LanguageId;
  using PublicObject::Localize;
  using PublicObject::OpenConnection;
  using PublicObject::Parse;
};

// Runs `sql`; its result set, or nullptr when it returned none.
std::shared_ptr<ado::Recordset> Run(ado::Connection& connection, std::string_view sql);
// True when `rows` holds a current row.
bool HasRow(const std::shared_ptr<ado::Recordset>& rows);
// The value of `column` in the current row as text, Null as "".
std::string TextOrEmpty(const ado::Recordset& rows, std::string_view column);

// A name for a statement: as it stands when it is a plain name (letters, digits and "_", not
// starting with a digit), otherwise in brackets with "]" doubled, so that it names one object.
std::string Identifier(std::string_view name);

}  // namespace velmora::admin

#endif  // VELMORA_ADMIN_CALL_FRAME_H_
