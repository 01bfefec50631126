// Scratch databases for the engine benchmarks: the host schema with a generated dictionary of
// tables and fields, and the run size. Setting VELMORA_BENCH_SMALL makes every size tiny, so that
// a test can prove the programs run without timing anything.
#ifndef VELMORA_BENCH_BENCH_SUPPORT_H_
#define VELMORA_BENCH_BENCH_SUPPORT_H_

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "schema/scripts.h"
#include "schema/well_known_ids.h"
#include "tsql/collation.h"
#include "tsql/engine.h"
#include "tsql/sqlite_functions.h"
#include "tsql/sqlite_statement.h"

namespace velmora::bench {

inline bool SmallRun() {
  const char* value = std::getenv("VELMORA_BENCH_SMALL");
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

// The full size, or the tiny one of a smoke run.
inline int Sized(int full, int small) { return SmallRun() ? small : full; }

struct DictionaryShape {
  int tables;
  int fields_per_table;
};

inline DictionaryShape FullDictionary() { return {Sized(1000, 10), Sized(50, 4)}; }

// A database file in the temp folder, removed (with its WAL files) when the object goes away.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view name)
      : path_((std::filesystem::temp_directory_path() /
               ("velmora_bench_" + std::to_string(::getpid()) + "_" + std::string(name) + ".db"))
                  .string()) {
    Remove();
  }
  ~ScratchFile() { Remove(); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  void Remove() const noexcept {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path_ + suffix, ignored);
  }
  std::string path_;
};

// A plain SQLite connection on the engine's file with the engine's collation and functions, for
// the same work written by hand. Shares the page cache with the engine's connections.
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

// Rows read the way a caller of SQLite keeps them: every column by its storage class.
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

inline std::string TableId(int table) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "{%08X-0000-4000-8000-00000000BE4C}", table);
  return buffer;
}

// The physical name of generated table `table`.
inline std::string PhysicalName(int table) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "Em_Bench%04d", table);
  return buffer;
}

// Field `field` (1-based) of every generated table: the first is the employee key EM_ID.
inline std::string FieldSysName(int field) {
  if (field == 1) return "EM_ID";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "F%02d", field);
  return buffer;
}

// The host schema plus `shape.tables` personnel tables of `shape.fields_per_table` fields each,
// all in one transaction. Fields are copied from a template table by one INSERT ... SELECT.
// With `physical`, every table also exists as a physical table whose columns are its first two
// fields and one column that no field describes.
inline void CreateDictionary(tsql::Session& session, DictionaryShape shape, bool physical) {
  session.ExecuteScript(schema::HostScript());
  session.Begin();
  session.Execute("CREATE TABLE BenchFieldTemplate (Seq int NOT NULL, Name nvarchar(255) NULL, SysName nvarchar(128) NULL)");
  for (int f = 1; f <= shape.fields_per_table; ++f) {
    // Names that do not sort in sequence order, so that ORDER BY has work to do.
    session.Execute("INSERT INTO BenchFieldTemplate (Seq, Name, SysName) VALUES (" + std::to_string(f) + ", N'字段" +
                    std::to_string((f * 37) % 101) + "', '" + FieldSysName(f) + "')");
  }
  for (int t = 0; t < shape.tables; ++t) {
    const std::string id = TableId(t);
    session.Execute("INSERT INTO HRMS_Tables (ID, Name, Name_EN, sys_table_name, Category, FSequence, IsView, TableType) "
                    "VALUES ('" + id + "', N'人事表" + std::to_string((t * 7919) % 10007) + "', 'Table " +
                    std::to_string(t) + "', '" + PhysicalName(t) + "', 'Bench', " + std::to_string(t % 10) +
                    ", 0, 1)");
    session.Execute("INSERT INTO HRMS_TableCategoryMembers (TableID, CategoryID) VALUES ('" + id + "', '" +
                    std::string(schema::id::kPersonnelCategory) + "')");
  }
  session.Execute(
      "INSERT INTO HRMS_Fields (ID, TableID, Name, Name_EN, sys_field_name_, DataType, DataLength, AllowNull, "
      "Built_in, Sequence_) SELECT newid(), b.ID, f.Name, f.SysName, f.SysName, 'nvarchar', 50, 1, 0, f.Seq "
      "FROM HRMS_Tables b CROSS JOIN BenchFieldTemplate f WHERE b.Category = 'Bench'");
  if (physical) {
    for (int t = 0; t < shape.tables; ++t) {
      session.Execute("CREATE TABLE " + PhysicalName(t) + " (EM_ID uniqueidentifier NOT NULL, " + FieldSysName(2) +
                      " nvarchar(50) NULL, Unlisted int NULL)");
    }
  }
  session.Commit();
}

}  // namespace velmora::bench

#endif  // VELMORA_BENCH_BENCH_SUPPORT_H_
