#include "ado/sqlite/engine_pool.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace velmora::ado {
namespace {

constexpr std::size_t kMaxIdlePerFile = 4;

struct Pool {
  std::mutex mutex;
  std::map<std::string, std::vector<tsql::Session>> idle;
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
  std::optional<tsql::Session> engine;
  {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    auto found = pool.idle.find(path);
    if (found == pool.idle.end() || found->second.empty()) return std::nullopt;
    engine.emplace(std::move(found->second.back()));
    found->second.pop_back();
  }
  try {
    engine->SetReadUncommitted(false);
  } catch (const tsql::Error&) {
    return std::nullopt;
  }
  return engine;
}

void ReturnIdleEngine(tsql::Session engine) noexcept {
  try {
    if (engine.InTransaction()) return;
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    auto& idle = pool.idle[engine.Path()];
    if (idle.size() < kMaxIdlePerFile) idle.push_back(std::move(engine));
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
