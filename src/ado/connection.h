// Connection: an open session with a database, chosen by the connection string's Provider.
// Inside a transactional activity the provider joins the activity's transaction; outside one,
// each statement commits on its own.
#ifndef VELMORA_ADO_CONNECTION_H_
#define VELMORA_ADO_CONNECTION_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ado/session.h"
#include "velmora/object.h"

namespace velmora::ado {

class Recordset;

enum class CursorLocation : int32_t { kServer = 2, kClient = 3 };

class Connection : public Object {
 public:
  static std::shared_ptr<Connection> Create();
  ~Connection() override;

  // Opens the session. A non-empty `user` or `password` overrides the string's User ID and
  // Password. Raises ComError for an unknown provider or a database that cannot be opened.
  void Open(std::string_view connection_string, std::string_view user = "", std::string_view password = "");
  // Runs a statement batch. Returns the first result set it produced (client side, every row
  // read), or nullptr when it produced none. Raises ComError when the database refuses.
  std::shared_ptr<Recordset> Execute(std::string_view sql);
  // The same, with `timeout` seconds in place of the connection's CommandTimeout.
  std::shared_ptr<Recordset> Execute(std::string_view sql, int32_t timeout);
  // Releases the session (an enlisted transaction stays with its activity). Safe to repeat.
  void Close() noexcept;
  bool IsOpen() const { return session_ != nullptr; }

  // The connection string as given to Open.
  const std::string& ConnectionString() const { return connection_string_; }
  CursorLocation GetCursorLocation() const { return cursor_location_; }
  void SetCursorLocation(CursorLocation location) { cursor_location_ = location; }
  // Seconds a statement may wait for another connection's locks (0: without limit); a wait
  // beyond it fails with the database's lock timeout error. Statements are not cut off otherwise.
  int32_t CommandTimeout() const { return command_timeout_; }
  void SetCommandTimeout(int32_t seconds) { command_timeout_ = seconds; }

  // This connection's number in the statement trace.
  int32_t Number() const { return number_; }
  // The open session; ComError kErrObjectClosed when the connection is closed.
  Session& OpenSession() const;

  std::string_view TypeName() const override { return "Connection"; }
  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override;

 private:
  Connection() = default;

  std::unique_ptr<Session> session_;
  std::string connection_string_;
  CursorLocation cursor_location_ = CursorLocation::kServer;
  int32_t command_timeout_ = 30;
  int32_t number_ = 0;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_CONNECTION_H_
