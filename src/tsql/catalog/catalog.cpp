#include "tsql/catalog/catalog.h"

#include "tsql/parser/token.h"
#include "tsql/sqlite/sqlite_statement.h"

namespace velmora::tsql {

std::string QuoteIdentifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string QuoteText(std::string_view text) {
  std::string out = "'";
  bool joined = false;
  for (char c : text) {
    if (c == '\0') {  // SQLite's text ends at a NUL byte: write it as char(0)
      out += "' || char(0) || '";
      joined = true;
      continue;
    }
    out += c;
    if (c == '\'') out += '\'';
  }
  out += "'";
  return joined ? "(" + out + ")" : out;
}

const ColumnInfo* TableInfo::FindColumn(std::string_view column) const {
  for (const ColumnInfo& info : columns) {
    if (EqualsIgnoreCase(info.name, column)) return &info;
  }
  return nullptr;
}

namespace {
// The server's type numbers, lengths and precisions: the rows of systypes.
constexpr std::string_view kTypeRows =
    "('image',34,34,16,0,0,0),('text',35,35,16,0,0,0),('uniqueidentifier',36,36,16,0,0,0),"
    "('tinyint',48,48,1,3,0,0),('smallint',52,52,2,5,0,0),('int',56,56,4,10,0,0),"
    "('smalldatetime',58,58,4,16,0,0),('real',59,59,4,24,0,0),('money',60,60,8,19,4,0),"
    "('datetime',61,61,8,23,3,0),('float',62,62,8,53,0,0),('ntext',99,99,16,0,0,0),"
    "('bit',104,104,1,1,0,0),('decimal',106,106,17,38,38,0),('numeric',108,108,17,38,38,0),"
    "('smallmoney',122,122,4,10,4,0),('bigint',127,127,8,19,0,0),"
    "('varbinary',165,165,8000,0,0,1),('varchar',167,167,8000,0,0,1),"
    "('binary',173,173,8000,0,0,0),('char',175,175,8000,0,0,0),"
    "('nvarchar',231,231,8000,0,0,1),('nchar',239,239,8000,0,0,0),"
    "('sysname',231,256,256,0,0,1)";

// The type table lives only in main (systypes always reads it there). It is filled once a
// file: a file made before it existed gets its rows on its next open.
void EnsureTypeTable(sqlite3* db) {
  ExecuteSql(db,
             "CREATE TABLE IF NOT EXISTS main.__vm_types(xusertype INTEGER PRIMARY KEY, "
             "name TEXT NOT NULL COLLATE VZH, xtype INTEGER NOT NULL, length INTEGER NOT NULL, "
             "xprec INTEGER NOT NULL, xscale INTEGER NOT NULL, variable INTEGER NOT NULL)");
  if (SqliteStatement(db, "SELECT 1 FROM main.__vm_types").Step()) return;
  ExecuteSql(db, "INSERT INTO main.__vm_types(name, xtype, xusertype, length, xprec, xscale, "
                 "variable) VALUES " + std::string(kTypeRows));
}
}  // namespace

void Catalog::EnsureSchema(sqlite3* db, std::string_view schema) {
  std::string s = QuoteIdentifier(schema);
  if (schema == "main") EnsureTypeTable(db);
  ExecuteSql(db,
             "CREATE TABLE IF NOT EXISTS " + s + ".__vm_objects(id INTEGER PRIMARY KEY, "
             "name TEXT NOT NULL COLLATE VZH, xtype TEXT NOT NULL, parent_obj INTEGER NOT NULL "
             "DEFAULT 0, uid INTEGER NOT NULL DEFAULT 1, crdate TEXT NOT NULL, definition TEXT, "
             "enabled INTEGER NOT NULL DEFAULT 1);"
             "CREATE INDEX IF NOT EXISTS " + s + ".__vm_objects_name ON __vm_objects(name);"
             "CREATE TABLE IF NOT EXISTS " + s + ".__vm_columns(object_id INTEGER NOT NULL, "
             "colid INTEGER NOT NULL, name TEXT NOT NULL COLLATE VZH, type_id INTEGER NOT NULL, "
             "xtype INTEGER NOT NULL, length INTEGER NOT NULL, char_length INTEGER NOT NULL, "
             "prec INTEGER NOT NULL, scale INTEGER NOT NULL, nullable INTEGER NOT NULL, "
             "default_id INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(object_id, colid));"
             "CREATE TABLE IF NOT EXISTS " + s + ".__vm_references(constid INTEGER PRIMARY KEY, "
             "fkeyid INTEGER NOT NULL, rkeyid INTEGER NOT NULL, fkey_columns TEXT NOT NULL, "
             "rkey_columns TEXT NOT NULL);"
             "CREATE TABLE IF NOT EXISTS " + s + ".__vm_servers(srvid INTEGER PRIMARY KEY, "
             "srvname TEXT NOT NULL UNIQUE COLLATE VZH, srvproduct TEXT, providername TEXT, "
             "datasource TEXT, has_login INTEGER NOT NULL DEFAULT 0);"
             "CREATE TABLE IF NOT EXISTS " + s + ".__vm_indexes(id INTEGER PRIMARY KEY, "
             "table_id INTEGER NOT NULL, name TEXT NOT NULL COLLATE VZH, is_unique INTEGER NOT NULL, "
             "key_columns TEXT NOT NULL, key_orders TEXT NOT NULL);");
}

bool Catalog::IsEngineTable(std::string_view name) {
  return name.size() >= 5 && EqualsIgnoreCase(name.substr(0, 5), "__vm_");
}

std::string Catalog::Table(std::string_view name) const {
  return QuoteIdentifier(schema_) + "." + std::string(name);
}

std::optional<TableInfo> Catalog::FindTable(std::string_view name) const {
  SqliteStatement object(db_, "SELECT id, name FROM " + Table("__vm_objects") +
                                  " WHERE name = ?1 AND xtype = 'U '");
  object.Bind(1, name);
  if (!object.Step()) return std::nullopt;
  TableInfo table;
  table.id = object.Int(0);
  table.name = object.Text(1);
  table.schema = schema_;
  SqliteStatement columns(
      db_, "SELECT c.colid, c.name, c.type_id, c.char_length, c.prec, c.scale, c.nullable, "
           "c.default_id, d.definition FROM " + Table("__vm_columns") + " c LEFT JOIN " +
               Table("__vm_objects") + " d ON d.id = c.default_id AND c.default_id <> 0 "
               "WHERE c.object_id = ?1 ORDER BY c.colid");
  columns.Bind(1, table.id);
  while (columns.Step()) {
    ColumnInfo column;
    column.colid = static_cast<int>(columns.Int(0));
    column.name = columns.Text(1);
    auto id = static_cast<TypeId>(columns.Int(2));
    if (id == TypeId::kDecimal || id == TypeId::kNumeric) {
      column.type = WithParameters(id, static_cast<int>(columns.Int(4)), static_cast<int>(columns.Int(5)));
    } else if (IsText(id) || IsBinary(id)) {
      column.type = WithParameters(id, static_cast<int>(columns.Int(3)), std::nullopt);
    } else {
      column.type = SqlType::Of(id);
    }
    column.nullable = columns.Int(6) != 0;
    column.default_id = columns.Int(7);
    column.default_text = columns.Text(8);
    table.columns.push_back(std::move(column));
  }
  return table;
}

namespace {
ObjectInfo ReadObject(const SqliteStatement& row) {
  ObjectInfo object;
  object.id = row.Int(0);
  object.name = row.Text(1);
  object.xtype = row.Text(2);
  object.parent = row.Int(3);
  object.definition = row.Text(4);
  object.enabled = row.Int(5) != 0;
  return object;
}
constexpr std::string_view kObjectColumns = "SELECT id, name, xtype, parent_obj, definition, enabled FROM ";

ReferenceInfo ReadReference(const SqliteStatement& row) {
  return ReferenceInfo{row.Int(0), row.Int(1), row.Int(2), row.Text(3), row.Text(4)};
}
}  // namespace

std::optional<ObjectInfo> Catalog::FindObject(std::string_view name) const {
  SqliteStatement row(db_, std::string(kObjectColumns) + Table("__vm_objects") + " WHERE name = ?1");
  row.Bind(1, name);
  if (!row.Step()) return std::nullopt;
  return ReadObject(row);
}

std::optional<ObjectInfo> Catalog::FindObject(std::int64_t id) const {
  SqliteStatement row(db_, std::string(kObjectColumns) + Table("__vm_objects") + " WHERE id = ?1");
  row.Bind(1, id);
  if (!row.Step()) return std::nullopt;
  return ReadObject(row);
}

std::vector<ObjectInfo> Catalog::ObjectsOf(std::int64_t parent) const {
  SqliteStatement row(db_, std::string(kObjectColumns) + Table("__vm_objects") +
                               " WHERE parent_obj = ?1 ORDER BY id");
  row.Bind(1, parent);
  std::vector<ObjectInfo> out;
  while (row.Step()) out.push_back(ReadObject(row));
  return out;
}

std::vector<ReferenceInfo> Catalog::ReferencesTo(std::int64_t table_id) const {
  SqliteStatement row(db_, "SELECT constid, fkeyid, rkeyid, fkey_columns, rkey_columns FROM " +
                               Table("__vm_references") + " WHERE rkeyid = ?1");
  row.Bind(1, table_id);
  std::vector<ReferenceInfo> out;
  while (row.Step()) out.push_back(ReadReference(row));
  return out;
}

std::vector<ReferenceInfo> Catalog::ReferencesFrom(std::int64_t table_id) const {
  SqliteStatement row(db_, "SELECT constid, fkeyid, rkeyid, fkey_columns, rkey_columns FROM " +
                               Table("__vm_references") + " WHERE fkeyid = ?1");
  row.Bind(1, table_id);
  std::vector<ReferenceInfo> out;
  while (row.Step()) out.push_back(ReadReference(row));
  return out;
}

std::int64_t Catalog::NewObjectId() const {
  // Temporary objects have negative ids, as the server gives them.
  bool temp = schema_ == "temp";
  SqliteStatement row(db_, temp ? "SELECT coalesce(min(id), -1000) - 1 FROM " + Table("__vm_objects")
                                : "SELECT coalesce(max(id), 1000) + 1 FROM " + Table("__vm_objects"));
  row.Step();
  return row.Int(0);
}

void Catalog::InsertObject(const ObjectInfo& object) const {
  SqliteStatement row(db_, "INSERT INTO " + Table("__vm_objects") +
                               "(id, name, xtype, parent_obj, crdate, definition, enabled) "
                               "VALUES (?1, ?2, ?3, ?4, v_getdate(), ?5, ?6)");
  row.Bind(1, object.id).Bind(2, object.name).Bind(3, object.xtype).Bind(4, object.parent);
  row.Bind(5, object.definition).Bind(6, std::int64_t{object.enabled ? 1 : 0});
  row.Step();
}

void Catalog::DeleteObject(std::int64_t id) const {
  SqliteStatement row(db_, "DELETE FROM " + Table("__vm_objects") + " WHERE id = ?1");
  row.Bind(1, id).Step();
}

void Catalog::SetEnabled(std::int64_t id, bool enabled) const {
  SqliteStatement row(db_, "UPDATE " + Table("__vm_objects") + " SET enabled = ?2 WHERE id = ?1");
  row.Bind(1, id).Bind(2, std::int64_t{enabled ? 1 : 0}).Step();
}

namespace {
// syscolumns.prec: characters for text, digits for numbers.
int DisplayPrecision(const SqlType& type) {
  switch (type.id) {
    case TypeId::kTinyInt: return 3;
    case TypeId::kSmallInt: return 5;
    case TypeId::kInt: return 10;
    case TypeId::kBigInt: return 19;
    case TypeId::kBit: return 1;
    case TypeId::kFloat: return 53;
    case TypeId::kReal: return 24;
    case TypeId::kDateTime: return 23;
    case TypeId::kSmallDateTime: return 16;
    default: break;
  }
  if (IsText(type.id) || IsBinary(type.id)) return type.length;
  return type.precision;
}
}  // namespace

void Catalog::InsertColumn(std::int64_t table_id, const ColumnInfo& column) const {
  SqliteStatement row(db_, "INSERT INTO " + Table("__vm_columns") +
                               "(object_id, colid, name, type_id, xtype, length, char_length, "
                               "prec, scale, nullable, default_id) VALUES (?1, ?2, ?3, ?4, ?5, "
                               "?6, ?7, ?8, ?9, ?10, ?11)");
  row.Bind(1, table_id).Bind(2, std::int64_t{column.colid}).Bind(3, column.name);
  row.Bind(4, static_cast<std::int64_t>(column.type.id)).Bind(5, std::int64_t{TypeXType(column.type.id)});
  row.Bind(6, std::int64_t{TypeByteLength(column.type)}).Bind(7, std::int64_t{column.type.length});
  row.Bind(8, std::int64_t{DisplayPrecision(column.type)}).Bind(9, std::int64_t{column.type.scale});
  row.Bind(10, std::int64_t{column.nullable ? 1 : 0}).Bind(11, column.default_id);
  row.Step();
}

void Catalog::UpdateColumn(std::int64_t table_id, const ColumnInfo& column) const {
  SqliteStatement row(db_, "DELETE FROM " + Table("__vm_columns") + " WHERE object_id = ?1 AND colid = ?2");
  row.Bind(1, table_id).Bind(2, std::int64_t{column.colid}).Step();
  InsertColumn(table_id, column);
}

void Catalog::DeleteColumn(std::int64_t table_id, int colid) const {
  SqliteStatement row(db_, "DELETE FROM " + Table("__vm_columns") + " WHERE object_id = ?1 AND colid = ?2");
  row.Bind(1, table_id).Bind(2, std::int64_t{colid}).Step();
}

void Catalog::InsertReference(const ReferenceInfo& reference) const {
  SqliteStatement row(db_, "INSERT INTO " + Table("__vm_references") +
                               "(constid, fkeyid, rkeyid, fkey_columns, rkey_columns) VALUES "
                               "(?1, ?2, ?3, ?4, ?5)");
  row.Bind(1, reference.constraint_id).Bind(2, reference.foreign_table);
  row.Bind(3, reference.referenced_table).Bind(4, reference.foreign_columns);
  row.Bind(5, reference.referenced_columns).Step();
}

void Catalog::DeleteReference(std::int64_t constraint_id) const {
  SqliteStatement row(db_, "DELETE FROM " + Table("__vm_references") + " WHERE constid = ?1");
  row.Bind(1, constraint_id).Step();
}

namespace {
// Key columns are kept as comma-separated colids, their orders as one 'A' or 'D' a column.
std::string JoinColids(const std::vector<int>& colids) {
  std::string out;
  for (int colid : colids) out += (out.empty() ? "" : ",") + std::to_string(colid);
  return out;
}

std::vector<int> SplitColids(const std::string& text) {
  std::vector<int> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t used = 0;
    out.push_back(std::stoi(text.substr(start), &used));
    start += used + 1;
  }
  return out;
}
}  // namespace

std::vector<IndexInfo> Catalog::IndexesOf(std::int64_t table_id) const {
  SqliteStatement row(db_, "SELECT id, name, is_unique, key_columns, key_orders FROM " +
                               Table("__vm_indexes") + " WHERE table_id = ?1 ORDER BY id");
  row.Bind(1, table_id);
  std::vector<IndexInfo> out;
  while (row.Step()) {
    IndexInfo index;
    index.id = row.Int(0);
    index.table_id = table_id;
    index.name = row.Text(1);
    index.unique = row.Int(2) != 0;
    index.colids = SplitColids(row.Text(3));
    for (char order : row.Text(4)) index.descending.push_back(order == 'D');
    index.descending.resize(index.colids.size(), false);
    out.push_back(std::move(index));
  }
  return out;
}

std::int64_t Catalog::InsertIndex(const IndexInfo& index) const {
  std::string orders;
  for (bool descending : index.descending) orders += descending ? 'D' : 'A';
  SqliteStatement row(db_, "INSERT INTO " + Table("__vm_indexes") +
                               "(table_id, name, is_unique, key_columns, key_orders) "
                               "VALUES (?1, ?2, ?3, ?4, ?5)");
  row.Bind(1, index.table_id).Bind(2, index.name).Bind(3, std::int64_t{index.unique ? 1 : 0});
  row.Bind(4, JoinColids(index.colids)).Bind(5, orders).Step();
  return sqlite3_last_insert_rowid(db_);
}

void Catalog::DeleteIndex(std::int64_t id) const {
  SqliteStatement row(db_, "DELETE FROM " + Table("__vm_indexes") + " WHERE id = ?1");
  row.Bind(1, id).Step();
}

void Catalog::DropTableEntries(std::int64_t table_id) const {
  SqliteStatement indexes(db_, "DELETE FROM " + Table("__vm_indexes") + " WHERE table_id = ?1");
  indexes.Bind(1, table_id).Step();
  for (const ReferenceInfo& reference : ReferencesFrom(table_id)) {
    DeleteReference(reference.constraint_id);
  }
  SqliteStatement objects(db_, "DELETE FROM " + Table("__vm_objects") + " WHERE id = ?1 OR parent_obj = ?1");
  objects.Bind(1, table_id).Step();
  SqliteStatement columns(db_, "DELETE FROM " + Table("__vm_columns") + " WHERE object_id = ?1");
  columns.Bind(1, table_id).Step();
}

std::vector<std::string> SplitColumnList(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (!text.empty()) {
    std::size_t comma = text.find(',', start);
    out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

std::string JoinColumnList(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ",") + name;
  return out;
}

}  // namespace velmora::tsql
