// The per-call state of a DictInfo object and the frame that most of its methods share.
#ifndef VELMORA_DICTINFO_CALL_FRAME_H_
#define VELMORA_DICTINFO_CALL_FRAME_H_

#include <memory>
#include <string>
#include <string_view>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "frame/method_scope.h"
#include "frame/public_object.h"

namespace velmora::dictinfo {

// The transaction attribute of the class: it joins a caller's transaction when there is one.
inline constexpr host::TransactionAttribute kAttribute = host::TransactionAttribute::kSupported;

// Request context, data source and language of the current call; connections read
// uncommitted data.
class CallFrame : public frame::PublicObject {
 public:
  CallFrame() : PublicObject(true) {}
  using PublicObject::InitializeCall;
  using PublicObject::LanguageId;
  using PublicObject::Localize;
  using PublicObject::OpenConnection;
};

// The frame of a query without a handler: votes SetComplete before any work, initializes the
// call and opens its connection. An error that escapes leaves that vote standing, so the
// caller's activity still follows the votes (a query changes nothing).
class QueryCall {
 public:
  QueryCall(CallFrame& frame, std::string_view sDsn);

  ado::Connection& Connection() { return *connection_; }
  const std::shared_ptr<ado::Connection>& SharedConnection() const { return connection_; }
  // Runs one statement; its result set, or an empty one when the statement returned none.
  std::shared_ptr<ado::Recordset> Execute(std::string_view sql);
  // The call's language id, upper-cased.
  const std::string& Language() const { return frame_.LanguageId(); }
  std::string Localize(std::string_view text) const { return frame_.Localize(text); }

  // Ends the call normally and hands back its result.
  template <class T>
  T Return(T value) {
    connection_.reset();
    return scope_.Return(std::move(value));
  }

 private:
  frame::MethodScope scope_;
  CallFrame& frame_;
  std::shared_ptr<ado::Connection> connection_;
};

}  // namespace velmora::dictinfo

#endif  // VELMORA_DICTINFO_CALL_FRAME_H_
