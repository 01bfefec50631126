// The side catalogue: what the server would know about each table that the storage target does
// not — the object id, each column's server type, length, scale, nullability and position,
// default constraints, keys and foreign keys with their enabled state, indexes, and the linked
// servers. It lives in engine tables (__vm_objects, __vm_columns, __vm_references,
// __vm_indexes, __vm_servers) beside the user's tables (main, temp, or a linked server's
// database), so it changes in the same transaction as the DDL. Its statements are plain SQL
// that every target runs as written; the target only places the tables (QualifiedName).
#ifndef VELMORA_TSQL_CATALOG_CATALOG_H_
#define VELMORA_TSQL_CATALOG_CATALOG_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tsql/types/sql_type.h"
#include "tsql/types/value.h"

namespace velmora::tsql {

struct ColumnInfo {
  std::string name;
  SqlType type;
  bool nullable = true;
  int colid = 0;
  std::int64_t default_id = 0;  // the bound default constraint's object id, 0 when none
  std::string default_text;     // its expression as written, for example "(0)"
};

struct TableInfo {
  std::int64_t id = 0;
  std::string name;
  std::string schema;  // engine schema: "main", "temp", or a linked server's attachment
  std::vector<ColumnInfo> columns;  // by colid

  // The column named `name` without regard to case, or nullptr.
  const ColumnInfo* FindColumn(std::string_view column) const;
};

struct ObjectInfo {
  std::int64_t id = 0;
  std::string name;
  std::string xtype;  // "U ", "D ", "PK", "UQ", "F ", "C "
  std::int64_t parent = 0;
  std::string definition;  // default expression, key columns
  bool enabled = true;
};

struct ReferenceInfo {
  std::int64_t constraint_id = 0;
  std::int64_t foreign_table = 0;
  std::int64_t referenced_table = 0;
  std::string foreign_columns;     // comma-separated
  std::string referenced_columns;  // comma-separated
};

// An index made by CREATE INDEX. Its name belongs to its table (two tables may each have an
// index of the same name); a target whose index names belong to the schema stores it under a
// name of its own built from the id.
struct IndexInfo {
  std::int64_t id = 0;
  std::int64_t table_id = 0;
  std::string name;
  bool unique = false;
  std::vector<int> colids;       // key columns in order, by colid (any name survives)
  std::vector<bool> descending;  // one flag per key column
};

class StorageBackend;

class Catalog {
 public:
  Catalog(StorageBackend& backend, std::string schema) : backend_(&backend), schema_(std::move(schema)) {}

  // The rows of the server's type table (systypes) as a VALUES list for the columns
  // (name, xtype, xusertype, length, xprec, xscale, variable): the target fills its type table
  // with them when it creates the engine tables.
  static std::string_view TypeRows();
  // True for the engine's own tables, which no catalogue view shows.
  static bool IsEngineTable(std::string_view name);

  const std::string& Schema() const { return schema_; }
  std::optional<TableInfo> FindTable(std::string_view name) const;
  std::optional<ObjectInfo> FindObject(std::string_view name) const;
  std::optional<ObjectInfo> FindObject(std::int64_t id) const;
  std::vector<ObjectInfo> ObjectsOf(std::int64_t parent) const;
  std::vector<ReferenceInfo> ReferencesTo(std::int64_t table_id) const;
  std::vector<ReferenceInfo> ReferencesFrom(std::int64_t table_id) const;

  std::int64_t NewObjectId() const;
  void InsertObject(const ObjectInfo& object) const;
  void DeleteObject(std::int64_t id) const;
  void SetEnabled(std::int64_t id, bool enabled) const;
  void InsertColumn(std::int64_t table_id, const ColumnInfo& column) const;
  void UpdateColumn(std::int64_t table_id, const ColumnInfo& column) const;
  void DeleteColumn(std::int64_t table_id, int colid) const;
  void InsertReference(const ReferenceInfo& reference) const;
  void DeleteReference(std::int64_t constraint_id) const;
  // The indexes of a table, oldest first.
  std::vector<IndexInfo> IndexesOf(std::int64_t table_id) const;
  // Records `index` (its id is ignored) and returns the id given to it.
  std::int64_t InsertIndex(const IndexInfo& index) const;
  void DeleteIndex(std::int64_t id) const;
  // Removes the table and every object and index that belongs to it.
  void DropTableEntries(std::int64_t table_id) const;

  // Linked servers (kept in main). The data source of `server` (any case), nullopt when unknown.
  std::optional<std::string> LinkedServerSource(std::string_view server) const;
  void InsertLinkedServer(const std::string& server, const std::string& product,
                          const std::string& provider, const std::string& source) const;
  void SetLinkedLogin(const std::string& server) const;
  void DeleteLinkedServer(const std::string& server) const;

 private:
  std::string Table(std::string_view name) const;
  // Runs a catalogue query with `parameters` and returns its rows, read as `types` say.
  std::vector<std::vector<Value>> Rows(const std::string& sql, const std::vector<Value>& parameters,
                                       const std::vector<TypeId>& types) const;
  // Runs a change of the catalogue with `parameters`.
  void Change(const std::string& sql, const std::vector<Value>& parameters) const;

  StorageBackend* backend_;
  std::string schema_;
};

// The names of a column list as the catalogue keeps it ("ID,Name"); none for "".
std::vector<std::string> SplitColumnList(const std::string& text);
// The catalogue's form of a column list: the names joined with commas.
std::string JoinColumnList(const std::vector<std::string>& names);

// Quotes an identifier: "name" with " doubled.
std::string QuoteIdentifier(std::string_view name);
// Quotes a text literal: 'text' with ' doubled (a NUL byte joined in as char(0)).
std::string QuoteText(std::string_view text);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_CATALOG_CATALOG_H_
