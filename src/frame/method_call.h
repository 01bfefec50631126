// MethodCall: the one frame of every public method. It owns the method scope (the activity and
// its votes) and the call's connection, and releases them in that order's reverse: the
// connection first, then the scope, which commits or rolls back in the outermost call.
//
// What differs between methods is data, a MethodFrame given beside each method: its vote at
// entry, whether it opens a connection, what its handler raises (or that it has none), and
// whether an escaping error keeps the votes. A method then reads as its description:
//
//   constexpr frame::MethodFrame kSaveSomething{.attribute = kRequired, .entry_vote = host::Vote::kAbort};
//   frame::MethodCall call(*frame_, kSaveSomething, sDsn);
//   call.Connection().Execute(...);
//   call.SetComplete();
//   return call.Return(false);
//
// A method with a handler runs its body through Guarded(...) (the whole frame inside the
// handler) or call.Guard(...) (part of it), and every error that reaches the handler is raised
// again in the method's form (HandlerError or LocatedError of host/errors.h).
#ifndef VELMORA_FRAME_METHOD_CALL_H_
#define VELMORA_FRAME_METHOD_CALL_H_

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "frame/method_scope.h"
#include "frame/public_object.h"
#include "host/object_context.h"
#include "velmora/com_error.h"

namespace velmora::frame {

// How a method's handler raises what it caught.
enum class ErrorForm {
  kPassOn,   // no handler: every error reaches the caller unchanged
  kHandler,  // number 5 (or the caught number), the method's source, `lead` + the caught description
  kLocated,  // number 5; the source joins `source`, the caught number (and description); see LocatedError
};

// The frame facts of one public method.
struct MethodFrame {
  host::TransactionAttribute attribute;
  // The vote cast before any work (kNone: the method votes only later, or never).
  host::Vote entry_vote = host::Vote::kNone;
  // False for a method that opens no connection at entry (it may open one later).
  bool opens_connection = true;
  ErrorForm error_form = ErrorForm::kPassOn;
  // kHandler: the source text. kLocated: the location text.
  std::string_view source = {};
  // A message localized with the call's language: kHandler puts it before the caught
  // description; kLocated raises it as the description ("": the caught description).
  std::string_view lead = {};
  // kHandler: raise with the caught number instead of 5.
  bool keep_number = false;
  // kLocated: the source also carries the caught description.
  bool located_with_description = true;
  // The handler's vote before it raises.
  host::Vote handler_vote = host::Vote::kAbort;
  // kKeepVotesOnError for the one method whose handler votes SetComplete on purpose.
  host::ErrorOutcome on_error = host::ErrorOutcome::kRollBack;
};

class MethodCall {
 public:
  // The whole frame: opens the scope, casts the entry vote, runs InitializeCall with
  // `properties` and opens the connection (when the method opens one at entry).
  MethodCall(PublicObject& object, const MethodFrame& method, std::string_view properties);
  // Only the scope, for a method that starts no call of its own (it works with the state an
  // earlier call left) or that opens the rest of its frame inside its handler (Guarded).
  MethodCall(PublicObject& object, const MethodFrame& method);
  MethodCall(const MethodCall&) = delete;
  MethodCall& operator=(const MethodCall&) = delete;

  // The rest of the frame after the scope-only constructor: entry vote, InitializeCall, connection.
  void Open(std::string_view properties);
  // Opens the call's connection now, for a method that opens it part-way through.
  void OpenConnection();
  // Drops the connection before the call ends (a guard that closes it before it raises).
  void ReleaseConnection() { connection_.reset(); }

  ado::Connection& Connection() { return *connection_; }
  const std::shared_ptr<ado::Connection>& SharedConnection() const { return connection_; }
  // Runs one statement on the call's connection; its result set, or an open empty one when the
  // statement returned none.
  std::shared_ptr<ado::Recordset> Execute(std::string_view sql);

  void SetComplete() { scope_.SetComplete(); }
  void SetAbort() { scope_.SetAbort(); }
  host::Activity& Activity() { return scope_.Activity(); }
  // The call's upper-cased language id, and a message localized with it.
  const std::string& Language() const { return object_.LanguageId(); }
  std::string Localize(std::string_view text) const { return object_.Localize(text); }

  // Ends the call normally (connection released, then the scope finished: in the outermost
  // call the last vote decides commit or rollback) and hands back its result.
  template <class T>
  T Return(T value) {
    Finish();
    return value;
  }
  void Finish() {
    connection_.reset();
    scope_.Finish();
  }

  // Runs `body` inside the method's handler: an error it raises is raised again in the
  // method's form, after the connection is released and the handler has voted.
  template <class Body>
  decltype(auto) Guard(Body&& body) {
    try {
      return std::forward<Body>(body)();
    } catch (...) {
      throw Handled(std::current_exception());
    }
  }
  // What the handler raises for `caught`; releases the connection and casts the handler's vote.
  ComError Handled(const std::exception_ptr& caught);

 private:
  MethodScope scope_;  // declared first, so that it ends after the connection is released
  PublicObject& object_;
  const MethodFrame method_;
  std::shared_ptr<ado::Connection> connection_;
};

// The guarded form: the whole frame and `body` (which takes the MethodCall& and returns the
// result) inside the method's handler; the call then ends and hands back the result.
template <class Body>
auto Guarded(PublicObject& object, const MethodFrame& method, std::string_view properties, Body&& body) {
  MethodCall call(object, method);
  if constexpr (std::is_void_v<decltype(body(call))>) {
    call.Guard([&] {
      call.Open(properties);
      body(call);
    });
    call.Finish();
  } else {
    auto result = call.Guard([&] {
      call.Open(properties);
      return body(call);
    });
    return call.Return(std::move(result));
  }
}

}  // namespace velmora::frame

#endif  // VELMORA_FRAME_METHOD_CALL_H_
