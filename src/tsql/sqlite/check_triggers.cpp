// CHECK constraints as SQLite enforces them: triggers that raise the server's 547 while the
// constraint's catalogue entry is enabled.
#include "tsql/error.h"
#include "tsql/sqlite/printer.h"
#include "tsql/sqlite/sqlite_schema.h"
#include "tsql/sqlite/sqlite_statement.h"

namespace velmora::tsql {
namespace {

// The row a trigger tests.
constexpr std::string_view kRowAlias = "NEW";

// Each check id yields two names, one per trigger: id 42 with "_ins" gives __vm_ck_42_ins.
// DropCheck builds its names the same way.
std::string TriggerName(std::int64_t id, std::string_view suffix) {
  return "__vm_ck_" + std::to_string(id) + std::string(suffix);
}

}  // namespace

bool SqliteSchema::BreaksCheck(const TableInfo& table, const ObjectInfo& check) {
  // A fixed alias for the scanned row; the condition is bound to read its columns through it.
  const std::string alias = "__vm_row";
  ExprPtr condition = BindCheckCondition(binder_, check.definition, table, alias, 0);
  SqliteStatement broken(db_, "SELECT 1 FROM " + QuoteIdentifier(table.schema) + "." + QuoteIdentifier(table.name) +
                                  " AS " + QuoteIdentifier(alias) + " WHERE NOT (" + PrintExpression(*condition) +
                                  ") LIMIT 1");
  return broken.Step();
}

void SqliteSchema::AddCheck(const TableInfo& table, const ObjectInfo& check) {
  ExprPtr condition = BindCheckCondition(binder_, check.definition, table, kRowAlias, 0);
  std::vector<std::string> columns = ColumnsRead(*condition, kRowAlias);
  std::string schema = QuoteIdentifier(table.schema) + ".";
  std::string target = QuoteIdentifier(table.name);
  // The enabled flag is read from the catalogue table each time the trigger fires, so turning the
  // check off or on needs no change to the triggers.
  std::string when = " WHEN (SELECT enabled FROM __vm_objects WHERE id = " + std::to_string(check.id) +
                     ") = 1 AND NOT (" + PrintExpression(*condition) + ")";
  std::string updated;
  // The update trigger fires only when a column the condition reads is set: reading a and b gives
  // " OF a, b". With no columns the clause is absent, and any update fires it.
  for (const std::string& column : columns) updated += (updated.empty() ? " OF " : ", ") + QuoteIdentifier(column);
  auto conflict = [&](std::string_view verb) {
    return RaiseConflict(CheckConflict(verb, check.name, table.name, columns), table.schema);
  };
  ExecuteSql(db_,
             "CREATE TRIGGER " + schema + QuoteIdentifier(TriggerName(check.id, "_ins")) + " BEFORE INSERT ON " +
                 target + when + " BEGIN " + conflict("INSERT") + " END;"
             "CREATE TRIGGER " + schema + QuoteIdentifier(TriggerName(check.id, "_upd")) + " BEFORE UPDATE" +
                 updated + " ON " + target + when + " BEGIN " + conflict("UPDATE") + " END;");
}

void SqliteSchema::DropCheck(const TableInfo& table, const ObjectInfo& check) {
  // IF EXISTS lets the drop go on when either trigger is already gone.
  for (const char* suffix : {"_ins", "_upd"}) {
    ExecuteSql(db_, "DROP TRIGGER IF EXISTS " + QuoteIdentifier(table.schema) + "." +
                        QuoteIdentifier(TriggerName(check.id, suffix)));
  }
}

void SqliteSchema::CreateCheckTriggersOf(const TableInfo& table, const Catalog& catalog) {
  for (const ObjectInfo& object : catalog.ObjectsOf(table.id)) {
    // Only objects whose xtype is "C " (two characters, with the trailing space) get triggers
    // here.
    if (object.xtype == "C ") AddCheck(table, object);
  }
}

}  // namespace velmora::tsql
