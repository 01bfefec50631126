// A database file in a fresh temporary folder, removed with the fixture.
#ifndef VELMORA_TESTS_ADO_SCRATCH_DATABASE_H_
#define VELMORA_TESTS_ADO_SCRATCH_DATABASE_H_

#include <filesystem>
#include <string>

namespace velmora::testing {

class ScratchDatabase {
 public:
  ScratchDatabase() {
    char pattern[] = "/tmp/velmora-ado-XXXXXX";
    folder_ = mkdtemp(pattern);
    path_ = (folder_ / "test.db").string();
  }
  ~ScratchDatabase() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& Path() const { return path_; }
  std::filesystem::path Folder() const { return folder_; }
  std::string ConnectString() const { return "Provider=Velmora.SQLite;Data Source=" + path_; }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

}  // namespace velmora::testing

#endif  // VELMORA_TESTS_ADO_SCRATCH_DATABASE_H_
