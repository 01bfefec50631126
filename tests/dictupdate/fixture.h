// The fixtures of the DictUpdate tests: DictUpdate on the recording database, or on a fresh
// demonstration database. Both install the report bridge with a journal in the registry (or
// leave it out, or make operations fail).
#ifndef VELMORA_TESTS_DICTUPDATE_FIXTURE_H_
#define VELMORA_TESTS_DICTUPDATE_FIXTURE_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/demo_database_test.h"
#include "support/recording_database.h"
#include "support/scratch_test.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"
#include "velmora/host_dictionary.h"

namespace velmora::dictupdate::testing {

using velmora::testing::Answer;
using velmora::testing::ConnectString;
using velmora::testing::Dsn;
using velmora::testing::RecordingDatabase;
using velmora::testing::Refused;
using velmora::testing::Rows;

inline constexpr std::string_view kOperator = "OPERATOR-7";
inline constexpr std::string_view kPersonnel = "{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}";

std::shared_ptr<HostDictionary> Dict(std::initializer_list<std::pair<std::string, Variant>> values);

// DictUpdate on the recording database, which knows the server time and HR user 7.
class DictUpdateTest : public velmora::testing::ScratchTest {
 protected:
  void SetUp() override;

 public:
  RecordingDatabase& Db() { return RecordingDatabase::Instance(); }
  // Installs the bridge with a journal and these failing operations; `installed` false takes it
  // out of the registry.
  void Bridge(const std::vector<std::string>& failing, bool installed = true);
  // The operations in the bridge's journal, each as "Op" followed by its arguments joined by "|".
  std::vector<std::string> Journal() const;
  // Only the operation names of the journal.
  std::vector<std::string> JournalOps() const;
  // The enlisted statements that contain `pattern`.
  std::vector<std::string> Sent(std::string_view pattern) const;

 protected:
  DictUpdate update_;
};

// DictUpdate on a fresh demonstration database a test (the host schema and the demo rows), on the
// test's backend, with the report bridge installed and keeping a journal.
class DemoDictUpdateTest : public velmora::testing::DemoDatabaseTest {
 protected:
  void SetUp() override;

 public:
  // The demo database: its file path, or its name on the server.
  const std::string& DbPath() const { return db_; }
  // The properties string of a call on the demo database.
  std::string DemoDsn(std::string_view language = "CHS") const { return DsnOf(db_, language); }
  // Its connection string, as the bridges are handed it.
  std::string DemoConnectString() const { return ConnectStringOf(db_); }
  // Installs the bridge with a journal and these failing operations; `installed` false takes it
  // out of the registry.
  void Bridge(const std::vector<std::string>& failing = {}, bool installed = true);
  // The operations in the bridge's journal, each as "Op" followed by its arguments joined by "|".
  std::vector<std::string> Journal() const;
  // Only the operation names of the journal.
  std::vector<std::string> JournalOps() const;
  // Runs a batch on the database, outside any call.
  void Execute(const std::string& batch) const { Exec(db_, batch); }
  // Every row `query` returns, its columns joined by "|" (Null as "NULL"), read outside any call.
  std::vector<std::string> Query(const std::string& query) const { return DemoDatabaseTest::Query(db_, query); }
  // The first value of every row `query` returns, read outside any call.
  std::vector<std::string> FirstValues(const std::string& query) const;

 protected:
  DictUpdate update_;

 private:
  std::string db_;
};

}  // namespace velmora::dictupdate::testing

#endif  // VELMORA_TESTS_DICTUPDATE_FIXTURE_H_
