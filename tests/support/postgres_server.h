// The PostgreSQL server tests run against, and a database of their own on it.
//
// The server is the one VELMORA_TEST_PG names (an ODBC connection string without a database,
// as `scripts/pg_cluster.sh start` prints it), else the throwaway cluster that the test suite's
// fixture started and described in the settings file of the build folder. Without either, tests
// that need a server skip and say why.
#ifndef VELMORA_TESTS_SUPPORT_POSTGRES_SERVER_H_
#define VELMORA_TESTS_SUPPORT_POSTGRES_SERVER_H_

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "support/postgres_access.h"

namespace velmora::testing {

inline constexpr const char* kPostgresSettingsFile = VELMORA_BINARY_DIR "/pg_cluster.env";

// Exports the settings the fixture wrote (lines "export NAME='value'"), unless VELMORA_TEST_PG
// is set already. Must run before the process's first ODBC call: the driver manager reads
// ODBCSYSINI once.
inline void LoadPostgresSettings() {
  if (std::getenv("VELMORA_TEST_PG")) return;
  std::ifstream in(kPostgresSettingsFile);
  std::string line;
  while (std::getline(in, line)) {
    constexpr std::string_view kExport = "export ";
    if (!line.starts_with(kExport)) continue;
    size_t equals = line.find('=');
    if (equals == std::string::npos || line.size() < equals + 3) continue;
    std::string name = line.substr(kExport.size(), equals - kExport.size());
    std::string value = line.substr(equals + 2, line.size() - equals - 3);  // inside the quotes
    setenv(name.c_str(), value.c_str(), 1);
  }
}

// Loads the settings before the first test of the program; an inline variable, so that the
// environment is registered once however many test files include this header.
class PostgresSettings : public ::testing::Environment {
 public:
  void SetUp() override { LoadPostgresSettings(); }
};
[[maybe_unused]] inline const auto* const kPostgresSettings =
    ::testing::AddGlobalTestEnvironment(new PostgresSettings);

inline constexpr const char* kNoPostgres =
    "NO POSTGRESQL SERVER: these tests did not run. Run the suite as root (its fixture starts a "
    "throwaway cluster with scripts/pg_cluster.sh), or export what `scripts/pg_cluster.sh start` "
    "prints (VELMORA_TEST_PG, ODBCSYSINI).";

// A database created on the server for one test program and dropped when it ends: empty, or a
// copy of the database `copied` (which nobody may be connected to).
class ScratchPostgresDatabase {
 public:
  explicit ScratchPostgresDatabase(std::string server, const std::string& copied = "template0")
      : server_(std::move(server)) {
    std::random_device random;
    name_ = "velmora_test_" + std::to_string(getpid()) + "_" + std::to_string(random() % 100000);
    Administer("CREATE DATABASE " + name_ + " TEMPLATE " + copied + " ENCODING 'UTF8'");
  }
  ~ScratchPostgresDatabase() {
    try {
      Administer("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (...) {
      // the cluster goes away with the fixture anyway
    }
  }
  ScratchPostgresDatabase(const ScratchPostgresDatabase&) = delete;
  ScratchPostgresDatabase& operator=(const ScratchPostgresDatabase&) = delete;

  const std::string& Name() const { return name_; }
  // The ODBC connection string of the database.
  std::string OdbcString() const { return server_ + ";Database=" + name_; }
  // The database through the server provider's pass-through form.
  std::string ConnectString() const { return "Provider=SQLOLEDB;" + OdbcString(); }

 private:
  void Administer(const std::string& sql) const { AdministerPostgres(server_, sql); }

  std::string server_;
  std::string name_;
};

}  // namespace velmora::testing

#endif  // VELMORA_TESTS_SUPPORT_POSTGRES_SERVER_H_
