/*
 * Gives each test its own temporary folder holding the database file and any siblings, and deletes
 * the whole folder when the object is destroyed.
 */
#include "test_database.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

namespace velmora::tsql::testing {

TestDatabase::TestDatabase() {
  static std::atomic<int> counter{0};
  // The process id keeps concurrent test processes apart, and the atomic counter keeps databases
  // within one process apart.
  folder_ = std::filesystem::temp_directory_path() /
            ("velmora_tsql_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(folder_);
  path_ = (folder_ / "test.db").string();
}

TestDatabase::~TestDatabase() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

std::string TestDatabase::Sibling(const std::string& name) const { return (folder_ / name).string(); }

}  // namespace velmora::tsql::testing
