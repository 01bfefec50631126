#include "ado/postgres/postgres_schema.h"

#include "tsql/catalog/catalog.h"
#include "tsql/error.h"
#include "tsql/postgres/printer.h"

namespace velmora::ado {
namespace {

using tsql::QuoteIdentifier;

// Collects the first column of every row as text.
struct TextColumn : tsql::ResultSink {
  std::vector<std::string> values;
  void BeginSet(const std::vector<tsql::ResultColumn>&) override {}
  void Row(std::vector<tsql::Value>& row) override { values.push_back(row[0].IsNull() ? "" : row[0].ToString()); }
  void EndSet() override {}
};

std::vector<std::string> Texts(tsql::StorageBackend& backend, const std::string& sql) {
  TextColumn sink;
  backend.Prepare(sql)->SendRows({{"", tsql::SqlType::Of(tsql::TypeId::kNVarChar)}}, sink);
  return sink.values;
}

std::string ColumnList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + QuoteIdentifier(name);
  return list;
}

const tsql::ColumnInfo* ColumnById(const tsql::TableInfo& table, int colid) {
  for (const tsql::ColumnInfo& column : table.columns) {
    if (column.colid == colid) return &column;
  }
  return nullptr;
}

// A column's declared type: the printer's storage type, except tinyint, which the server has no
// type for: its domain keeps the values a tinyint holds (0 to 255).
std::string Declared(const tsql::SqlType& type) {
  if (type.id == tsql::TypeId::kTinyInt) return std::string(kTinyIntDomain);
  return tsql::postgres::ColumnType(type);
}

// The server's name of an index made by CREATE INDEX: its own name belongs to its table, while
// the server names indexes per schema.
std::string StoredIndexName(const tsql::IndexInfo& index) { return "__vm_ix_" + std::to_string(index.id); }

// `=` on text compares values without their trailing blanks (rtrim under the text collation), an
// expression that an index on the column itself cannot serve. Keys and unique indexes on text
// columns get a second, unique index on that expression, named after the key's object or the
// index: it serves lookups and refuses a value that differs from another only by trailing
// blanks, as the T-SQL server's key does. The engine's indexes carry the name the key or index
// was given as their comment, which the server's duplicate-key errors are told by.
constexpr std::string_view kKeyLookupPrefix = "__vm_eq_k";
std::string KeyLookupName(std::int64_t key_id) { return std::string(kKeyLookupPrefix) + std::to_string(key_id); }
std::string IndexLookupName(const tsql::IndexInfo& index) { return "__vm_eq_i" + std::to_string(index.id); }

// The key part of `column` in an index that `=` can use: a text column by its value without
// trailing blanks (under the column's own collation), any other as it is.
std::string LookupPart(const tsql::ColumnInfo& column, bool descending) {
  std::string part = tsql::IsText(column.type.id) ? "(rtrim(" + QuoteIdentifier(column.name) + ", ' '))"
                                                  : QuoteIdentifier(column.name);
  return descending ? part + " DESC" : part;
}

bool AnyText(const std::vector<const tsql::ColumnInfo*>& columns) {
  for (const tsql::ColumnInfo* column : columns) {
    if (tsql::IsText(column->type.id)) return true;
  }
  return false;
}

// The server's names of foreign keys and CHECK constraints, built from their objects' ids: the
// names they were given may be longer than the server's names can be.
std::string StoredForeignKeyName(std::int64_t constraint_id) { return "__vm_fk_" + std::to_string(constraint_id); }
std::string StoredCheckName(std::int64_t id) { return "__vm_ck_" + std::to_string(id); }

}  // namespace

std::string PostgresSchema::Qualified(const tsql::TableInfo& table) const {
  return backend_.QualifiedName(table.schema, table.name);
}

std::string PostgresSchema::IndexOf(const tsql::TableInfo& table, std::string_view name) const {
  // An index lives in its table's schema; the backend would put a "__vm_" name in the engine's.
  const std::string qualified = Qualified(table);
  return qualified.substr(0, qualified.find('.')) + "." + QuoteIdentifier(name);
}

bool PostgresSchema::Holds(const std::string& sql) { return backend_.Prepare(sql)->Holds(); }

void PostgresSchema::NameConstraint(const std::string& qualified, std::string_view constraint, std::string_view name) {
  backend_.Execute("COMMENT ON CONSTRAINT " + QuoteIdentifier(constraint) + " ON " + qualified + " IS " +
                   tsql::QuoteText(name));
}

void PostgresSchema::CreateTable(const tsql::TableInfo& table, const tsql::Catalog& catalog) {
  std::string sql = "CREATE TABLE " + Qualified(table) + " (";
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const tsql::ColumnInfo& column = table.columns[i];
    sql += (i ? ", " : "") + QuoteIdentifier(column.name) + " " + Declared(column.type);
    if (!column.nullable) sql += " NOT NULL";
  }
  for (const tsql::ObjectInfo& object : catalog.ObjectsOf(table.id)) {
    if (object.xtype != "PK" && object.xtype != "UQ") continue;
    // A unique key admits one NULL, as the server's does.
    sql += ", CONSTRAINT " + QuoteIdentifier(object.name) +
           (object.xtype == "PK" ? " PRIMARY KEY (" : " UNIQUE NULLS NOT DISTINCT (") +
           ColumnList(tsql::SplitColumnList(object.definition)) + ")";
  }
  backend_.Execute(sql + ")");
  CreateKeyLookups(table, catalog);
}

void PostgresSchema::CreateKeyLookups(const tsql::TableInfo& table, const tsql::Catalog& catalog) {
  for (const tsql::ObjectInfo& object : catalog.ObjectsOf(table.id)) {
    if (object.xtype != "PK" && object.xtype != "UQ") continue;
    std::vector<const tsql::ColumnInfo*> columns;
    for (const std::string& name : tsql::SplitColumnList(object.definition)) {
      if (const tsql::ColumnInfo* column = table.FindColumn(name)) columns.push_back(column);
    }
    if (!AnyText(columns)) continue;
    std::string parts;
    for (const tsql::ColumnInfo* column : columns) parts += (parts.empty() ? "" : ", ") + LookupPart(*column, false);
    backend_.Execute("CREATE UNIQUE INDEX " + QuoteIdentifier(KeyLookupName(object.id)) + " ON " + Qualified(table) +
                     " (" + parts + ") NULLS NOT DISTINCT");
    NameIndex(table, KeyLookupName(object.id), object.name);
  }
}

void PostgresSchema::NameIndex(const tsql::TableInfo& table, std::string_view index, std::string_view name) {
  backend_.Execute("COMMENT ON INDEX " + IndexOf(table, index) + " IS " + tsql::QuoteText(name));
}

std::int64_t PostgresSchema::FillTable(const tsql::TableInfo& table, const tsql::QueryExpr& query) {
  std::string columns;
  for (const tsql::ColumnInfo& column : table.columns) columns += (columns.empty() ? "" : ", ") + QuoteIdentifier(column.name);
  return backend_.Prepare("INSERT INTO " + Qualified(table) + " (" + columns + ") " + tsql::postgres::PrintQuery(query))
      ->RunChange();
}

void PostgresSchema::DropTable(const tsql::TableInfo& table, const tsql::Catalog& /*catalog*/) {
  backend_.Execute("DROP TABLE " + Qualified(table));
}

bool PostgresSchema::HasRows(const tsql::TableInfo& table) {
  return Holds("SELECT CASE WHEN EXISTS (SELECT 1 FROM " + Qualified(table) + ") THEN 1 ELSE 0 END");
}

void PostgresSchema::AddColumn(const tsql::TableInfo& /*before*/, const tsql::TableInfo& table, const tsql::Expr* fill,
                               const tsql::Catalog& /*catalog*/) {
  const tsql::ColumnInfo& column = table.columns.back();
  std::string add = "ALTER TABLE " + Qualified(table) + " ADD COLUMN " + QuoteIdentifier(column.name) + " " +
                    Declared(column.type);
  if (column.nullable || !fill) {
    backend_.Execute(add + (column.nullable ? "" : " NOT NULL"));
    return;
  }
  // The rows there receive the default; later rows get theirs from the engine, which keeps the
  // table's defaults itself.
  backend_.Execute(add + " NOT NULL DEFAULT " + tsql::postgres::PrintExpression(*fill));
  backend_.Execute("ALTER TABLE " + Qualified(table) + " ALTER COLUMN " + QuoteIdentifier(column.name) + " DROP DEFAULT");
}

void PostgresSchema::ChangeColumns(const tsql::TableInfo& before, const tsql::TableInfo& table,
                                   const tsql::Catalog& /*catalog*/) {
  std::string changes;
  for (const tsql::ColumnInfo& column : table.columns) {
    const tsql::ColumnInfo* old = ColumnById(before, column.colid);
    if (!old) continue;
    const std::string name = QuoteIdentifier(column.name);
    if (!(old->type == column.type)) {
      const std::string type = Declared(column.type);
      // Text keeps the server's assignment rule: a value too long for the new length fails
      // the change (an explicit CAST would cut it silently).
      const bool text = tsql::IsText(old->type.id) && tsql::IsText(column.type.id);
      changes += std::string(changes.empty() ? "" : ", ") + "ALTER COLUMN " + name + " TYPE " + type + " USING " +
                 (text ? name : "CAST(" + name + " AS " + tsql::postgres::StorageType(column.type) + ")");
    }
    if (old->nullable != column.nullable) {
      changes += std::string(changes.empty() ? "" : ", ") + "ALTER COLUMN " + name +
                 (column.nullable ? " DROP NOT NULL" : " SET NOT NULL");
    }
  }
  if (!changes.empty()) backend_.Execute("ALTER TABLE " + Qualified(table) + " " + changes);
}

void PostgresSchema::DropColumn(const tsql::TableInfo& table, const tsql::ColumnInfo& column) {
  backend_.Execute("ALTER TABLE " + Qualified(table) + " DROP COLUMN " + QuoteIdentifier(column.name));
}

void PostgresSchema::ChangeKeys(const tsql::TableInfo& table, const tsql::Catalog& catalog) {
  const std::string qualified = Qualified(table);
  for (const std::string& name :
       Texts(backend_, "SELECT conname FROM pg_constraint WHERE conrelid = " + tsql::QuoteText(qualified) +
                           "::regclass AND contype IN ('p', 'u') ORDER BY contype DESC")) {
    backend_.Execute("ALTER TABLE " + qualified + " DROP CONSTRAINT " + QuoteIdentifier(name));
  }
  for (const std::string& name :
       Texts(backend_, "SELECT i.relname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid WHERE x.indrelid = " +
                           tsql::QuoteText(qualified) + "::regclass AND starts_with(i.relname, " +
                           tsql::QuoteText(kKeyLookupPrefix) + ")")) {
    backend_.Execute("DROP INDEX " + IndexOf(table, name));
  }
  for (const tsql::ObjectInfo& object : catalog.ObjectsOf(table.id)) {
    if (object.xtype != "PK" && object.xtype != "UQ") continue;
    backend_.Execute("ALTER TABLE " + qualified + " ADD CONSTRAINT " + QuoteIdentifier(object.name) +
                     (object.xtype == "PK" ? " PRIMARY KEY (" : " UNIQUE NULLS NOT DISTINCT (") +
                     ColumnList(tsql::SplitColumnList(object.definition)) + ")");
  }
  CreateKeyLookups(table, catalog);
}

void PostgresSchema::CreateIndex(const tsql::TableInfo& table, const tsql::IndexInfo& index) {
  std::vector<const tsql::ColumnInfo*> columns;
  std::string keys;
  std::string lookup;
  for (std::size_t i = 0; i < index.colids.size(); ++i) {
    const tsql::ColumnInfo* column = ColumnById(table, index.colids[i]);
    if (!column) continue;  // cannot happen: an indexed column is never dropped
    columns.push_back(column);
    keys += (keys.empty() ? "" : ", ") + QuoteIdentifier(column->name) + (index.descending[i] ? " DESC" : "");
    lookup += (lookup.empty() ? "" : ", ") + LookupPart(*column, index.descending[i]);
  }
  const std::string on = " ON " + Qualified(table) + " (";
  if (!index.unique) {
    // A plain index only serves lookups: it is made on what `=` compares.
    backend_.Execute("CREATE INDEX " + QuoteIdentifier(StoredIndexName(index)) + on + lookup + ")");
    return;
  }
  // The unique index keeps the column's own values, as the keys do.
  backend_.Execute("CREATE UNIQUE INDEX " + QuoteIdentifier(StoredIndexName(index)) + on + keys + ") NULLS NOT DISTINCT");
  NameIndex(table, StoredIndexName(index), index.name);
  if (AnyText(columns)) {
    backend_.Execute("CREATE UNIQUE INDEX " + QuoteIdentifier(IndexLookupName(index)) + on + lookup +
                     ") NULLS NOT DISTINCT");
    NameIndex(table, IndexLookupName(index), index.name);
  }
}

void PostgresSchema::DropIndex(const tsql::TableInfo& table, const tsql::IndexInfo& index) {
  backend_.Execute("DROP INDEX " + IndexOf(table, StoredIndexName(index)));
  backend_.Execute("DROP INDEX IF EXISTS " + IndexOf(table, IndexLookupName(index)));
}

std::string PostgresSchema::DuplicateKey(const tsql::TableInfo& table, const std::vector<int>& colids) {
  std::string key;
  std::string shown;
  for (int colid : colids) {
    const tsql::ColumnInfo* column = ColumnById(table, colid);
    if (!column) continue;
    const std::string name = QuoteIdentifier(column->name);
    key += (key.empty() ? "" : ", ") + name;
    shown += std::string(shown.empty() ? "" : " || ', ' || ") + "coalesce(CAST(" + name + " AS text), '<NULL>')";
  }
  // GROUP BY puts NULLs together, as the server's key does.
  std::vector<std::string> found = Texts(backend_, "SELECT " + shown + " FROM " + Qualified(table) + " GROUP BY " + key +
                                                       " HAVING count(*) > 1 LIMIT 1");
  return found.empty() ? std::string() : found.front();
}

bool PostgresSchema::HasOrphans(const tsql::Catalog& catalog, const tsql::ReferenceInfo& reference) {
  std::optional<tsql::ObjectInfo> child = catalog.FindObject(reference.foreign_table);
  std::optional<tsql::ObjectInfo> parent = catalog.FindObject(reference.referenced_table);
  if (!child || !parent) return false;
  std::vector<std::string> foreign = tsql::SplitColumnList(reference.foreign_columns);
  std::vector<std::string> referenced = tsql::SplitColumnList(reference.referenced_columns);
  std::string known;
  std::string matches;
  for (std::size_t i = 0; i < foreign.size() && i < referenced.size(); ++i) {
    known += std::string(known.empty() ? "" : " AND ") + "c." + QuoteIdentifier(foreign[i]) + " IS NOT NULL";
    matches += std::string(matches.empty() ? "" : " AND ") + "p." + QuoteIdentifier(referenced[i]) + " = c." +
               QuoteIdentifier(foreign[i]);
  }
  return Holds("SELECT CASE WHEN EXISTS (SELECT 1 FROM " + backend_.QualifiedName(catalog.Schema(), child->name) +
               " AS c WHERE " + known + " AND NOT EXISTS (SELECT 1 FROM " +
               backend_.QualifiedName(catalog.Schema(), parent->name) + " AS p WHERE " + matches +
               ")) THEN 1 ELSE 0 END");
}

void PostgresSchema::AddForeignKey(const tsql::Catalog& catalog, const tsql::ReferenceInfo& reference,
                                   const std::string& name) {
  std::optional<tsql::ObjectInfo> child = catalog.FindObject(reference.foreign_table);
  std::optional<tsql::ObjectInfo> parent = catalog.FindObject(reference.referenced_table);
  if (!child || !parent) return;
  // The engine has checked the rows there already (or was told not to): the server checks the
  // rows written from now on.
  const std::string qualified = backend_.QualifiedName(catalog.Schema(), child->name);
  const std::string stored = StoredForeignKeyName(reference.constraint_id);
  backend_.Execute("ALTER TABLE " + qualified + " ADD CONSTRAINT " + QuoteIdentifier(stored) + " FOREIGN KEY (" +
                   ColumnList(tsql::SplitColumnList(reference.foreign_columns)) + ") REFERENCES " +
                   backend_.QualifiedName(catalog.Schema(), parent->name) + " (" +
                   ColumnList(tsql::SplitColumnList(reference.referenced_columns)) + ") NOT VALID");
  std::optional<tsql::ObjectInfo> key = name.empty() ? catalog.FindObject(reference.constraint_id) : std::nullopt;
  NameConstraint(qualified, stored, key ? key->name : name);
}

void PostgresSchema::DropForeignKey(const tsql::TableInfo& table, std::int64_t constraint_id) {
  backend_.Execute("ALTER TABLE " + Qualified(table) + " DROP CONSTRAINT IF EXISTS " +
                   QuoteIdentifier(StoredForeignKeyName(constraint_id)));
}

void PostgresSchema::SwitchForeignKey(const tsql::Catalog& catalog, const tsql::ReferenceInfo& reference, bool enable) {
  if (enable) return AddForeignKey(catalog, reference, "");
  std::optional<tsql::ObjectInfo> child = catalog.FindObject(reference.foreign_table);
  if (!child) return;
  backend_.Execute("ALTER TABLE " + backend_.QualifiedName(catalog.Schema(), child->name) +
                   " DROP CONSTRAINT IF EXISTS " + QuoteIdentifier(StoredForeignKeyName(reference.constraint_id)));
}

std::string PostgresSchema::CheckCondition(const tsql::TableInfo& table, const tsql::ObjectInfo& check,
                                           std::string_view alias) {
  return tsql::postgres::PrintExpression(*tsql::BindCheckCondition(binder_, check.definition, table, alias, 0));
}

bool PostgresSchema::BreaksCheck(const tsql::TableInfo& table, const tsql::ObjectInfo& check) {
  // A row whose condition is unknown (NULL) passes, as it does on the server.
  constexpr std::string_view kRow = "__vm_row";
  return Holds("SELECT CASE WHEN EXISTS (SELECT 1 FROM " + Qualified(table) + " AS " + QuoteIdentifier(kRow) +
               " WHERE NOT (" + CheckCondition(table, check, kRow) + ")) THEN 1 ELSE 0 END");
}

void PostgresSchema::AddCheck(const tsql::TableInfo& table, const tsql::ObjectInfo& check) {
  // The condition names its columns through the table's own name, which the server's
  // constraint resolves.
  const std::string qualified = Qualified(table);
  backend_.Execute("ALTER TABLE " + qualified + " ADD CONSTRAINT " + QuoteIdentifier(StoredCheckName(check.id)) +
                   " CHECK (" + CheckCondition(table, check, table.name) + ") NOT VALID");
  NameConstraint(qualified, StoredCheckName(check.id), check.name);
}

void PostgresSchema::DropCheck(const tsql::TableInfo& table, const tsql::ObjectInfo& check) {
  // A check switched off has no server constraint.
  backend_.Execute("ALTER TABLE " + Qualified(table) + " DROP CONSTRAINT IF EXISTS " +
                   QuoteIdentifier(StoredCheckName(check.id)));
}

void PostgresSchema::SwitchCheck(const tsql::TableInfo& table, const tsql::ObjectInfo& check, bool enable) {
  if (enable) return AddCheck(table, check);
  DropCheck(table, check);
}

}  // namespace velmora::ado
