// The hand-written side of a comparison: a plain SQLite connection on the engine's file with the
// engine's collation and functions, so that the same text sorts and compares the same way.
#ifndef VELMORA_BENCH_HAND_CONNECTION_H_
#define VELMORA_BENCH_HAND_CONNECTION_H_

#include <sqlite3.h>

#include <string>
#include <vector>

#include "tsql/sqlite/sqlite_functions.h"
#include "tsql/sqlite/sqlite_statement.h"
#include "tsql/types/collation.h"
#include "tsql/types/value.h"

namespace velmora::bench {

// Opened with shared cache, as the engine opens its own connections. Throws tsql::Error.
class HandConnection {
 public:
  explicit HandConnection(const std::string& path) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_SHAREDCACHE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw);
    if (code != SQLITE_OK) tsql::ThrowSqliteError(raw, code);
    tsql::RegisterEngineFunctions(db_.get(), collation_);
  }

  sqlite3* Db() const { return db_.get(); }

 private:
  tsql::Collation collation_;  // declared before the handle: outlives it
  tsql::SqliteHandle db_;
};

// Every row of `statement`, each column read by its storage class: what a caller of SQLite keeps.
inline std::vector<std::vector<tsql::Value>> ReadAll(tsql::SqliteStatement& statement) {
  std::vector<std::vector<tsql::Value>> rows;
  statement.Reset();
  tsql::ResetOnExit reset(statement);
  const int columns = statement.ColumnCount();
  while (statement.Step()) {
    std::vector<tsql::Value> row;
    row.reserve(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) row.push_back(tsql::ColumnValue(statement.Get(), i, tsql::TypeId::kUnknown));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace velmora::bench

#endif  // VELMORA_BENCH_HAND_CONNECTION_H_
