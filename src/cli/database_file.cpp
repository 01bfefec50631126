#include "cli/database_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <set>

#include "schema/scripts.h"
#include "tsql/engine.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;

// The side files the database keeps next to itself while it is open.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

// The hidden name under which the database for `target` is built: ".NAME.new-PID-XXXXXX".
std::string TemporaryPrefix(const fs::path& target) { return "." + target.filename().string() + ".new-"; }

fs::path FolderOf(const fs::path& target) {
  return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

void RemoveWithSideFiles(const std::string& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
  for (const char* suffix : kSideSuffixes) fs::remove(path + suffix, ignored);
}

// Whether the build that made `name` (after the prefix: "PID-XXXXXX") has ended: its process is
// gone, and nobody holds the lock that a running build keeps on its file. A name without a
// process number (made by an earlier version) is judged by the lock alone.
bool BuildEnded(const fs::path& path, std::string_view name) {
  int pid = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (error == std::errc() && end != name.data() + name.size() && *end == '-' && pid > 0 &&
      (kill(pid, 0) == 0 || errno == EPERM)) {
    return false;
  }
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // only side files are left
  bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}

// Removes what earlier builds for `target` left when they were killed half way.
void RemoveStaleBuilds(const fs::path& target) {
  std::string prefix = TemporaryPrefix(target);
  std::set<std::string> builds;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(FolderOf(target), error)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    for (const char* suffix : kSideSuffixes) {
      std::string_view side(suffix);
      if (name.size() > side.size() && name.compare(name.size() - side.size(), side.size(), side) == 0) {
        name.resize(name.size() - side.size());
        break;
      }
    }
    builds.insert(name);
  }
  for (const std::string& name : builds) {
    fs::path path = FolderOf(target) / name;
    if (BuildEnded(path, std::string_view(name).substr(prefix.size()))) RemoveWithSideFiles(path.string());
  }
}

// A uniquely named empty file beside the target, locked while this process builds in it, and
// removed with its side files unless kept.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& target) {
    fs::path folder = FolderOf(target);
    std::string pattern = (folder / (TemporaryPrefix(target) + std::to_string(getpid()) + "-XXXXXX")).string();
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
      throw std::runtime_error("cannot create a file in the folder \"" + folder.string() + "\": " +
                               std::strerror(errno));
    }
    flock(fd_, LOCK_EX);
    path_ = pattern;
  }
  ~TemporaryFile() {
    if (!kept_) RemoveWithSideFiles(path_);
    close(fd_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& Path() const { return path_; }
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  int fd_ = -1;
  bool kept_ = false;
};

void RunScripts(const std::string& path, bool demo) {
  tsql::SessionOptions options;
  options.new_database = tsql::NewDatabase::kInitialize;
  tsql::Session session = tsql::Session::Open(path, options);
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
  RemoveStaleBuilds(target);
  TemporaryFile temporary(target);
  RunScripts(temporary.Path(), options.demo);
  fs::rename(temporary.Path(), target, error);
  if (error) throw std::runtime_error("cannot write \"" + path + "\": " + error.message());
  temporary.Keep();
  for (const char* suffix : kSideSuffixes) fs::remove(path + suffix, error);
}

}  // namespace velmora::cli
