/*
 * Opens server sessions through ODBC. OdbcConnectionString turns the provider connection string
 * into an ODBC one, and Open gives each session its own connection. Inside a transactional
 * activity, sessions with the same ODBC string instead share one connection, enlisted as an
 * OdbcTransaction. That transaction keeps automatic commit off until the activity commits or rolls
 * back, and rolls back if destroyed while still open.
 */
#include "ado/odbc/odbc_provider.h"

#include <cstdlib>

#include "ado/errors.h"
#include "ado/odbc/odbc_session.h"
#include "host/object_context.h"
#include "host/text_case.h"

namespace velmora::ado {
namespace {

constexpr const char* kDriverVariable = "VELMORA_ODBC_DRIVER";
constexpr const char* kDefaultDriver = "FreeTDS";

// The activity's shared ODBC connection for one connection string, autocommit off.
class OdbcTransaction : public host::TransactionResource {
 public:
  explicit OdbcTransaction(std::shared_ptr<OdbcConnection> connection) : connection_(std::move(connection)) {
    // Automatic commit goes off first, so every statement on the shared connection belongs to one
    // transaction until EndTransaction.
    connection_->SetAutoCommit(false);
    open_ = true;
  }
  ~OdbcTransaction() override { Rollback(); }
  void Commit() override {
    // The open_ flag makes commit and rollback run at most once, so the destructor's rollback does
    // nothing after a commit.
    if (!open_) return;
    open_ = false;
    connection_->EndTransaction(true);
  }
  void Rollback() noexcept override {
    if (!open_) return;
    open_ = false;
    try {
      connection_->EndTransaction(false);
    } catch (...) {
      // The driver closes the transaction with the connection anyway.
    }
  }
  const std::shared_ptr<OdbcConnection>& Connection() const { return connection_; }

 private:
  std::shared_ptr<OdbcConnection> connection_;
  bool open_ = false;
};

bool IsProviderOnlyKey(std::string_view key) {
  // These keys never pass to the driver under their own names; the user and password are added
  // back as UID and PWD.
  return host::EqualsNoCase(key, "Provider") || host::EqualsNoCase(key, "Persist Security Info") ||
         host::EqualsNoCase(key, "User ID") || host::EqualsNoCase(key, "Password");
}

}  // namespace

void AddOdbcPair(std::string& out, std::string_view key, const std::string& value) {
  if (value.empty()) return;
  if (value.find('}') != std::string::npos) {
    // The driver manager ends a braced value at its first "}": the rest would be read as
    // further keys of the connection.
    RaiseAdoError(kErrInvalidArgument, "The connection's " + std::string(key) + " holds a \"}\", which an ODBC "
                                       "connection string cannot carry.");
  }
  if (!out.empty()) out += ';';
  // For example key Server with value a;b appends Server={a;b}, preceded by ; when the string
  // already holds a pair.
  out += std::string(key) + "=" + (value.find_first_of(";{") == std::string::npos ? value : "{" + value + "}");
}

std::string OdbcConnectionString(const host::ConnectionString& properties) {
  std::string out;
  // With a Driver or DSN key, every other pair goes through under its own key name.
  if (properties.Has("Driver") || properties.Has("DSN")) {
    for (const auto& [key, value] : properties.Pairs()) {
      if (!IsProviderOnlyKey(key)) AddOdbcPair(out, key, value);
    }
  } else {
    const char* driver = std::getenv(kDriverVariable);
    // An unset or empty variable falls back to the default driver.
    AddOdbcPair(out, "Driver", driver && *driver ? driver : kDefaultDriver);
    AddOdbcPair(out, "Server", properties.Get("Data Source"));
    AddOdbcPair(out, "Database", properties.Get("Initial Catalog"));
    if (host::EqualsNoCase(properties.Get("Integrated Security"), "SSPI")) AddOdbcPair(out, "Trusted_Connection", "Yes");
    AddOdbcPair(out, "ClientCharset", "UTF-8");
  }
  AddOdbcPair(out, "UID", properties.Get("User ID"));
  AddOdbcPair(out, "PWD", properties.Get("Password"));
  return out;
}

std::unique_ptr<Session> OdbcProvider::Open(const host::ConnectionString& properties) {
  std::string odbc = OdbcConnectionString(properties);
  host::Activity* activity = host::Activity::Current();
  if (activity == nullptr || !activity->Transactional()) {
    return std::make_unique<OdbcSession>(std::make_shared<OdbcConnection>(odbc));
  }
  // The key holds the source name and the whole ODBC string, so only sessions with identical
  // strings in one activity share a connection.
  std::string key = std::string(kOdbcErrorSource) + "|" + odbc;
  if (auto existing = std::dynamic_pointer_cast<OdbcTransaction>(activity->FindResource(key))) {
    return std::make_unique<OdbcSession>(existing->Connection());
  }
  auto transaction = std::make_shared<OdbcTransaction>(std::make_shared<OdbcConnection>(odbc));
  activity->Enlist(key, transaction);
  return std::make_unique<OdbcSession>(transaction->Connection());
}

}  // namespace velmora::ado
