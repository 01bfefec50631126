#include "ado/sqlite/engine_pool.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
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
  bool closed = false;  // the process is ending: sessions returned now close at once
};

Pool& ThePool();

// Closes every idle session when the process ends (also after an error), so that the last
// connection to each file folds its write-ahead log back into the file: a copy of the database
// file alone then holds every committed change.
void CloseAtExit() noexcept {
  {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    pool.closed = true;
  }
  CloseIdleEngines();
}

Pool& ThePool() {
  static Pool* pool = [] {
    auto* created = new Pool;  // never destroyed: sessions may be returned during exit
    std::atexit(CloseAtExit);
    return created;
  }();
  return *pool;
}

}  // namespace

std::atomic<int>& OpenTransactions() {
  static std::atomic<int> count{0};
  return count;
}

void CloseIdleEngines() noexcept {
  std::map<std::string, std::vector<IdleEngine>> idle;
  {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    idle.swap(pool.idle);
  }
}  // the sessions close here, outside the lock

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
    if (pool.closed) return;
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
    tsql::SessionOptions options;
    options.new_database = tsql::NewDatabase::kRefuse;
    ReturnIdleEngine(tsql::Session::Open(path, options));
  } catch (...) {
    // The caller's own open reports the problem.
  }
}

}  // namespace velmora::ado
