#include "ado/connection.h"

#include "host/connection_string.h"
#include "ado/errors.h"
#include "ado/invoke_support.h"
#include "ado/provider.h"
#include "ado/recordset.h"
#include "ado/trace.h"
#include "host/text_case.h"

namespace velmora::ado {

std::shared_ptr<Connection> Connection::Create() { return std::shared_ptr<Connection>(new Connection); }

Connection::~Connection() { Close(); }

void Connection::Open(std::string_view connection_string, std::string_view user, std::string_view password) {
  if (session_) RaiseAdoError(kErrInvalidArgument, "The connection is already open.");
  host::ConnectionString properties(connection_string);
  if (!user.empty()) properties.Set("User ID", std::string(user));
  if (!password.empty()) properties.Set("Password", std::string(password));
  session_ = ado::OpenSession(properties);
  connection_string_ = std::string(connection_string);
  number_ = NextConnectionNumber();
}

std::shared_ptr<Recordset> Connection::Execute(std::string_view sql) { return Execute(sql, command_timeout_); }

std::shared_ptr<Recordset> Connection::Execute(std::string_view sql, int32_t timeout) {
  Session& session = OpenSession();
  TraceStatement(number_, sql);
  session.SetCommandTimeout(timeout);
  std::optional<ResultSet> result = session.Execute(sql);
  if (!result) return nullptr;
  return Recordset::FromResult(std::move(*result), std::static_pointer_cast<Connection>(shared_from_this()));
}

void Connection::Close() noexcept { session_.reset(); }

Session& Connection::OpenSession() const {
  if (!session_) RaiseAdoError(kErrObjectClosed, "Operation is not allowed when the connection is closed.");
  return *session_;
}

Variant Connection::Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) {
  bool put = kind == InvokeKind::kPropertyPut;
  if (host::EqualsNoCase(member, "Open")) {
    std::string text = HasArgument(args, 0) ? Argument(args, 0).ToString() : connection_string_;
    Open(text, HasArgument(args, 1) ? Argument(args, 1).ToString() : "",
         HasArgument(args, 2) ? Argument(args, 2).ToString() : "");
    return Variant();
  }
  if (host::EqualsNoCase(member, "Execute")) {
    std::shared_ptr<Recordset> result = Execute(Argument(args, 0).ToString());
    return Variant(std::static_pointer_cast<Object>(result ? result : Recordset::Create()));
  }
  if (host::EqualsNoCase(member, "Close")) return Close(), Variant();
  if (host::EqualsNoCase(member, "State")) return static_cast<int32_t>(IsOpen() ? 1 : 0);
  if (host::EqualsNoCase(member, "ConnectionString")) {
    if (put) return connection_string_ = AssignedValue(args).ToString(), Variant();
    return Variant(connection_string_);
  }
  if (host::EqualsNoCase(member, "CursorLocation")) {
    if (put) return SetCursorLocation(static_cast<CursorLocation>(AssignedValue(args).ToLong())), Variant();
    return static_cast<int32_t>(cursor_location_);
  }
  if (host::EqualsNoCase(member, "CommandTimeout")) {
    if (put) return SetCommandTimeout(AssignedValue(args).ToLong()), Variant();
    return command_timeout_;
  }
  RaiseNoSuchMember(TypeName(), member);
}

}  // namespace velmora::ado
