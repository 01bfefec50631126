// One open SQLite database handle (RAII), in shared-cache mode so that a connection set to read
// uncommitted data sees other connections' open transactions in this process.
#ifndef VELMORA_ADO_SQLITE_SQLITE_DATABASE_H_
#define VELMORA_ADO_SQLITE_SQLITE_DATABASE_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ado/session.h"

struct sqlite3;

namespace velmora::ado {

class SqliteDatabase {
 public:
  // Opens `path` (which must exist unless `create`). Raises ComError when it cannot.
  SqliteDatabase(const std::string& path, bool create);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs every statement of `sql`; returns the first result that has columns. Waits for table
  // locks held by other connections for a while before failing. Raises ComError on an error.
  std::optional<ResultSet> Run(std::string_view sql);
  // Runs a statement without a result, raising ComError on an error.
  void Exec(const char* sql);
  // As Exec, but ignores errors (for rollback in destructors).
  void ExecQuietly(const char* sql) noexcept;

 private:
  [[noreturn]] void RaiseLastError() const;

  sqlite3* db_ = nullptr;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_SQLITE_SQLITE_DATABASE_H_
