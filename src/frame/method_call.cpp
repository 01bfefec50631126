#include "frame/method_call.h"

#include "host/errors.h"

namespace velmora::frame {
namespace {

void Cast(MethodScope& scope, host::Vote vote) {
  if (vote == host::Vote::kComplete) scope.SetComplete();
  if (vote == host::Vote::kAbort) scope.SetAbort();
}

}  // namespace

MethodCall::MethodCall(PublicObject& object, const MethodFrame& method)
    : scope_(method.attribute, method.on_error), object_(object), method_(method) {}

MethodCall::MethodCall(PublicObject& object, const MethodFrame& method, std::string_view properties)
    : MethodCall(object, method) {
  Open(properties);
}

void MethodCall::Open(std::string_view properties) {
  Cast(scope_, method_.entry_vote);
  object_.InitializeCall(properties);
  if (method_.opens_connection) OpenConnection();
}

void MethodCall::OpenConnection() { connection_ = object_.OpenConnection(); }

std::shared_ptr<ado::Recordset> MethodCall::Execute(std::string_view sql) {
  return ado::Recordset::OrEmpty(connection_->Execute(sql));
}

ComError MethodCall::Handled(const std::exception_ptr& caught_error) {
  const ComError caught = host::CaughtError(caught_error);
  connection_.reset();
  if (method_.error_form == ErrorForm::kPassOn) return caught;
  Cast(scope_, method_.handler_vote);
  const std::string lead = method_.lead.empty() ? std::string() : object_.Localize(method_.lead);
  if (method_.error_form == ErrorForm::kLocated) {
    return host::LocatedError(method_.source, caught, method_.lead.empty() ? caught.Description() : lead,
                              method_.located_with_description);
  }
  // The handler's advice goes before the caught description.
  const ComError led(caught.Number(), caught.Source(), lead + caught.Description(), caught.NativeError());
  return host::HandlerError(led, std::string(method_.source), {}, method_.keep_number);
}

}  // namespace velmora::frame
