// A test on demonstration databases holding the host schema and the demo rows, read and changed
// directly (outside any call) to arrange a case and check its outcome. A suite of TEST_P tests
// instantiated with VELMORA_INSTANTIATE_ON_BACKENDS runs on the embedded file and on a PostgreSQL
// server; a TEST_F test runs on the embedded file. A database is named by what MakeDatabase
// returned: a file path, or the name of a database on the server.
#ifndef VELMORA_TESTS_SUPPORT_DEMO_DATABASE_TEST_H_
#define VELMORA_TESTS_SUPPORT_DEMO_DATABASE_TEST_H_

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/backends.h"
#include "support/scratch_test.h"
#include "tsql/engine.h"

namespace velmora::testing {

class DemoDatabaseTest : public ScratchTest, public ::testing::WithParamInterface<Backend> {
 protected:
  // Skips a PostgreSQL instance when there is no server (a derived SetUp returns when
  // IsSkipped()).
  void SetUp() override;
  // Drops the server databases the test made.
  void TearDown() override;

  // The test's parameter, or the embedded file for a test that has none.
  Backend CurrentBackend() const;
  // A new demo database: the file `name` in the scratch folder, or a new database on the server
  // copied from the demo template (built once per test program).
  std::string MakeDatabase(const std::string& name) const;
  // Where a database not made yet goes, for `velmora init` to make: the file `name` in the scratch
  // folder (not created), or a new empty database on the server in `server_encoding`.
  std::string MakeEmptyDatabase(const std::string& name, const std::string& server_encoding = "UTF8") const;
  // The connection string of `db` (inside the properties string's ConnectString={...}); `extra`
  // is appended.
  std::string ConnectStringOf(const std::string& db, const std::string& extra = "") const;
  // The properties string of a call on `db` by HR user 7.
  std::string DsnOf(const std::string& db, std::string_view language = "CHS", const std::string& extra = "") const;
  // An engine session on `db`, outside any call.
  tsql::Session OpenSession(const std::string& db) const;
  // Runs `script` (T-SQL batches separated by GO lines) on `db`, committed.
  void Exec(const std::string& db, const std::string& script) const;
  // Every row `query` returns on `db`, its values joined by "|" (Null as "NULL").
  std::vector<std::string> Query(const std::string& db, const std::string& query) const;
  // Every row `query` returns on `db`, as values.
  std::vector<std::vector<tsql::Value>> QueryValues(const std::string& db, const std::string& query) const;

  // The properties string of a call on the database file `path` by HR user 7.
  static std::string FileDsn(const std::string& path, std::string_view language = "CHS", const std::string& extra = "");

 private:
  // The session that Exec and Query use on `db`: a new one on a file; on the server one kept for
  // the test, since opening a server session costs a connection and a catalogue read.
  template <class Use>
  auto WithSession(const std::string& db, Use&& use) const;

  mutable std::vector<std::string> server_databases_;
  mutable std::map<std::string, std::unique_ptr<tsql::Session>> server_sessions_;
};

}  // namespace velmora::testing

#endif  // VELMORA_TESTS_SUPPORT_DEMO_DATABASE_TEST_H_
