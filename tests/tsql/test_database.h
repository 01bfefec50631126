#pragma once
// A fresh database file for one test, removed afterwards.

#include <filesystem>
#include <string>

namespace velmora::tsql::testing {

class TestDatabase {
 public:
  TestDatabase();
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  const std::string& Path() const { return path_; }
  // Another file in the same folder (for linked servers).
  std::string Sibling(const std::string& name) const;

 private:
  std::filesystem::path folder_;
  std::string path_;
};

}  // namespace velmora::tsql::testing
