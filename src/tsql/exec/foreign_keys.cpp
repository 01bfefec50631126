// Foreign keys: their catalogue entries, names and refusals; the target enforces them.
#include <cstdio>

#include "tsql/error.h"
#include "tsql/exec/ddl_executor.h"

namespace velmora::tsql {
void DdlExecutor::AddForeignKey(TableConstraint& constraint, const TableInfo& table,
                                const Catalog& catalog, bool check_rows) {
  // A key that references its own table uses the given `table` rather than a catalogue lookup.
  std::optional<TableInfo> parent = constraint.references.table.object == table.name
                                        ? std::optional<TableInfo>(table)
                                        : catalog.FindTable(constraint.references.table.object);
  // The id is drawn before naming so that a generated name can carry it.
  std::int64_t id = catalog.NewObjectId();
  std::string name = constraint.name;
  if (name.empty()) {
    char hex[16];
    // The low 32 bits of the id, as eight upper-case hex digits. Table OrderLines, column
    // ProductId and id 0x1234ABCD give FK__OrderLin__Produ__1234ABCD.
    std::snprintf(hex, sizeof hex, "%08llX", static_cast<unsigned long long>(id) & 0xFFFFFFFFull);
    name = "FK__" + table.name.substr(0, 8) + "__" + constraint.columns.front().substr(0, 5) + "__" + hex;
  }
  // The name is settled first so that this error names the key even when the name was generated.
  if (!parent) {
    throw Error(1767, "Foreign key '" + name + "' references invalid table '" +
                          constraint.references.table.ToString() + "'.", constraint.position);
  }
  std::vector<std::string> referenced = constraint.references.columns;
  if (referenced.empty()) {
    // With no referenced columns given, the parent's PK columns are used. With no PK, the list
    // stays empty and fails the count check below.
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
    // Each referenced column is replaced by its catalogue spelling.
    column = found->name;
  }
  if (catalog.FindObject(name)) {
    throw Error(kObjectExists, "There is already an object named '" + name + "' in the database.",
                constraint.position);
  }
  // The catalogue rows are written before validation, so a 547 leaves them for the statement
  // savepoint to undo.
  catalog.InsertObject(ObjectInfo{id, name, "F ", table.id, JoinColumnList(foreign), true});
  ReferenceInfo reference{id, table.id, parent->id, JoinColumnList(foreign), JoinColumnList(referenced)};
  catalog.InsertReference(reference);
  if (check_rows) ValidateForeignKey(catalog, reference, name);
  // The target's foreign key is added only after the rows pass, or straight away under WITH
  // NOCHECK.
  target_.AddForeignKey(catalog, reference, name);
}

void DdlExecutor::ValidateForeignKey(const Catalog& catalog, const ReferenceInfo& reference,
                                     const std::string& name) {
  if (!target_.HasOrphans(catalog, reference)) return;
  // An unknown parent leaves the table name empty in the message.
  std::optional<ObjectInfo> parent = catalog.FindObject(reference.referenced_table);
  ConflictText text = ForeignKeyConflict("ALTER TABLE", name, parent ? parent->name : std::string(),
                                         SplitColumnList(reference.referenced_columns).front());
  // The database name is spliced between the two halves of the conflict text.
  throw Error(kConstraintConflict,
              text.before + connection_.Backend().DatabaseName(catalog.Schema()) + text.after);
}

}  // namespace velmora::tsql
