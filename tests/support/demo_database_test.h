// A test on demonstration databases: files in the scratch folder holding the host schema and the
// demo rows, read and changed directly (outside any call) to arrange a case and check its outcome.
#ifndef VELMORA_TESTS_SUPPORT_DEMO_DATABASE_TEST_H_
#define VELMORA_TESTS_SUPPORT_DEMO_DATABASE_TEST_H_

#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_test.h"

namespace velmora::testing {

class DemoDatabaseTest : public ScratchTest {
 protected:
  // A new demo database file `name` in the scratch folder; its path.
  std::string MakeDatabase(const std::string& name) const;
  // The properties string of a call on `path` by HR user 7; `extra` is appended to the
  // connection string.
  static std::string FileDsn(const std::string& path, std::string_view language = "CHS", const std::string& extra = "");
  // Runs `script` (T-SQL batches separated by GO lines) on `path`, committed.
  static void Exec(const std::string& path, const std::string& script);
  // Every row `query` returns on `path`, its values joined by "|" (Null as "NULL").
  static std::vector<std::string> Query(const std::string& path, const std::string& query);
};

}  // namespace velmora::testing

#endif  // VELMORA_TESTS_SUPPORT_DEMO_DATABASE_TEST_H_
