// Reaching the PostgreSQL server of the tests and benchmarks, without the test framework: the
// server that VELMORA_TEST_PG names, the provider's connection string of a database on it, and
// administration statements on it.
#ifndef VELMORA_TESTS_SUPPORT_POSTGRES_ACCESS_H_
#define VELMORA_TESTS_SUPPORT_POSTGRES_ACCESS_H_

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ado/odbc/odbc_session.h"

namespace velmora::testing {

// The server's ODBC connection string without a database, or nothing.
inline std::optional<std::string> PostgresServer() {
  const char* server = std::getenv("VELMORA_TEST_PG");
  if (!server || !*server) return std::nullopt;
  return std::string(server);
}

// The value of `key` in the ODBC connection string `odbc` ("" when absent).
inline std::string OdbcValue(const std::string& odbc, std::string_view key) {
  size_t start = 0;
  while (start < odbc.size()) {
    size_t end = odbc.find(';', start);
    if (end == std::string::npos) end = odbc.size();
    std::string pair = odbc.substr(start, end - start);
    size_t equals = pair.find('=');
    if (equals != std::string::npos && pair.substr(0, equals) == key) return pair.substr(equals + 1);
    start = end + 1;
  }
  return "";
}

// The connection string of `database` on the server `odbc` in the provider's form, as a host
// writes it inside a properties string's ConnectString={...}.
inline std::string PostgresProviderString(const std::string& odbc, const std::string& database) {
  std::string port = OdbcValue(odbc, "Port");
  std::string password = OdbcValue(odbc, "Pwd");
  return "Provider=Velmora.PostgreSQL;Data Source=" + OdbcValue(odbc, "Server") + (port.empty() ? "" : "," + port) +
         ";Initial Catalog=" + database + ";User ID=" + OdbcValue(odbc, "Uid") +
         (password.empty() ? "" : ";Password=" + password);
}

// Runs `sql` on the server's maintenance database (creating and dropping databases).
inline void AdministerPostgres(const std::string& odbc, const std::string& sql) {
  auto connection = std::make_shared<ado::OdbcConnection>(odbc + ";Database=postgres");
  ado::OdbcSession(connection).Execute(sql);
}

}  // namespace velmora::testing

#endif  // VELMORA_TESTS_SUPPORT_POSTGRES_ACCESS_H_
