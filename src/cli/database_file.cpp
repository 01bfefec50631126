#include "cli/database_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "schema/scripts.h"
#include "tsql/engine.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;

// The side files the database keeps next to itself while it is open.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

// A uniquely named empty file beside the target, removed with its side files unless kept.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& target) {
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string pattern = (folder / ("." + target.filename().string() + ".new-XXXXXX")).string();
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
      throw std::runtime_error("cannot create a file in the folder \"" + folder.string() + "\": " +
                               std::strerror(errno));
    }
    close(fd);
    path_ = pattern;
  }
  ~TemporaryFile() {
    if (kept_) return;
    std::error_code ignored;
    fs::remove(path_, ignored);
    for (const char* suffix : kSideSuffixes) fs::remove(path_ + suffix, ignored);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& Path() const { return path_; }
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

void RunScripts(const std::string& path, bool demo) {
  tsql::Session session = tsql::Session::Open(path);
  session.ExecuteScript(schema::HostScript());
  if (demo) session.ExecuteScript(schema::DemoScript());
}  // the session closes here, folding its journal back into the file

}  // namespace

void CreateDatabaseFile(const std::string& path, const DatabaseFileOptions& options) {
  fs::path target(path);
  std::error_code error;
  if (fs::exists(target, error) && !options.force) {
    throw DatabaseFileExists("\"" + path + "\" already exists; pass --force to replace it");
  }
  if (fs::is_directory(target, error)) throw std::runtime_error("\"" + path + "\" is a folder, not a database file");
  TemporaryFile temporary(target);
  RunScripts(temporary.Path(), options.demo);
  fs::rename(temporary.Path(), target, error);
  if (error) throw std::runtime_error("cannot write \"" + path + "\": " + error.message());
  temporary.Keep();
  for (const char* suffix : kSideSuffixes) fs::remove(path + suffix, error);
}

}  // namespace velmora::cli
