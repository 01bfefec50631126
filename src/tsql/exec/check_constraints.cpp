// CHECK constraints: their catalogue entries, names and refusals; the target enforces them.
#include <cstdio>

#include "tsql/error.h"
#include "tsql/exec/ddl_executor.h"

namespace velmora::tsql {

std::vector<std::string> DdlExecutor::CheckColumns(const std::string& definition, const TableInfo& table,
                                                  std::size_t position) {
  constexpr std::string_view kRow = "NEW";
  return ColumnsRead(*BindCheckCondition(binder_, definition, table, kRow, position), kRow);
}

void DdlExecutor::AddCheck(TableConstraint& constraint, const TableInfo& table, const Catalog& catalog,
                           bool validate) {
  std::int64_t id = catalog.NewObjectId();
  std::string name = constraint.name;
  if (name.empty()) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08llX", static_cast<unsigned long long>(id) & 0xFFFFFFFFull);
    name = "CK__" + table.name.substr(0, 8) + "__" +
           (constraint.columns.size() == 1 ? constraint.columns.front().substr(0, 5) + "__" : "") + hex;
  }
  if (catalog.FindObject(name)) {
    throw Error(kObjectExists, "There is already an object named '" + name + "' in the database.",
                constraint.position);
  }
  ObjectInfo check{id, name, "C ", table.id, "(" + constraint.expression_text + ")", true};
  std::vector<std::string> columns = CheckColumns(check.definition, table, constraint.position);
  if (constraint.on_column) {
    for (const std::string& column : columns) {
      if (SameName(column, constraint.columns.front())) continue;
      throw Error(8141, "Column CHECK constraint for column '" + constraint.columns.front() +
                            "' references another column, table '" + table.name + "'.",
                  constraint.position);
    }
  }
  if (validate) ValidateCheck(check, table);
  catalog.InsertObject(check);
  target_.AddCheck(table, check);
}

void DdlExecutor::ValidateCheck(const ObjectInfo& check, const TableInfo& table) {
  if (!target_.BreaksCheck(table, check)) return;
  ConflictText text = CheckConflict("ALTER TABLE", check.name, table.name, CheckColumns(check.definition, table, 0));
  throw Error(kConstraintConflict, text.before + connection_.Backend().DatabaseName(table.schema) + text.after);
}

std::optional<ObjectInfo> DdlExecutor::CheckOnColumn(const TableInfo& table, const Catalog& catalog,
                                                     const ColumnInfo& column) {
  for (const ObjectInfo& object : catalog.ObjectsOf(table.id)) {
    if (object.xtype != "C ") continue;
    for (const std::string& read : CheckColumns(object.definition, table, 0)) {
      if (SameName(read, column.name)) return object;
    }
  }
  return std::nullopt;
}

}  // namespace velmora::tsql
