#include "ado/sqlite/sqlite_database.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "ado/errors.h"
#include "ado/sqlite/sqlite_provider.h"
#include "ado/value_conversion.h"

namespace velmora::ado {
namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr auto kLockRetryPause = std::chrono::milliseconds(5);
constexpr int kLockRetries = kBusyTimeoutMs / 5;

// RAII owner of a prepared statement.
struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

ColumnInfo DescribeColumn(sqlite3_stmt* statement, int index) {
  const char* declared = sqlite3_column_decltype(statement, index);
  const char* name = sqlite3_column_name(statement, index);
  ColumnInfo column;
  column.name = name ? name : "";
  column.type = declared ? DataTypeFromDeclared(declared) : DataType::kEmpty;
  return column;
}

// A value without a declared type (an expression) is typed by how SQLite stored it.
Variant UntypedValue(sqlite3_stmt* statement, int index) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 number = sqlite3_column_int64(statement, index);
      if (number >= INT32_MIN && number <= INT32_MAX) return Variant(static_cast<int32_t>(number));
      return Variant(Decimal{number, 0});
    }
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(statement, index));
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
      return Variant(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, index))));
    }
  }
}

Variant ReadValue(sqlite3_stmt* statement, int index, DataType type) {
  if (sqlite3_column_type(statement, index) == SQLITE_NULL) return Variant::Null();
  if (type == DataType::kEmpty) return UntypedValue(statement, index);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
  return ValueFromText(type, std::string_view(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, index))));
}

// A table lock held by another connection sharing the cache; SQLITE_BUSY (a lock held by
// another process) is already waited for by the busy timeout.
bool IsLocked(int rc) { return (rc & 0xFF) == SQLITE_LOCKED; }

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path, bool create) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_SHAREDCACHE | SQLITE_OPEN_FULLMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    RaiseDatabaseError(kSqliteProviderName, "Cannot open the database file \"" + path + "\": " + message + ".");
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

void SqliteDatabase::RaiseLastError() const { RaiseDatabaseError(kSqliteProviderName, sqlite3_errmsg(db_)); }

std::optional<ResultSet> SqliteDatabase::Run(std::string_view sql) {
  std::optional<ResultSet> first;
  const char* tail = sql.data();
  const char* end = sql.data() + sql.size();
  while (tail < end) {
    sqlite3_stmt* raw = nullptr;
    const char* next = nullptr;
    if (sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), &raw, &next) != SQLITE_OK) RaiseLastError();
    Statement statement(raw);
    tail = next;
    if (!statement) continue;  // blanks or a comment
    int columns = sqlite3_column_count(raw);
    ResultSet result;
    for (int i = 0; i < columns; ++i) result.columns.push_back(DescribeColumn(raw, i));
    int retries = 0;
    for (;;) {
      int rc = sqlite3_step(raw);
      if (rc == SQLITE_DONE) break;
      if (rc == SQLITE_ROW) {
        std::vector<Variant> row;
        row.reserve(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i) row.push_back(ReadValue(raw, i, result.columns[static_cast<size_t>(i)].type));
        result.rows.push_back(std::move(row));
        continue;
      }
      // Another connection of this process holds the table: wait as a server would.
      if (IsLocked(rc) && result.rows.empty() && ++retries < kLockRetries) {
        sqlite3_reset(raw);
        std::this_thread::sleep_for(kLockRetryPause);
        continue;
      }
      RaiseLastError();
    }
    if (columns > 0 && !first) {
      for (auto& column : result.columns) {
        if (column.type == DataType::kEmpty) column.type = DataType::kVarWChar;
      }
      first = std::move(result);
    }
  }
  return first;
}

void SqliteDatabase::Exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) RaiseLastError();
}

void SqliteDatabase::ExecQuietly(const char* sql) noexcept { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

}  // namespace velmora::ado
