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

}  // namespace velmora::admin

#endif  // VELMORA_ADMIN_CALL_FRAME_H_
