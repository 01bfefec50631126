// The fixture of the administration tests: demo databases in a scratch folder, a registry that
// installs the management and permission bridges with journals, and reading the files back.
#ifndef VELMORA_TESTS_ADMIN_DEMO_DATABASE_H_
#define VELMORA_TESTS_ADMIN_DEMO_DATABASE_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "velmora/com_error.h"

namespace velmora::admin::testing {

class AdminTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new demo database file `name` in the scratch folder; its path.
  std::string MakeDatabase(const std::string& name) const;
  // The properties string of a call on `path`; `extra` is appended to the connection string.
  static std::string Dsn(const std::string& path, const std::string& language = "CHS", const std::string& extra = "");
  // Runs `script` (T-SQL batches) on `path`, committed.
  static void Exec(const std::string& path, const std::string& script);
  // Every row `query` returns on `path`, its values joined by "|" (Null as "NULL").
  static std::vector<std::string> Query(const std::string& path, const std::string& query);

  // Writes the registry: `entries` maps ProgIDs to their entries (null: not installed).
  void Registry(const nlohmann::json& entries) const;
  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
  // The lines of a bridge journal, each the operation and its arguments joined by "|".
  std::vector<std::string> Journal(const std::string& name) const;
  // The statement trace (VELMORA_TRACE), one entry a statement or procedure call, as sent.
  std::vector<std::string> Trace() const;

  template <class F>
  ComError Raised(F call) {
    try {
      call();
    } catch (const ComError& error) {
      return error;
    }
    ADD_FAILURE() << "no error was raised";
    return ComError(0, "", "");
  }

  std::filesystem::path dir_;
};

}  // namespace velmora::admin::testing

#endif  // VELMORA_TESTS_ADMIN_DEMO_DATABASE_H_
