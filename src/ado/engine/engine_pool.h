// Idle engine sessions per database, reused by later connections: opening a session (an SQLite
// handle or a server connection, collation, catalogue check, temp catalogue) costs far more than
// reusing one (bench/connection_open; a server connection costs 50-70 ms). A session is reset
// when it comes back (temp tables dropped, read committed, default lock timeout), so a reused
// one starts as a new one would.
//
// Sessions are kept under a key naming the database (the provider and its source) and an
// identity saying what the key names now: a database file replaced under the same name must
// not be served by sessions still open on the old one.
#ifndef VELMORA_ADO_ENGINE_ENGINE_POOL_H_
#define VELMORA_ADO_ENGINE_ENGINE_POOL_H_

#include <atomic>
#include <optional>
#include <string>

#include "tsql/engine.h"

namespace velmora::ado {

// An idle session kept under `key` for `identity`, in the state of a new one, or nothing when
// there is none. Sessions kept for another identity are closed.
std::optional<tsql::Session> TakeIdleEngine(const std::string& key, const std::string& identity);
// Resets `engine` and keeps it under `key` for `identity` when it has no open transaction, the
// reset succeeds and fewer than `most` are kept there; else lets it close. Never throws.
void ReturnIdleEngine(const std::string& key, const std::string& identity, tsql::Session engine,
                      std::size_t most) noexcept;
// True when a session is kept under `key`.
bool HasIdleEngine(const std::string& key);
// Closes every idle session now. The pool does so by itself when the process exits, so that
// the last connection to each file folds the file's write-ahead log back into it; a host that
// copies a database file, or forks, calls it first.
void CloseIdleEngines() noexcept;
// How many enlisted transactions of the process are open (kept by EngineTransaction).
std::atomic<int>& OpenTransactions();

}  // namespace velmora::ado

#endif  // VELMORA_ADO_ENGINE_ENGINE_POOL_H_
