#include "ado/sqlite/engine_pool.h"

#include <sys/stat.h>

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace velmora::ado {
namespace {

constexpr std::size_t kMaxIdlePerFile = 4;

// Which file a path names now: a file replaced under the same name (a database created again)
// must not be served by sessions still open on the old one.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

struct IdleEngine {
  tsql::Session engine;
  FileIdentity file;
};

struct Pool {
  std::mutex mutex;
  std::map<std::string, std::vector<IdleEngine>> idle;
};

Pool& ThePool() {
  static Pool* pool = new Pool;  // never destroyed: sessions may be returned during exit
  return *pool;
}

}  // namespace

std::atomic<int>& OpenTransactions() {
  static std::atomic<int> count{0};
  return count;
}

std::optional<tsql::Session> TakeIdleEngine(const std::string& path) {
  std::optional<FileIdentity> file = IdentityOf(path);
  std::optional<tsql::Session> engine;
  std::vector<IdleEngine> stale;  // closed outside the lock
  {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    auto found = pool.idle.find(path);
    if (found == pool.idle.end()) return std::nullopt;
    auto& idle = found->second;
    while (!idle.empty() && !engine) {
      if (file && idle.back().file == *file) engine.emplace(std::move(idle.back().engine));
      else stale.push_back(std::move(idle.back()));
      idle.pop_back();
    }
  }
  return engine;
}

void ReturnIdleEngine(tsql::Session engine) noexcept {
  try {
    if (engine.InTransaction()) return;
    std::optional<FileIdentity> file = IdentityOf(engine.Path());
    if (!file) return;
    // The next connection starts as a new one: no temp tables, read committed.
    engine.ResetState();
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    auto& idle = pool.idle[engine.Path()];
    if (idle.size() < kMaxIdlePerFile) idle.push_back({std::move(engine), *file});
  } catch (...) {
    // Not kept: the session closes.
  }
}

void EnsureIdleEngine(const std::string& path) noexcept {
  {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    auto found = pool.idle.find(path);
    if (found != pool.idle.end() && !found->second.empty()) return;
  }
  // While another transaction of the process is open, opening would wait for it to end.
  if (OpenTransactions().load() > 0) return;
  try {
    ReturnIdleEngine(tsql::Session::Open(path));
  } catch (...) {
    // The caller's own open reports the problem.
  }
}

}  // namespace velmora::ado
