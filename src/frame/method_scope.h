// MethodScope: the frame every public method opens first. It joins or starts the activity
// (host::CallScope with the class's transaction attribute), carries the method's votes, and ends
// the call: Return() commits (in the outermost call) and hands back the result; an exception
// that leaves the scope rolls back (or keeps the votes, for the one method that asks to).
// The error forms a method raises (guard, handler, located error) are in host/errors.h.
//
//   frame::MethodScope scope(kAttribute);
//   scope.SetAbort();
//   InitializeCall(sDsn);
//   auto connection = OpenConnection();
//   connection->Execute(...);
//   scope.SetComplete();
//   return scope.Return(result);
#ifndef VELMORA_FRAME_METHOD_SCOPE_H_
#define VELMORA_FRAME_METHOD_SCOPE_H_

#include <utility>

#include "host/object_context.h"

namespace velmora::frame {

class MethodScope {
 public:
  explicit MethodScope(host::TransactionAttribute attribute,
                       host::ErrorOutcome on_error = host::ErrorOutcome::kRollBack)
      : scope_(attribute, on_error) {}

  void SetComplete() { scope_.activity().SetComplete(); }
  void SetAbort() { scope_.activity().SetAbort(); }
  host::Activity& Activity() { return scope_.activity(); }
  bool Outermost() const { return scope_.Outermost(); }

  // Ends the call normally; in the outermost call the last vote decides commit or rollback,
  // and a commit the database refuses raises ComError.
  void Finish() { scope_.Finish(); }
  template <class T>
  T Return(T value) {
    scope_.Finish();
    return value;
  }

 private:
  host::CallScope scope_;
};

}  // namespace velmora::frame

#endif  // VELMORA_FRAME_METHOD_SCOPE_H_
