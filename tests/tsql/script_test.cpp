// The .test scripts (see script_suite.h) on the embedded engine: each file on a fresh database
// file.
#include <memory>
#include <string>

#include "script_suite.h"
#include "test_database.h"

namespace velmora::tsql::testing {
namespace {

// A linked server reads the test's own file; the database part of a four-part name is not
// used on a file, and any login is accepted.
class EmbeddedDatabase : public ScriptDatabase {
 public:
  Session& Engine() override { return session_; }
  std::string Name() const override { return std::filesystem::path(file_.Path()).stem().string(); }
  ScriptLink Link() override { return ScriptLink{file_.Path(), Name(), "sa", "secret"}; }
  Session& LinkedEngine() override { return session_; }

 private:
  TestDatabase file_;
  Session session_ = Session::Open(file_.Path(), {});
};

class EmbeddedBackend : public ScriptBackend {
 public:
  std::string_view Name() const override { return "embedded"; }
  std::unique_ptr<ScriptDatabase> NewDatabase() override { return std::make_unique<EmbeddedDatabase>(); }
};

EmbeddedBackend embedded;

INSTANTIATE_TEST_SUITE_P(Embedded, ScriptTest, ::testing::ValuesIn(Scripts(embedded)), ScriptName);

}  // namespace
}  // namespace velmora::tsql::testing
