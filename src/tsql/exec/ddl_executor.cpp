/*
 * Carries out CREATE and ALTER TABLE, DROP TABLE, CREATE and DROP INDEX and SELECT INTO. It
 * records each object in the side catalogue (a Catalog over the connection's backend, schema temp
 * or main) and asks target_ to make the matching change in storage. Most statements first check
 * names and dependencies against the catalogue and throw server-numbered errors. They then write
 * catalogue rows, and only after that call target_, whose steps often read those rows back.
 * binder_ checks default expressions and binds SELECT INTO queries. Keys added to an existing
 * table go through ApplyAddedKeys, which turns the target's duplicate-key failures into error 1505
 * naming the key.
 */
#include "tsql/exec/ddl_executor.h"

#include <cstdio>

#include "tsql/error.h"
#include "tsql/parser/token.h"
#include "tsql/types/conversion.h"

namespace velmora::tsql {
namespace {

// Keeps only the low 32 bits of the id and prints them as eight upper-case hex digits, so 300
// gives "0000012C" and a negative id still fits the buffer.
std::string Hex(std::int64_t id) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%08llX", static_cast<unsigned long long>(id) & 0xFFFFFFFFull);
  return buffer;
}

// The first `count` characters of a name, never part of one (a Chinese name's bytes).
std::string Prefix(std::string_view text, std::size_t count) { return Utf8Prefix(text, count); }

// Builds the error without throwing it; callers throw it.
Error ObjectExists(std::string_view name, std::size_t position) {
  return Error(kObjectExists, "There is already an object named '" + std::string(name) +
                                  "' in the database.", position);
}

// A definition that writes neither NULL nor NOT NULL gives a nullable column; the default id and
// text stay empty until AddDefault fills them.
ColumnInfo ColumnFrom(const ColumnDefinition& definition, int colid) {
  ColumnInfo column;
  column.name = definition.name;
  column.type = definition.type;
  column.nullable = definition.nullable.value_or(true);
  column.colid = colid;
  return column;
}

}  // namespace

// Only the temp flag and the server part decide the schema: #names go to temp, a name with a
// server part is refused with 117, and every other name, whatever database part it has, goes to
// main.
Catalog DdlExecutor::CatalogFor(const ObjectName& name) const {
  if (name.IsTemp()) return Catalog(connection_.Backend(), "temp");
  if (!name.server.empty()) {
    throw Error(117, "The object name '" + name.ToString() +
                         "' contains more than the maximum number of prefixes. The maximum is 2.",
                name.position);
  }
  return Catalog(connection_.Backend(), "main");
}

// Order matters here. The table's object row is written first, so its id comes before the ids of
// its defaults and keys. PRIMARY KEY and UNIQUE constraints are recorded before
// target_.CreateTable, so the table is built with them. Foreign keys, checks and DEFAULT
// constraints are added only after the table exists in the target.
void DdlExecutor::CreateTable(CreateTableStatement& create) {
  Catalog catalog = CatalogFor(create.table);
  const std::string& name = create.table.object;
  // FindObject searches every object of the schema, so a new table cannot take the name of an
  // existing default or constraint either.
  if (catalog.FindObject(name)) throw ObjectExists(name, create.table.position);
  TableInfo table;
  table.id = catalog.NewObjectId();
  table.name = name;
  table.schema = catalog.Schema();
  catalog.InsertObject(ObjectInfo{table.id, name, "U ", 0, "", true});
  std::vector<TableConstraint> constraints = std::move(create.constraints);
  for (ColumnDefinition& definition : create.columns) {
    // Column ids are 1-based in the order the columns are written; a repeated name stops the
    // statement with 2705 before anything reaches the target.
    if (table.FindColumn(definition.name)) {
      throw Error(2705, "Column names in each table must be unique. Column name '" +
                            definition.name + "' in table '" + name + "' is specified more than once.",
                  definition.position);
    }
    table.columns.push_back(ColumnFrom(definition, static_cast<int>(table.columns.size()) + 1));
    // Inline constraints are moved after the table-level ones, so the table-level constraints are
    // applied first within each group.
    for (TableConstraint& inline_constraint : definition.constraints) {
      constraints.push_back(std::move(inline_constraint));
    }
  }
  for (TableConstraint& constraint : constraints) {
    // Each column a primary key lists becomes NOT NULL, even when NULL was written for it, before
    // any column row is stored.
    if (constraint.kind == ConstraintKind::kPrimaryKey) {
      for (const std::string& key : constraint.columns) {
        for (ColumnInfo& column : table.columns) {
          if (SameName(column.name, key)) column.nullable = false;
        }
      }
    }
  }
  for (ColumnInfo& column : table.columns) catalog.InsertColumn(table.id, column);
  // Index i of create.columns matches index i of table.columns, because the loop above pushed
  // exactly one column per definition, in order.
  for (std::size_t i = 0; i < create.columns.size(); ++i) {
    const ColumnDefinition& definition = create.columns[i];
    if (definition.default_value) {
      AddDefault(table.columns[i], table, definition.default_name, DefaultText(definition), catalog);
    }
  }
  // Constraints are split so that keys reach the target with the table and every other kind
  // follows it.
  std::vector<TableConstraint> keys;
  std::vector<TableConstraint> others;
  for (TableConstraint& constraint : constraints) {
    bool key = constraint.kind == ConstraintKind::kPrimaryKey || constraint.kind == ConstraintKind::kUnique;
    (key ? keys : others).push_back(std::move(constraint));
  }
  AddConstraints(keys, table, catalog);
  target_.CreateTable(table, catalog);
  AddConstraints(others, table, catalog);
}

std::string DdlExecutor::DefaultText(const ColumnDefinition& column) const {
  return column.default_text;
}

// Without a written name, the default gets "DF__" plus the first 9 characters of the table name,
// "__", the first 5 of the column name, "__" and the hex id. Table Orders, column Amount and id
// 300 give DF__Orders__Amoun__0000012C. The text is stored wrapped in parentheses, both in the
// object row and in the column.
void DdlExecutor::AddDefault(ColumnInfo& column, const TableInfo& table, const std::string& name,
                             const std::string& text, const Catalog& catalog) {
  std::int64_t id = catalog.NewObjectId();
  std::string object_name = name.empty() ? "DF__" + Prefix(table.name, 9) + "__" +
                                               Prefix(column.name, 5) + "__" + Hex(id)
                                         : name;
  // The name check and the binding both run before any catalogue row is written, so a clash or a
  // default that will not convert leaves no partial object behind.
  if (catalog.FindObject(object_name)) throw ObjectExists(object_name, 0);
  binder_.BindDefault(text, column.type);  // refuses a default that does not convert
  catalog.InsertObject(ObjectInfo{id, object_name, "D ", table.id, "(" + text + ")", true});
  column.default_id = id;
  column.default_text = "(" + text + ")";
  catalog.UpdateColumn(table.id, column);
}

// Checks that every column each constraint lists exists (1911) before acting on it. check_rows is
// passed on to foreign keys and checks, which decide with it whether existing rows are tested.
void DdlExecutor::AddConstraints(std::vector<TableConstraint>& constraints, TableInfo& table,
                                 const Catalog& catalog, bool check_rows) {
  for (TableConstraint& constraint : constraints) {
    for (const std::string& key : constraint.columns) {
      if (!table.FindColumn(key)) {
        throw Error(1911, "Column name '" + key + "' does not exist in the target table or view.",
                    constraint.position);
      }
    }
    switch (constraint.kind) {
      case ConstraintKind::kPrimaryKey:
      case ConstraintKind::kUnique: {
        std::int64_t id = catalog.NewObjectId();
        bool primary = constraint.kind == ConstraintKind::kPrimaryKey;
        // A generated key name is "PK__" or "UQ__", the first 8 characters of the table name, "__"
        // and the hex id, so Orders with id 301 gives PK__Orders__0000012D.
        std::string name = !constraint.name.empty()
                               ? constraint.name
                               : (primary ? "PK__" : "UQ__") + Prefix(table.name, 8) + "__" + Hex(id);
        if (catalog.FindObject(name)) throw ObjectExists(name, constraint.position);
        // ApplyAddedKeys matches the catalogue's keys to the added constraints by this name, so a
        // generated name must be written back.
        constraint.name = name;  // the name given, for the checks that follow
        std::vector<std::string> columns;
        // The key columns are stored as the catalogue spells them, not as the statement wrote
        // them.
        for (const std::string& key : constraint.columns) columns.push_back(table.FindColumn(key)->name);
        catalog.InsertObject(ObjectInfo{id, name, primary ? "PK" : "UQ", table.id, JoinColumnList(columns), true});
        break;
      }
      case ConstraintKind::kForeignKey:
        AddForeignKey(constraint, table, catalog, check_rows);
        break;
      case ConstraintKind::kCheck:
        AddCheck(constraint, table, catalog, check_rows);
        break;
      // A DEFAULT constraint needs a column without a default (1781). The updated copy is written
      // back into table.columns, so a later constraint in the same list sees its default_id.
      case ConstraintKind::kDefault: {
        const ColumnInfo* found = table.FindColumn(constraint.default_column);
        if (!found) throw InvalidColumn(constraint.default_column, constraint.position);
        if (found->default_id != 0) {
          throw Error(1781, "Column already has a DEFAULT bound to it.", constraint.position);
        }
        ColumnInfo column = *found;
        AddDefault(column, table, constraint.name, constraint.expression_text, catalog);
        for (ColumnInfo& existing : table.columns) {
          if (existing.colid == column.colid) existing = column;
        }
        break;
      }
    }
  }
}

// The table must exist in the schema its name selects; each action then works on this copy of its
// catalogue entry.
void DdlExecutor::AlterTable(AlterTableStatement& alter) {
  Catalog catalog = CatalogFor(alter.table);
  std::optional<TableInfo> found = catalog.FindTable(alter.table.object);
  if (!found) throw InvalidObject(alter.table.ToString(), alter.table.position);
  TableInfo& table = *found;
  switch (alter.action) {
    case AlterAction::kAddColumns: return AddColumns(alter, table, catalog);
    case AlterAction::kAlterColumn: return AlterColumn(alter, table, catalog);
    case AlterAction::kDropColumns: return DropColumns(alter, table, catalog);
    case AlterAction::kDropConstraint: return DropConstraints(alter, table, catalog);
    case AlterAction::kCheckConstraint:
    case AlterAction::kNoCheckConstraint: return SwitchConstraints(alter, table, catalog);
    // Any added PRIMARY KEY or UNIQUE constraint means the target's keys must be rebuilt. WITH
    // NOCHECK turns off the testing of existing rows for foreign keys and checks.
    case AlterAction::kAddConstraint: {
      bool rebuild = false;
      for (const TableConstraint& constraint : alter.constraints) {
        rebuild = rebuild || constraint.kind == ConstraintKind::kPrimaryKey ||
                  constraint.kind == ConstraintKind::kUnique;
      }
      AddConstraints(alter.constraints, table, catalog, !alter.with_nocheck);
      if (rebuild) ApplyAddedKeys(table, catalog, alter.position, alter.constraints);
      return;
    }
  }
}

// Rebuilds the table's keys in the target. If the rebuild fails on a duplicate, every key of the
// table is scanned in catalogue order and the first one with a duplicate value is reported as
// 1505. If none is found, the target's own error is rethrown. After a successful rebuild, only the
// added keys are scanned, to catch duplicates such as a second NULL key that the target's index
// may admit.
void DdlExecutor::ApplyAddedKeys(const TableInfo& table, const Catalog& catalog, std::size_t position,
                                 const std::vector<TableConstraint>& added) {
  // The server builds a key's index over the rows there and names the first duplicate: one
  // the target's own index meets, or a second NULL key, which a target may admit.
  auto first_duplicate = [&](bool only_added) {
    for (const ObjectInfo& object : catalog.ObjectsOf(table.id)) {
      if (object.xtype != "PK" && object.xtype != "UQ") continue;
      bool new_key = false;
      for (const TableConstraint& constraint : added) new_key = new_key || SameName(constraint.name, object.name);
      if (only_added && !new_key) continue;
      std::vector<int> colids;
      for (const std::string& name : SplitColumnList(object.definition)) {
        if (const ColumnInfo* column = table.FindColumn(name)) colids.push_back(column->colid);
      }
      std::string value = target_.DuplicateKey(table, colids);
      if (!value.empty()) throw DuplicateKeyBuildError(table, object.name, value, position);
    }
  };
  try {
    target_.ChangeKeys(table, catalog);
  } catch (const Error& error) {
    if (error.Number() != kDuplicateKey && error.Number() != kDuplicateIndexKey) throw;
    first_duplicate(false);
    throw;
  }
  first_duplicate(true);
}

void DdlExecutor::AddColumns(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog) {
  for (ColumnDefinition& definition : alter.columns) {
    if (table.FindColumn(definition.name)) {
      throw Error(2705, "Column names in each table must be unique. Column name '" +
                            definition.name + "' in table '" + table.name +
                            "' is specified more than once.", definition.position);
    }
    // The new column id follows the last column's id, so after columns 1, 2 and 4 the next is 5;
    // dropped ids are not reused.
    int colid = table.columns.empty() ? 1 : table.columns.back().colid + 1;
    ColumnInfo column = ColumnFrom(definition, colid);
    bool has_default = definition.default_value != nullptr;
    // A NOT NULL column without a default is refused with 4901 only when the table already has
    // rows; on an empty table it is added.
    if (!column.nullable && !has_default && target_.HasRows(table)) {
      throw Error(4901, "ALTER TABLE only allows columns to be added that can contain nulls, or "
                        "have a DEFAULT definition specified, or the column being added is an "
                        "identity or timestamp column, or alternatively if none of the previous "
                        "conditions are satisfied the table must be empty to allow addition of "
                        "this column. Column '" + column.name + "' cannot be added to non-empty "
                        "table '" + table.name + "' because it does not satisfy these conditions.",
                  definition.position);
    }
    // The column row must exist before AddDefault, which updates it with the default's id and
    // text.
    catalog.InsertColumn(table.id, column);
    if (has_default) AddDefault(column, table, definition.default_name, DefaultText(definition), catalog);
    // before holds the table without the new column, so the target gets both the old and the new
    // shape.
    TableInfo before = table;
    table.columns.push_back(column);
    // Existing rows receive the default of a NOT NULL column, as the server fills it.
    ExprPtr fill = !column.nullable && has_default ? binder_.BindDefault(column.default_text, column.type) : nullptr;
    target_.AddColumn(before, table, fill.get(), catalog);
  }
  // Constraints written on the new columns, once every column is there.
  std::vector<TableConstraint> constraints;
  bool keys = false;
  for (ColumnDefinition& definition : alter.columns) {
    for (TableConstraint& constraint : definition.constraints) {
      keys = keys || constraint.kind == ConstraintKind::kPrimaryKey || constraint.kind == ConstraintKind::kUnique;
      constraints.push_back(std::move(constraint));
    }
  }
  if (constraints.empty()) return;
  AddConstraints(constraints, table, catalog, !alter.with_nocheck);
  if (keys) ApplyAddedKeys(table, catalog, alter.position, constraints);
}

// Only the first column definition is used. The error 4902 names the table, not the missing
// column.
void DdlExecutor::AlterColumn(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog) {
  ColumnDefinition& definition = alter.columns.front();
  const ColumnInfo* existing = table.FindColumn(definition.name);
  if (!existing) {
    throw Error(4902, "Cannot find the object \"" + table.name +
                          "\" because it does not exist or you do not have permissions.",
                definition.position);
  }
  // Every dependency check runs before any change, so a refused ALTER COLUMN leaves the catalogue
  // and storage untouched.
  RefuseDependentAlter(*existing, definition.type, table, catalog, alter.position);
  TableInfo changed = table;
  for (ColumnInfo& column : changed.columns) {
    if (column.colid != existing->colid) continue;
    column.type = definition.type;
    // Leaving out NULL or NOT NULL makes the column nullable, whatever it was before.
    column.nullable = definition.nullable.value_or(true);
    catalog.UpdateColumn(table.id, column);
  }
  // The target gets the table before the change and the changed copy, while the catalogue already
  // holds the new column.
  target_.ChangeColumns(table, changed, catalog);
}

namespace {

// True when the comma-separated column list names the column under SameName.
bool Lists(const std::string& columns, const std::string& column) {
  for (const std::string& key : SplitColumnList(columns)) {
    if (SameName(key, column)) return true;
  }
  return false;
}

// A variable-length column keeping its type and not shrinking: what keys on it survive.
bool Widens(const SqlType& from, const SqlType& to) {
  bool variable = from.id == TypeId::kVarChar || from.id == TypeId::kNVarChar ||
                  from.id == TypeId::kVarBinary;
  return variable && from.id == to.id && (to.length < 0 || (from.length >= 0 && to.length >= from.length));
}

}  // namespace

// Each refusal takes its number and text from DependentColumnError and is rethrown with the
// statement's position. A primary key or foreign key on the column always refuses. A default
// refuses only on a change of type id. UNIQUE keys, indexes and checks refuse unless the change
// widens the column.
void DdlExecutor::RefuseDependentAlter(const ColumnInfo& column, const SqlType& type,
                                       const TableInfo& table, const Catalog& catalog,
                                       std::size_t position) {
  auto refuse = [&](std::string_view kind, const std::string& name) {
    Error error = DependentColumnError(kind, name, column.name, "ALTER COLUMN");
    throw Error(error.Number(), error.what(), position);
  };
  std::vector<ObjectInfo> objects = catalog.ObjectsOf(table.id);
  // A default survives a new length, precision or scale, not a new type.
  if (column.default_id != 0 && column.type.id != type.id) {
    for (const ObjectInfo& object : objects) {
      if (object.id == column.default_id) refuse("object", object.name);
    }
  }
  for (const ObjectInfo& object : objects) {
    if (object.xtype == "PK" && Lists(object.definition, column.name)) refuse("object", object.name);
    if (object.xtype == "UQ" && Lists(object.definition, column.name) && !Widens(column.type, type)) {
      refuse("object", object.name);
    }
  }
  // Foreign keys in both directions count: those whose referencing columns include this column and
  // those that point at it. The error names the constraint, or the column when its object row is
  // gone.
  auto references = catalog.ReferencesFrom(table.id);
  for (const ReferenceInfo& reference : catalog.ReferencesTo(table.id)) references.push_back(reference);
  for (const ReferenceInfo& reference : references) {
    bool from = reference.foreign_table == table.id && Lists(reference.foreign_columns, column.name);
    bool to = reference.referenced_table == table.id && Lists(reference.referenced_columns, column.name);
    if (!from && !to) continue;
    std::optional<ObjectInfo> key = catalog.FindObject(reference.constraint_id);
    refuse("object", key ? key->name : column.name);
  }
  for (const IndexInfo& index : catalog.IndexesOf(table.id)) {
    for (int colid : index.colids) {
      if (colid == column.colid && !Widens(column.type, type)) refuse("index", index.name);
    }
  }
  if (!Widens(column.type, type)) {
    if (std::optional<ObjectInfo> check = CheckOnColumn(table, catalog, column)) refuse("object", check->name);
  }
}

// Names are dropped one at a time, and table.columns is updated after each, so a later name sees
// the earlier drops. An index or check on the column raises the dependent-object error. A default,
// a key or a referencing foreign key raises kDropColumnBound.
void DdlExecutor::DropColumns(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog) {
  for (const std::string& name : alter.names) {
    const ColumnInfo* column = table.FindColumn(name);
    if (!column) {
      throw Error(4924, "ALTER TABLE DROP COLUMN failed because column '" + name +
                            "' does not exist in table '" + table.name + "'.", alter.position);
    }
    bool bound = column->default_id != 0;
    for (const ObjectInfo& object : catalog.ObjectsOf(table.id)) {
      if (object.xtype != "PK" && object.xtype != "UQ") continue;
      for (const std::string& key : SplitColumnList(object.definition)) bound = bound || SameName(key, column->name);
    }
    for (const ReferenceInfo& reference : catalog.ReferencesFrom(table.id)) {
      for (const std::string& key : SplitColumnList(reference.foreign_columns)) bound = bound || SameName(key, column->name);
    }
    for (const IndexInfo& index : catalog.IndexesOf(table.id)) {
      for (int colid : index.colids) {
        if (colid != column->colid) continue;
        Error error = DependentColumnError("index", index.name, column->name, "DROP COLUMN");
        throw Error(error.Number(), error.what(), alter.position);
      }
    }
    if (std::optional<ObjectInfo> check = CheckOnColumn(table, catalog, *column)) {
      Error error = DependentColumnError("object", check->name, column->name, "DROP COLUMN");
      throw Error(error.Number(), error.what(), alter.position);
    }
    if (bound) {
      throw Error(kDropColumnBound, "ALTER TABLE DROP COLUMN " + column->name +
                                        " failed because one or more objects access this column.",
                  alter.position);
    }
    // The target drops the column while the catalogue still describes it; the catalogue row goes
    // next.
    target_.DropColumn(table, *column);
    catalog.DeleteColumn(table.id, column->colid);
    // The id is copied first because column points into table.columns, which erase_if moves while
    // its predicate runs.
    int colid = column->colid;
    std::erase_if(table.columns, [&](const ColumnInfo& c) { return c.colid == colid; });
  }
}

// The name must belong to an object whose parent is this table, or 3728 is raised. Each kind is
// removed in its own order.
void DdlExecutor::DropConstraints(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog) {
  for (const std::string& name : alter.names) {
    std::optional<ObjectInfo> object = catalog.FindObject(name);
    if (!object || object->parent != table.id) {
      throw Error(3728, "'" + name + "' is not a constraint.", alter.position);
    }
    // Dropping a default clears default_id and default_text on every column bound to it before its
    // object row goes.
    if (object->xtype == "D ") {
      for (ColumnInfo& column : table.columns) {
        if (column.default_id != object->id) continue;
        column.default_id = 0;
        column.default_text.clear();
        catalog.UpdateColumn(table.id, column);
      }
      catalog.DeleteObject(object->id);
    } else if (object->xtype == "F ") {
      catalog.DeleteReference(object->id);
      catalog.DeleteObject(object->id);
      target_.DropForeignKey(table, object->id);
    } else {
      if (object->xtype == "C ") target_.DropCheck(table, *object);
      catalog.DeleteObject(object->id);
      if (object->xtype == "PK" || object->xtype == "UQ") target_.ChangeKeys(table, catalog);
    }
  }
}

// ALL takes every foreign key and check of the table. Each named one must be a foreign key or
// check of this table (4917).
void DdlExecutor::SwitchConstraints(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog) {
  bool enable = alter.action == AlterAction::kCheckConstraint;
  std::vector<ObjectInfo> targets;
  if (alter.all) {
    for (const ObjectInfo& object : catalog.ObjectsOf(table.id)) {
      if (object.xtype == "F " || object.xtype == "C ") targets.push_back(object);
    }
  }
  for (const std::string& name : alter.names) {
    std::optional<ObjectInfo> object = catalog.FindObject(name);
    if (!object || object->parent != table.id || (object->xtype != "F " && object->xtype != "C ")) {
      throw Error(4917, "Constraint '" + name + "' does not exist.", alter.position);
    }
    targets.push_back(*object);
  }
  // Switching checks back on does not re-check existing rows unless WITH CHECK is written, as
  // on the server.
  if (enable && alter.with_check) {
    for (const ObjectInfo& object : targets) {
      if (object.xtype == "C ") ValidateCheck(object, table);
      if (object.xtype != "F ") continue;
      for (const ReferenceInfo& reference : catalog.ReferencesFrom(table.id)) {
        if (reference.constraint_id == object.id) ValidateForeignKey(catalog, reference, object.name);
      }
    }
  }
  // Storage is switched only when the state changes, while the catalogue flag is written for every
  // target.
  for (const ObjectInfo& object : targets) {
    if (object.xtype == "F " && object.enabled != enable) {
      for (const ReferenceInfo& reference : catalog.ReferencesFrom(table.id)) {
        if (reference.constraint_id == object.id) target_.SwitchForeignKey(catalog, reference, enable);
      }
    }
    if (object.xtype == "C " && object.enabled != enable) target_.SwitchCheck(table, object, enable);
    catalog.SetEnabled(object.id, enable);
  }
}

// Each name gets its own catalogue, so temp and main tables can be dropped in one statement. A
// table referenced by another table's foreign key is refused with 3726; a self-reference does not
// block the drop.
void DdlExecutor::DropTable(DropTableStatement& drop) {
  for (const ObjectName& name : drop.tables) {
    Catalog catalog = CatalogFor(name);
    std::optional<TableInfo> table = catalog.FindTable(name.object);
    if (!table) {
      throw Error(kCannotDropTable, "Cannot drop the table '" + name.ToString() +
                                        "', because it does not exist or you do not have permission.",
                  name.position);
    }
    for (const ReferenceInfo& reference : catalog.ReferencesTo(table->id)) {
      if (reference.foreign_table == table->id) continue;
      std::optional<ObjectInfo> key = catalog.FindObject(reference.constraint_id);
      throw Error(3726, "Could not drop object '" + table->name +
                            "' because it is referenced by a FOREIGN KEY constraint.", name.position);
    }
    // The target drops its storage first; the catalogue entries of the table go after.
    target_.DropTable(*table, catalog);
    catalog.DropTableEntries(table->id);
  }
}

// The index name must differ from both the table's other indexes and its PRIMARY KEY and UNIQUE
// keys. Each key column must exist, appear once (1909) and have a bounded type: max-length columns
// and text, ntext and image give 1919.
void DdlExecutor::CreateIndex(CreateIndexStatement& create) {
  Catalog catalog = CatalogFor(create.table);
  std::optional<TableInfo> table = catalog.FindTable(create.table.object);
  if (!table) {
    throw Error(kObjectNotFound, "Cannot find the object \"" + create.table.ToString() +
                                     "\" because it does not exist or you do not have permissions.",
                create.table.position);
  }
  // Index names share one namespace per table with the keys' own indexes.
  bool taken = false;
  for (const IndexInfo& index : catalog.IndexesOf(table->id)) taken = taken || SameName(index.name, create.name);
  for (const ObjectInfo& object : catalog.ObjectsOf(table->id)) {
    taken = taken || ((object.xtype == "PK" || object.xtype == "UQ") && SameName(object.name, create.name));
  }
  if (taken) {
    throw Error(kIndexExists, "The operation failed because an index or statistics with name '" +
                                  create.name + "' already exists on table '" + table->name + "'.",
                create.position);
  }
  IndexInfo index;
  index.table_id = table->id;
  index.name = create.name;
  index.unique = create.unique;
  for (const IndexKey& key : create.keys) {
    const ColumnInfo* column = table->FindColumn(key.column);
    if (!column) {
      throw Error(1911, "Column name '" + key.column + "' does not exist in the target table or view.",
                  key.position);
    }
    for (int earlier : index.colids) {
      if (earlier != column->colid) continue;
      throw Error(1909, "Cannot use duplicate column names in index. Column name '" + column->name +
                            "' listed more than once.", key.position);
    }
    TypeId type = column->type.id;
    if (column->type.length < 0 || type == TypeId::kText || type == TypeId::kNText || type == TypeId::kImage) {
      throw Error(1919, "Column '" + column->name + "' in table '" + table->name +
                            "' is of a type that is invalid for use as a key column in an index.",
                  key.position);
    }
    index.colids.push_back(column->colid);
    index.descending.push_back(key.descending);
  }
  // The catalogue row is written first, and its returned id is kept on the index before the target
  // builds it.
  index.id = catalog.InsertIndex(index);
  try {
    target_.CreateIndex(*table, index);
  } catch (const Error& error) {
    // Only a unique index turns a duplicate-key failure into 1505, using the first duplicate value
    // the target finds; any other error passes through unchanged.
    if (!index.unique || (error.Number() != kDuplicateKey && error.Number() != kDuplicateIndexKey)) throw;
    throw DuplicateKeyBuildError(*table, index.name, target_.DuplicateKey(*table, index.colids), create.position);
  }
}

// A missing table and a missing index both give kCannotDropTable. When several indexes match under
// SameName, the last one found is dropped.
void DdlExecutor::DropIndex(DropIndexStatement& drop) {
  for (const DropIndexTarget& target : drop.targets) {
    Catalog catalog = CatalogFor(target.table);
    std::optional<TableInfo> table = catalog.FindTable(target.table.object);
    std::optional<IndexInfo> found;
    if (table) {
      for (IndexInfo& index : catalog.IndexesOf(table->id)) {
        if (SameName(index.name, target.index)) found = std::move(index);
      }
    }
    if (!found) {
      throw Error(kCannotDropTable, "Cannot drop the index '" + target.table.ToString() + "." +
                                        target.index + "', because it does not exist or you do not "
                                        "have permission.", target.table.position);
    }
    target_.DropIndex(*table, *found);
    catalog.DeleteIndex(found->id);
  }
}

// The query is bound first so its output names and types are known. The new table takes the INTO
// name of the first term. A column whose type stays unknown, such as one from a bare NULL, becomes
// int. The value FillTable returns is returned as is.
std::int64_t DdlExecutor::SelectInto(SelectStatement& select) {
  QueryExpr& query = *select.query;
  ObjectName target = *query.terms.front()->into;
  binder_.BindQuery(query, nullptr);
  Catalog catalog = CatalogFor(target);
  if (catalog.FindObject(target.object)) throw ObjectExists(target.object, target.position);
  TableInfo table;
  table.id = catalog.NewObjectId();
  table.name = target.object;
  table.schema = catalog.Schema();
  catalog.InsertObject(ObjectInfo{table.id, table.name, "U ", 0, "", true});
  for (const OutputColumn& output : query.columns) {
    if (output.name.empty()) {
      throw Error(1038, "An object or column name is missing or empty. For SELECT INTO "
                        "statements, verify each column has a name.", target.position);
    }
    ColumnInfo column;
    column.name = output.name;
    column.type = output.type.id == TypeId::kUnknown ? SqlType::Of(TypeId::kInt) : output.type;
    column.colid = static_cast<int>(table.columns.size()) + 1;
    if (table.FindColumn(column.name)) {
      throw Error(2705, "Column names in each table must be unique. Column name '" + column.name +
                            "' in table '" + table.name + "' is specified more than once.",
                  target.position);
    }
    catalog.InsertColumn(table.id, column);
    table.columns.push_back(column);
  }
  target_.CreateTable(table, catalog);
  return target_.FillTable(table, query);
}

// The object name always carries the dbo. prefix, and the value is shown in parentheses.
Error DdlExecutor::DuplicateKeyBuildError(const TableInfo& table, const std::string& index,
                                          const std::string& value, std::size_t position) const {
  return Error(1505, "The CREATE UNIQUE INDEX statement terminated because a duplicate key was "
                     "found for the object name 'dbo." + table.name + "' and the index name '" +
                     index + "'. The duplicate key value is (" + value + ").", position);
}

}  // namespace velmora::tsql
