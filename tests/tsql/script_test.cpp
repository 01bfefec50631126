// The .test scripts (see script_suite.h) on the embedded engine: each file on a fresh database
// file.
#include <memory>
#include <string>

#include "script_suite.h"
#include "test_database.h"

namespace velmora::tsql::testing {
namespace {

class EmbeddedDatabase : public ScriptDatabase {
 public:
  Session& Engine() override { return session_; }
  std::string Folder() const override { return std::filesystem::path(file_.Path()).parent_path().string(); }
  std::string Name() const override { return std::filesystem::path(file_.Path()).stem().string(); }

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
