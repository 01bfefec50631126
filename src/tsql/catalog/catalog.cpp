/*
 * Implements the side catalogue over the engine tables of one schema. Every read builds a SELECT
 * over a table placed by the backend (Table), runs it through Rows, which prepares, binds and
 * collects each row into a RowList, then turns the columns back into ColumnInfo, ObjectInfo,
 * ReferenceInfo or IndexInfo by position. Every write goes through Change, which prepares, binds
 * and runs without reading rows. Values are bound as parameters built by Int, Text and Flag, so
 * names and definitions are never spliced into the SQL text. Key and column lists are stored as
 * comma-joined text and split again when read.
 */
#include "tsql/catalog/catalog.h"

#include "tsql/parser/token.h"
#include "tsql/storage_backend.h"
#include "tsql/types/date_time.h"

namespace velmora::tsql {

// Each double quote is written and then written again, so a"b becomes "a""b"; nothing else is
// escaped, and an empty name gives "".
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
  // The parentheses keep the || chain a single operand when the literal is spliced into a larger
  // expression: "a\0b" becomes ('a' || char(0) || 'b'), while text without NUL stays a plain
  // 'a''b' literal.
  return joined ? "(" + out + ")" : out;
}

// Linear scan in the order of `columns`, comparing without case; when two names differ only in
// case, the first one found wins.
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

// Parameters are always bound as bigint or nvarchar; Flag stores a bool as the integer 0 or 1,
// which is how the catalogue columns hold booleans.
Value Int(std::int64_t value) { return Value::Integer(TypeId::kBigInt, value); }
Value Text(std::string_view value) { return Value::Text(TypeId::kNVarChar, std::string(value)); }
Value Flag(bool value) { return Int(value ? 1 : 0); }

// A NULL or non-integer cell reads as 0, so a default_id missing from a LEFT JOIN reads as "no
// default".
std::int64_t IntOf(const Value& value) { return value.IsInteger() ? value.AsInteger() : 0; }
// An integer cell is rendered in decimal and a NULL cell as an empty string, so text fields never
// come back null.
std::string TextOf(const Value& value) {
  if (value.IsText()) return value.AsText();
  if (value.IsInteger()) return std::to_string(value.AsInteger());
  return std::string();
}

// Keeps every row of a catalogue query.
class RowList : public ResultSink {
 public:
  explicit RowList(std::vector<std::vector<Value>>& rows) : rows_(rows) {}
  void BeginSet(const std::vector<ResultColumn>&) override {}
  // Each row is moved out of the sink's buffer, leaving the argument moved-from; column metadata
  // is ignored.
  void Row(std::vector<Value>& row) override { rows_.push_back(std::move(row)); }
  void EndSet() override {}

 private:
  std::vector<std::vector<Value>>& rows_;
};
}  // namespace

std::string_view Catalog::TypeRows() { return kTypeRows; }

// A prefix match on "__vm_" without regard to case; any name shorter than five characters is never
// an engine table.
bool Catalog::IsEngineTable(std::string_view name) {
  return name.size() >= 5 && EqualsIgnoreCase(name.substr(0, 5), "__vm_");
}

std::string Catalog::Table(std::string_view name) const { return backend_->QualifiedName(schema_, name); }

// `types` become unnamed result columns that tell SendRows how to read each selected column by
// position, so their count and order must match the SELECT list; `parameters` bind to the ? marks
// in order.
std::vector<std::vector<Value>> Catalog::Rows(const std::string& sql, const std::vector<Value>& parameters,
                                              const std::vector<TypeId>& types) const {
  std::vector<ResultColumn> columns;
  for (TypeId type : types) columns.push_back(ResultColumn{std::string(), SqlType::Of(type)});
  std::unique_ptr<PreparedStatement> statement = backend_->Prepare(sql);
  statement->Bind(parameters);
  std::vector<std::vector<Value>> rows;
  RowList sink(rows);
  statement->SendRows(columns, sink);
  return rows;
}

void Catalog::Change(const std::string& sql, const std::vector<Value>& parameters) const {
  std::unique_ptr<PreparedStatement> statement = backend_->Prepare(sql);
  statement->Bind(parameters);
  statement->RunChange();
}

std::optional<TableInfo> Catalog::FindTable(std::string_view name) const {
  // The table and its columns in one query (one round trip to a database server): a row per
  // column, or one row without a column for a table that has none.
  std::vector<std::vector<Value>> rows = Rows(
      "SELECT o.id, o.name, c.colid, c.name, c.type_id, c.char_length, c.prec, c.scale, c.nullable, "
      "c.default_id, d.definition FROM " + Table("__vm_objects") + " o LEFT JOIN " + Table("__vm_columns") +
          " c ON c.object_id = o.id LEFT JOIN " + Table("__vm_objects") +
          " d ON d.id = c.default_id AND c.default_id <> 0 WHERE o.name = ? AND o.xtype = 'U ' ORDER BY o.id, c.colid",
      {Text(name)},
      {TypeId::kBigInt, TypeId::kNVarChar, TypeId::kBigInt, TypeId::kNVarChar, TypeId::kBigInt, TypeId::kBigInt,
       TypeId::kBigInt, TypeId::kBigInt, TypeId::kBigInt, TypeId::kBigInt, TypeId::kNVarChar});
  // No row means no user table ('U ', padded to two characters) of that name in this schema.
  if (rows.empty()) return std::nullopt;
  TableInfo table;
  table.id = IntOf(rows.front()[0]);
  table.name = TextOf(rows.front()[1]);
  table.schema = schema_;
  for (const std::vector<Value>& row : rows) {
    // Rows with another id appear only when two tables share a name, and the ORDER BY puts the
    // lowest id first, which is the one kept; a NULL colid is the single row of a table without
    // columns.
    if (IntOf(row[0]) != table.id || row[2].IsNull()) continue;
    ColumnInfo column;
    column.colid = static_cast<int>(IntOf(row[2]));
    column.name = TextOf(row[3]);
    auto id = static_cast<TypeId>(IntOf(row[4]));
    // Decimal and numeric rebuild precision and scale from prec and scale; text and binary rebuild
    // their declared length from char_length; every other type carries no parameters.
    if (id == TypeId::kDecimal || id == TypeId::kNumeric) {
      column.type = WithParameters(id, static_cast<int>(IntOf(row[6])), static_cast<int>(IntOf(row[7])));
    } else if (IsText(id) || IsBinary(id)) {
      column.type = WithParameters(id, static_cast<int>(IntOf(row[5])), std::nullopt);
    } else {
      column.type = SqlType::Of(id);
    }
    column.nullable = IntOf(row[8]) != 0;
    column.default_id = IntOf(row[9]);
    // The joined definition is NULL when the column has no default, so default_text is then empty.
    column.default_text = TextOf(row[10]);
    table.columns.push_back(std::move(column));
  }
  return table;
}

namespace {
// The select list and kObjectTypes must stay in step, since ReadObject reads the row by these
// positions.
constexpr std::string_view kObjectColumns = "SELECT id, name, xtype, parent_obj, definition, enabled FROM ";
const std::vector<TypeId> kObjectTypes = {TypeId::kBigInt,   TypeId::kNVarChar, TypeId::kNVarChar,
                                          TypeId::kBigInt,   TypeId::kNVarChar, TypeId::kBigInt};

ObjectInfo ReadObject(const std::vector<Value>& row) {
  ObjectInfo object;
  object.id = IntOf(row[0]);
  object.name = TextOf(row[1]);
  object.xtype = TextOf(row[2]);
  object.parent = IntOf(row[3]);
  object.definition = TextOf(row[4]);
  object.enabled = IntOf(row[5]) != 0;
  return object;
}

// Same rule as the object columns: ReadReference depends on this order.
constexpr std::string_view kReferenceColumns = "SELECT constid, fkeyid, rkeyid, fkey_columns, rkey_columns FROM ";
const std::vector<TypeId> kReferenceTypes = {TypeId::kBigInt, TypeId::kBigInt, TypeId::kBigInt,
                                             TypeId::kNVarChar, TypeId::kNVarChar};

ReferenceInfo ReadReference(const std::vector<Value>& row) {
  return ReferenceInfo{IntOf(row[0]), IntOf(row[1]), IntOf(row[2]), TextOf(row[3]), TextOf(row[4])};
}
}  // namespace

std::optional<ObjectInfo> Catalog::FindObject(std::string_view name) const {
  auto rows = Rows(std::string(kObjectColumns) + Table("__vm_objects") + " WHERE name = ?", {Text(name)}, kObjectTypes);
  if (rows.empty()) return std::nullopt;
  return ReadObject(rows.front());
}

std::optional<ObjectInfo> Catalog::FindObject(std::int64_t id) const {
  auto rows = Rows(std::string(kObjectColumns) + Table("__vm_objects") + " WHERE id = ?", {Int(id)}, kObjectTypes);
  if (rows.empty()) return std::nullopt;
  return ReadObject(rows.front());
}

std::vector<ObjectInfo> Catalog::ObjectsOf(std::int64_t parent) const {
  std::vector<ObjectInfo> out;
  for (const auto& row : Rows(std::string(kObjectColumns) + Table("__vm_objects") +
                                  " WHERE parent_obj = ? ORDER BY id", {Int(parent)}, kObjectTypes)) {
    out.push_back(ReadObject(row));
  }
  return out;
}

// Keys declared on other tables that point at `table_id`, matched by rkeyid.
std::vector<ReferenceInfo> Catalog::ReferencesTo(std::int64_t table_id) const {
  std::vector<ReferenceInfo> out;
  for (const auto& row : Rows(std::string(kReferenceColumns) + Table("__vm_references") + " WHERE rkeyid = ?",
                              {Int(table_id)}, kReferenceTypes)) {
    out.push_back(ReadReference(row));
  }
  return out;
}

// Keys declared on `table_id` itself, matched by fkeyid.
std::vector<ReferenceInfo> Catalog::ReferencesFrom(std::int64_t table_id) const {
  std::vector<ReferenceInfo> out;
  for (const auto& row : Rows(std::string(kReferenceColumns) + Table("__vm_references") + " WHERE fkeyid = ?",
                              {Int(table_id)}, kReferenceTypes)) {
    out.push_back(ReadReference(row));
  }
  return out;
}

std::int64_t Catalog::NewObjectId() const {
  // Temporary objects have negative ids, as the server gives them.
  bool temp = schema_ == "temp";
  // Main ids count up from 1001 (an empty table gives 1001; a highest id of 1005 gives 1006); temp
  // ids count down from -1001 (then -1002 and so on).
  auto rows = Rows(temp ? "SELECT coalesce(min(id), -1000) - 1 FROM " + Table("__vm_objects")
                        : "SELECT coalesce(max(id), 1000) + 1 FROM " + Table("__vm_objects"),
                   {}, {TypeId::kBigInt});
  // 0 is returned only if the query yields no row.
  return rows.empty() ? 0 : IntOf(rows.front()[0]);
}

void Catalog::InsertObject(const ObjectInfo& object) const {
  // crdate is stamped with the current date-time as text; the caller supplies the id, normally
  // from NewObjectId.
  Change("INSERT INTO " + Table("__vm_objects") +
             "(id, name, xtype, parent_obj, crdate, definition, enabled) VALUES (?, ?, ?, ?, ?, ?, ?)",
         {Int(object.id), Text(object.name), Text(object.xtype), Int(object.parent), Text(CurrentDateTime()),
          Text(object.definition), Flag(object.enabled)});
}

void Catalog::DeleteObject(std::int64_t id) const {
  Change("DELETE FROM " + Table("__vm_objects") + " WHERE id = ?", {Int(id)});
}

void Catalog::SetEnabled(std::int64_t id, bool enabled) const {
  Change("UPDATE " + Table("__vm_objects") + " SET enabled = ? WHERE id = ?", {Flag(enabled), Int(id)});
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
  // Text and binary report their declared length; any other type falls back to type.precision, so
  // decimal(10,2) gives 10.
  if (IsText(type.id) || IsBinary(type.id)) return type.length;
  return type.precision;
}
}  // namespace

void Catalog::InsertColumn(std::int64_t table_id, const ColumnInfo& column) const {
  // type_id holds the engine TypeId that FindTable casts back, while xtype holds the server's type
  // number from TypeXType; length is the storage byte size, and char_length the declared length
  // FindTable reads back.
  Change("INSERT INTO " + Table("__vm_columns") +
             "(object_id, colid, name, type_id, xtype, length, char_length, prec, scale, nullable, "
             "default_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {Int(table_id), Int(column.colid), Text(column.name), Int(static_cast<std::int64_t>(column.type.id)),
          Int(TypeXType(column.type.id)), Int(TypeByteLength(column.type)), Int(column.type.length),
          Int(DisplayPrecision(column.type)), Int(column.type.scale), Flag(column.nullable),
          Int(column.default_id)});
}

void Catalog::UpdateColumn(std::int64_t table_id, const ColumnInfo& column) const {
  // Delete then insert under the same colid, so every stored field is replaced while the column
  // keeps its position.
  DeleteColumn(table_id, column.colid);
  InsertColumn(table_id, column);
}

void Catalog::DeleteColumn(std::int64_t table_id, int colid) const {
  Change("DELETE FROM " + Table("__vm_columns") + " WHERE object_id = ? AND colid = ?", {Int(table_id), Int(colid)});
}

void Catalog::InsertReference(const ReferenceInfo& reference) const {
  Change("INSERT INTO " + Table("__vm_references") +
             "(constid, fkeyid, rkeyid, fkey_columns, rkey_columns) VALUES (?, ?, ?, ?, ?)",
         {Int(reference.constraint_id), Int(reference.foreign_table), Int(reference.referenced_table),
          Text(reference.foreign_columns), Text(reference.referenced_columns)});
}

void Catalog::DeleteReference(std::int64_t constraint_id) const {
  Change("DELETE FROM " + Table("__vm_references") + " WHERE constid = ?", {Int(constraint_id)});
}

namespace {
// Key columns are kept as comma-separated colids, their orders as one 'A' or 'D' a column.
std::string JoinColids(const std::vector<int>& colids) {
  // {2, 5} becomes "2,5"; an empty list becomes "".
  std::string out;
  for (int colid : colids) out += (out.empty() ? "" : ",") + std::to_string(colid);
  return out;
}

// For "2,5": stoi reads 2 using one character, start skips the comma to 2, reads 5, and start
// becomes 4, which ends the loop. Empty text gives no colids, and each field must begin with a
// number stoi accepts, or it throws.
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
  std::vector<IndexInfo> out;
  for (const auto& row : Rows("SELECT id, name, is_unique, key_columns, key_orders FROM " +
                                  Table("__vm_indexes") + " WHERE table_id = ? ORDER BY id",
                              {Int(table_id)},
                              {TypeId::kBigInt, TypeId::kNVarChar, TypeId::kBigInt, TypeId::kNVarChar,
                               TypeId::kNVarChar})) {
    IndexInfo index;
    index.id = IntOf(row[0]);
    index.table_id = table_id;
    index.name = TextOf(row[1]);
    index.unique = IntOf(row[2]) != 0;
    index.colids = SplitColids(TextOf(row[3]));
    for (char order : TextOf(row[4])) index.descending.push_back(order == 'D');
    // Missing or short order text pads with ascending, so there is always one flag per key column.
    index.descending.resize(index.colids.size(), false);
    out.push_back(std::move(index));
  }
  return out;
}

std::int64_t Catalog::InsertIndex(const IndexInfo& index) const {
  std::string orders;
  // 'D' for each descending key and 'A' for each ascending one, in key order, which IndexesOf
  // reads back.
  for (bool descending : index.descending) orders += descending ? 'D' : 'A';
  // Ids count up from the highest given, so that an id is never given twice in a table's life.
  auto next = Rows("SELECT coalesce(max(id), 0) + 1 FROM " + Table("__vm_indexes"), {}, {TypeId::kBigInt});
  // Ids are numbered across the whole __vm_indexes table of this schema, not per table: a highest
  // id of 7 gives 8, and an empty table gives 1.
  std::int64_t id = next.empty() ? 1 : IntOf(next.front()[0]);
  Change("INSERT INTO " + Table("__vm_indexes") +
             "(id, table_id, name, is_unique, key_columns, key_orders) VALUES (?, ?, ?, ?, ?, ?)",
         {Int(id), Int(index.table_id), Text(index.name), Flag(index.unique), Text(JoinColids(index.colids)),
          Text(orders)});
  return id;
}

void Catalog::DeleteIndex(std::int64_t id) const {
  Change("DELETE FROM " + Table("__vm_indexes") + " WHERE id = ?", {Int(id)});
}

// The order is the table's indexes, then the foreign keys it declares (by constraint id), then the
// table object together with its child objects by parent_obj, then its columns. References from
// other tables to this one are not touched.
void Catalog::DropTableEntries(std::int64_t table_id) const {
  Change("DELETE FROM " + Table("__vm_indexes") + " WHERE table_id = ?", {Int(table_id)});
  for (const ReferenceInfo& reference : ReferencesFrom(table_id)) {
    DeleteReference(reference.constraint_id);
  }
  Change("DELETE FROM " + Table("__vm_objects") + " WHERE id = ? OR parent_obj = ?", {Int(table_id), Int(table_id)});
  Change("DELETE FROM " + Table("__vm_columns") + " WHERE object_id = ?", {Int(table_id)});
}

std::optional<std::string> Catalog::LinkedServerSource(std::string_view server) const {
  auto rows = Rows("SELECT datasource FROM " + Table("__vm_servers") + " WHERE srvname = ?", {Text(server)},
                   {TypeId::kNVarChar});
  if (rows.empty()) return std::nullopt;
  return TextOf(rows.front()[0]);
}

void Catalog::InsertLinkedServer(const std::string& server, const std::string& product,
                                 const std::string& provider, const std::string& source) const {
  // srvid is computed in the same statement as the highest existing one plus one, so the first
  // server gets 1, which keeps it apart from the local server's srvid 0 in the sysservers view.
  Change("INSERT INTO " + Table("__vm_servers") +
             "(srvid, srvname, srvproduct, providername, datasource) SELECT coalesce(max(srvid), 0) + 1, "
             "?, ?, ?, ? FROM " + Table("__vm_servers"),
         {Text(server), Text(product), Text(provider), Text(source)});
}

void Catalog::SetLinkedLogin(const std::string& server) const {
  // Only sets the flag on a matching row; an unknown name changes nothing.
  Change("UPDATE " + Table("__vm_servers") + " SET has_login = 1 WHERE srvname = ?", {Text(server)});
}

void Catalog::DeleteLinkedServer(const std::string& server) const {
  Change("DELETE FROM " + Table("__vm_servers") + " WHERE srvname = ?", {Text(server)});
}

// "ID,Name" gives {"ID", "Name"}, "" gives nothing, and "a," gives {"a", ""}; names are not
// trimmed.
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

// The inverse of SplitColumnList; a name that contains a comma would come back split in two.
std::string JoinColumnList(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ",") + name;
  return out;
}

}  // namespace velmora::tsql
