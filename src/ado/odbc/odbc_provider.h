// The server provider: SQLOLEDB, SQLNCLI* and MSOLEDBSQL connection strings reach the database
// through the ODBC driver manager. "Data Source", "Initial Catalog", "User ID" and "Password"
// become the ODBC connection string for the driver named by VELMORA_ODBC_DRIVER (default
// FreeTDS); a "Driver" or "DSN" key passes the string straight through instead. Connections
// inside a transactional activity share one ODBC connection per connection string, with
// automatic commit off until the activity ends.
#ifndef VELMORA_ADO_ODBC_ODBC_PROVIDER_H_
#define VELMORA_ADO_ODBC_ODBC_PROVIDER_H_

#include <array>
#include <string>
#include <string_view>

#include "ado/provider.h"

namespace velmora::ado {

inline constexpr std::string_view kOdbcErrorSource = "Velmora.ODBC";
inline constexpr std::array<std::string_view, 3> kOdbcProviderNames{"SQLOLEDB", "SQLNCLI*", "MSOLEDBSQL*"};

class OdbcProvider : public Provider {
 public:
  std::unique_ptr<Session> Open(const host::ConnectionString& properties) override;
};

// Appends "KEY=VALUE" to the ODBC connection string `out`, VALUE braced when it holds ";" or
// "{"; an empty value adds nothing. Raises ComError (kErrInvalidArgument) for a value holding
// "}", at which the driver manager would end the value.
void AddOdbcPair(std::string& out, std::string_view key, const std::string& value);

// The ODBC connection string for a provider connection string.
std::string OdbcConnectionString(const host::ConnectionString& properties);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_ODBC_ODBC_PROVIDER_H_
