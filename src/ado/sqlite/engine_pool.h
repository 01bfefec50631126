// Idle engine sessions per database file, reused by later connections: opening a session (SQLite
// handle, collation, catalogue check, temp catalogue) costs about 30 times what reusing one does
// (bench/connection_open). A session is reset when it comes back (temp tables dropped, read
// committed, default lock timeout), so a reused one starts as a new one would.
#ifndef VELMORA_ADO_SQLITE_ENGINE_POOL_H_
#define VELMORA_ADO_SQLITE_ENGINE_POOL_H_

#include <atomic>
#include <optional>
#include <string>

#include "tsql/engine.h"

namespace velmora::ado {

// An idle session on `path` in the state of a new one, or nothing when there is none.
std::optional<tsql::Session> TakeIdleEngine(const std::string& path);
// Resets `engine` and keeps it for reuse when it has no open transaction, the reset succeeds
// and the pool has room; else lets it close. Never throws.
void ReturnIdleEngine(tsql::Session engine) noexcept;
// Closes every idle session now. The pool does so by itself when the process exits, so that
// the last connection to each file folds the file's write-ahead log back into it; a host that
// copies a database file, or forks, calls it first.
void CloseIdleEngines() noexcept;
// How many enlisted transactions of the process are open (kept by SqliteTransaction).
std::atomic<int>& OpenTransactions();
// Opens one idle session on `path` when there is none and no transaction is open, so that a reader has one ready while a
// transaction is about to be opened. Errors are left to the caller's own open.
void EnsureIdleEngine(const std::string& path) noexcept;

}  // namespace velmora::ado

#endif  // VELMORA_ADO_SQLITE_ENGINE_POOL_H_
