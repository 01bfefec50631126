#include "ado/engine/engine_pool.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace velmora::ado {
namespace {


struct IdleEngine {
  tsql::Session engine;
  std::string identity;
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

std::optional<tsql::Session> TakeIdleEngine(const std::string& key, const std::string& identity) {
  std::optional<tsql::Session> engine;
  std::vector<IdleEngine> stale;  // closed outside the lock
  {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    auto found = pool.idle.find(key);
    if (found == pool.idle.end()) return std::nullopt;
    auto& idle = found->second;
    while (!idle.empty() && !engine) {
      if (idle.back().identity == identity) engine.emplace(std::move(idle.back().engine));
      else stale.push_back(std::move(idle.back()));
      idle.pop_back();
    }
  }
  return engine;
}

void ReturnIdleEngine(const std::string& key, const std::string& identity, tsql::Session engine,
                      std::size_t most) noexcept {
  try {
    if (engine.InTransaction()) return;
    // The next connection starts as a new one: no temp tables, read committed.
    engine.ResetState();
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    if (pool.closed) return;
    auto& idle = pool.idle[key];
    if (idle.size() < most) idle.push_back({std::move(engine), identity});
  } catch (...) {
    // Not kept: the session closes.
  }
}

bool HasIdleEngine(const std::string& key) {
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  auto found = pool.idle.find(key);
  return found != pool.idle.end() && !found->second.empty();
}

}  // namespace velmora::ado
