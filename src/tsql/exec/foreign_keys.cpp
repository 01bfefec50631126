// Foreign keys: catalogue entries and the SQLite triggers that enforce them while enabled.
#include <cstdio>

#include "tsql/error.h"
#include "tsql/exec/ddl_executor.h"
#include "tsql/sqlite/constraint_error.h"

namespace velmora::tsql {
namespace {

// Raises 547 with `before` + the database's name (as found when it fires) + `after`.
std::string Raise(const std::string& before, const std::string& schema, const std::string& after) {
  return "SELECT v_raise(" + std::to_string(kConstraintConflict) + ", " + QuoteText(before) +
         " || v_database(" + QuoteText(schema) + ") || " + QuoteText(after) + ");";
}

// "A = NEW.B AND ..." pairs of columns.
std::string Matches(const std::vector<std::string>& left, std::string_view left_prefix,
                    const std::vector<std::string>& right, std::string_view right_prefix) {
  std::string out;
  for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
    if (i) out += " AND ";
    out += std::string(left_prefix) + QuoteIdentifier(left[i]) + " = " + std::string(right_prefix) +
           QuoteIdentifier(right[i]);
  }
  return out;
}

}  // namespace

void DdlExecutor::AddForeignKey(TableConstraint& constraint, const TableInfo& table,
                                const Catalog& catalog, bool check_rows) {
  std::optional<TableInfo> parent = constraint.references.table.object == table.name
                                        ? std::optional<TableInfo>(table)
                                        : catalog.FindTable(constraint.references.table.object);
  std::int64_t id = catalog.NewObjectId();
  std::string name = constraint.name;
  if (name.empty()) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08llX", static_cast<unsigned long long>(id) & 0xFFFFFFFFull);
    name = "FK__" + table.name.substr(0, 8) + "__" + constraint.columns.front().substr(0, 5) + "__" + hex;
  }
  if (!parent) {
    throw Error(1767, "Foreign key '" + name + "' references invalid table '" +
                          constraint.references.table.ToString() + "'.", constraint.position);
  }
  std::vector<std::string> referenced = constraint.references.columns;
  if (referenced.empty()) {
    for (const ObjectInfo& object : catalog.ObjectsOf(parent->id)) {
      if (object.xtype == "PK") referenced = SplitColumnList(object.definition);
    }
  }
  if (referenced.size() != constraint.columns.size()) {
    throw Error(1770, "Foreign key '" + name + "' references invalid column(s) in referenced table '" +
                          parent->name + "'.", constraint.position);
  }
  std::vector<std::string> foreign;
  for (const std::string& column : constraint.columns) foreign.push_back(table.FindColumn(column)->name);
  for (std::string& column : referenced) {
    const ColumnInfo* found = parent->FindColumn(column);
    if (!found) {
      throw Error(1770, "Foreign key '" + name + "' references invalid column '" + column +
                            "' in referenced table '" + parent->name + "'.", constraint.position);
    }
    column = found->name;
  }
  if (catalog.FindObject(name)) {
    throw Error(kObjectExists, "There is already an object named '" + name + "' in the database.",
                constraint.position);
  }
  catalog.InsertObject(ObjectInfo{id, name, "F ", table.id, JoinColumnList(foreign), true});
  ReferenceInfo reference{id, table.id, parent->id, JoinColumnList(foreign), JoinColumnList(referenced)};
  catalog.InsertReference(reference);
  if (check_rows) ValidateForeignKey(catalog, reference, name);
  CreateForeignKeyTriggers(catalog, reference, name);
}

void DdlExecutor::CreateForeignKeyTriggers(const Catalog& catalog, const ReferenceInfo& reference,
                                           const std::string& name) {
  std::optional<ObjectInfo> child_object = catalog.FindObject(reference.foreign_table);
  std::optional<ObjectInfo> parent_object = catalog.FindObject(reference.referenced_table);
  if (!child_object || !parent_object) return;
  std::string child = QuoteIdentifier(child_object->name);
  std::string parent = QuoteIdentifier(parent_object->name);
  std::vector<std::string> foreign = SplitColumnList(reference.foreign_columns);
  std::vector<std::string> referenced = SplitColumnList(reference.referenced_columns);
  std::string schema = QuoteIdentifier(catalog.Schema()) + ".";
  std::string prefix = "__vm_fk_" + std::to_string(reference.constraint_id);
  std::string enabled = "(SELECT enabled FROM __vm_objects WHERE id = " +
                        std::to_string(reference.constraint_id) + ") = 1";
  std::string no_nulls;
  for (const std::string& column : foreign) {
    no_nulls += " AND NEW." + QuoteIdentifier(column) + " IS NOT NULL";
  }
  std::string missing = " AND NOT EXISTS (SELECT 1 FROM " + parent + " WHERE " +
                        Matches(referenced, "", foreign, "NEW.") + ")";
  const std::string& database = catalog.Schema();
  std::string conflict = "conflicted with the FOREIGN KEY constraint \"" + name +
                         "\". The conflict occurred in database \"";
  std::string conflict_place = "\", table \"dbo." + parent_object->name + "\", column '" +
                               referenced.front() + "'.";
  std::string quoted_child_columns;
  for (const std::string& column : foreign) quoted_child_columns += (quoted_child_columns.empty() ? "" : ", ") + QuoteIdentifier(column);
  std::string quoted_parent_columns;
  for (const std::string& column : referenced) quoted_parent_columns += (quoted_parent_columns.empty() ? "" : ", ") + QuoteIdentifier(column);
  std::string used = " AND EXISTS (SELECT 1 FROM " + child + " WHERE " +
                     Matches(foreign, "", referenced, "OLD.") + ")";
  std::string reference_conflict = "conflicted with the REFERENCE constraint \"" + name +
                                   "\". The conflict occurred in database \"";
  std::string reference_place = "\", table \"dbo." + child_object->name + "\", column '" +
                                foreign.front() + "'.";
  std::string changed;
  for (const std::string& column : referenced) {
    changed += (changed.empty() ? " AND (" : " OR ") + std::string("OLD.") + QuoteIdentifier(column) +
               " IS NOT NEW." + QuoteIdentifier(column);
  }
  changed += ")";
  ExecuteSql(connection_.Db(),
             "CREATE TRIGGER " + schema + QuoteIdentifier(prefix + "_ins") + " BEFORE INSERT ON " +
                 child + " WHEN " + enabled + no_nulls + missing + " BEGIN " +
                 Raise("The INSERT statement " + conflict, database, conflict_place) + " END;"
             "CREATE TRIGGER " + schema + QuoteIdentifier(prefix + "_upd") + " BEFORE UPDATE OF " +
                 quoted_child_columns + " ON " + child + " WHEN " + enabled + no_nulls + missing +
                 " BEGIN " + Raise("The UPDATE statement " + conflict, database, conflict_place) + " END;"
             "CREATE TRIGGER " + schema + QuoteIdentifier(prefix + "_del") + " BEFORE DELETE ON " +
                 parent + " WHEN " + enabled + used + " BEGIN " +
                 Raise("The DELETE statement " + reference_conflict, database, reference_place) + " END;"
             "CREATE TRIGGER " + schema + QuoteIdentifier(prefix + "_key") + " BEFORE UPDATE OF " +
                 quoted_parent_columns + " ON " + parent + " WHEN " + enabled + changed + used +
                 " BEGIN " + Raise("The UPDATE statement " + reference_conflict, database, reference_place) + " END;");
}

void DdlExecutor::ValidateForeignKey(const Catalog& catalog, const ReferenceInfo& reference,
                                     const std::string& name) {
  std::optional<ObjectInfo> child_object = catalog.FindObject(reference.foreign_table);
  std::optional<ObjectInfo> parent_object = catalog.FindObject(reference.referenced_table);
  if (!child_object || !parent_object) return;
  std::string schema = QuoteIdentifier(catalog.Schema()) + ".";
  std::vector<std::string> foreign = SplitColumnList(reference.foreign_columns);
  std::vector<std::string> referenced = SplitColumnList(reference.referenced_columns);
  std::string known;
  for (const std::string& column : foreign) {
    known += (known.empty() ? "" : " AND ") + std::string("\"__vm_child\".") + QuoteIdentifier(column) + " IS NOT NULL";
  }
  SqliteStatement orphan(connection_.Db(),
                         "SELECT 1 FROM " + schema + QuoteIdentifier(child_object->name) +
                             " AS \"__vm_child\" WHERE " + known + " AND NOT EXISTS (SELECT 1 FROM " +
                             schema + QuoteIdentifier(parent_object->name) + " WHERE " +
                             Matches(referenced, "", foreign, "\"__vm_child\".") + ") LIMIT 1");
  if (!orphan.Step()) return;
  throw Error(kConstraintConflict,
              "The ALTER TABLE statement conflicted with the FOREIGN KEY constraint \"" + name +
                  "\". The conflict occurred in database \"" +
                  DatabaseName(connection_.Db(), catalog.Schema()) + "\", table \"dbo." +
                  parent_object->name + "\", column '" + referenced.front() + "'.");
}

namespace {
std::vector<ReferenceInfo> ReferencesOf(const TableInfo& table, const Catalog& catalog) {
  std::vector<ReferenceInfo> references = catalog.ReferencesFrom(table.id);
  for (const ReferenceInfo& reference : catalog.ReferencesTo(table.id)) {
    if (reference.foreign_table != table.id) references.push_back(reference);
  }
  return references;
}
}  // namespace

void DdlExecutor::DropTriggersOf(const TableInfo& table, const Catalog& catalog) {
  for (const ReferenceInfo& reference : ReferencesOf(table, catalog)) {
    for (const char* suffix : {"_ins", "_upd", "_del", "_key"}) {
      ExecuteSql(connection_.Db(), "DROP TRIGGER IF EXISTS " + QuoteIdentifier(catalog.Schema()) + "." +
                                       QuoteIdentifier("__vm_fk_" + std::to_string(reference.constraint_id) + suffix));
    }
  }
}

void DdlExecutor::CreateTriggersOf(const TableInfo& table, const Catalog& catalog) {
  for (const ReferenceInfo& reference : ReferencesOf(table, catalog)) {
    std::optional<ObjectInfo> key = catalog.FindObject(reference.constraint_id);
    if (key) CreateForeignKeyTriggers(catalog, reference, key->name);
  }
}

}  // namespace velmora::tsql
