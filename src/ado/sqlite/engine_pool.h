// Idle engine sessions per database file, reused by later connections. Opening a session writes
// to the engine's bookkeeping table, which waits while another connection of the process holds
// a write transaction; a reused session does not open, so a dirty reader started while a
// transaction is open gets its answer at once instead of waiting for that transaction to end.
#ifndef VELMORA_ADO_SQLITE_ENGINE_POOL_H_
#define VELMORA_ADO_SQLITE_ENGINE_POOL_H_

#include <atomic>
#include <optional>
#include <string>

#include "tsql/engine.h"

namespace velmora::ado {

// An idle session on `path` (read committed), or nothing when there is none.
std::optional<tsql::Session> TakeIdleEngine(const std::string& path);
// Keeps `engine` for reuse when it has no open transaction and the pool has room; else lets
// it close. Never throws.
void ReturnIdleEngine(tsql::Session engine) noexcept;
// How many enlisted transactions of the process are open (kept by SqliteTransaction).
std::atomic<int>& OpenTransactions();
// Opens one idle session on `path` when there is none and no transaction is open, so that a reader has one ready while a
// transaction is about to be opened. Errors are left to the caller's own open.
void EnsureIdleEngine(const std::string& path) noexcept;

}  // namespace velmora::ado

#endif  // VELMORA_ADO_SQLITE_ENGINE_POOL_H_
