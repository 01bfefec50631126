// CHECK constraints: catalogue entries and the SQLite triggers that enforce them while enabled.
#include <cstdio>

#include "tsql/error.h"
#include "tsql/exec/ddl_executor.h"
#include "tsql/parser/parser.h"
#include "tsql/sqlite/constraint_error.h"
#include "tsql/sqlite/printer.h"

namespace velmora::tsql {
namespace {

constexpr std::string_view kRowAlias = "NEW";

std::string TriggerName(std::int64_t id, std::string_view suffix) {
  return "__vm_ck_" + std::to_string(id) + std::string(suffix);
}

// The distinct column names `sql` reads through `alias`."name", in order of appearance.
std::vector<std::string> ColumnsRead(const std::string& sql, std::string_view alias) {
  std::vector<std::string> columns;
  std::string prefix = QuoteIdentifier(alias) + ".\"";
  for (std::size_t at = sql.find(prefix); at != std::string::npos; at = sql.find(prefix, at)) {
    at += prefix.size();
    std::string name;
    while (at < sql.size()) {
      if (sql[at] == '"' && at + 1 < sql.size() && sql[at + 1] == '"') {
        name += '"';
        at += 2;
      } else if (sql[at] == '"') {
        ++at;
        break;
      } else {
        name += sql[at++];
      }
    }
    bool seen = false;
    for (const std::string& column : columns) seen = seen || column == name;
    if (!seen) columns.push_back(name);
  }
  return columns;
}

// True when `expr` holds a subquery (EXISTS, IN (SELECT ...) or a scalar one).
bool HasSubquery(const Expr& expr) {
  auto any = [](std::initializer_list<const Expr*> children) {
    for (const Expr* child : children) {
      if (child && HasSubquery(*child)) return true;
    }
    return false;
  };
  switch (expr.kind) {
    case ExprKind::kExists:
    case ExprKind::kSubquery: return true;
    case ExprKind::kUnary: return HasSubquery(*expr.As<Unary>().operand);
    case ExprKind::kBinary: return any({expr.As<Binary>().left.get(), expr.As<Binary>().right.get()});
    case ExprKind::kLike: {
      const auto& like = expr.As<Like>();
      return any({like.value.get(), like.pattern.get(), like.escape.get()});
    }
    case ExprKind::kIsNull: return HasSubquery(*expr.As<IsNullTest>().value);
    case ExprKind::kIn: {
      const auto& in = expr.As<In>();
      if (in.subquery || HasSubquery(*in.value)) return true;
      for (const ExprPtr& item : in.list) {
        if (HasSubquery(*item)) return true;
      }
      return false;
    }
    case ExprKind::kBetween: {
      const auto& between = expr.As<Between>();
      return any({between.value.get(), between.low.get(), between.high.get()});
    }
    case ExprKind::kFunction:
      for (const ExprPtr& arg : expr.As<Function>().args) {
        if (HasSubquery(*arg)) return true;
      }
      return false;
    case ExprKind::kCast: return HasSubquery(*expr.As<Cast>().value);
    case ExprKind::kCase: {
      const auto& node = expr.As<Case>();
      if (any({node.operand.get(), node.otherwise.get()})) return true;
      for (const auto& [condition, value] : node.whens) {
        if (any({condition.get(), value.get()})) return true;
      }
      return false;
    }
    default: return false;
  }
}

}  // namespace

DdlExecutor::BoundCheck DdlExecutor::BindCheck(const std::string& definition, const TableInfo& table,
                                               std::string_view alias, std::size_t position) {
  ExprPtr condition = ParseStandaloneExpression(definition);
  if (HasSubquery(*condition)) {
    throw Error(1046, "Subqueries are not allowed in this context. Only scalar expressions are allowed.",
                position);
  }
  BoundSource source;
  source.name = table.name;
  source.sql_alias = std::string(alias);
  for (const ColumnInfo& column : table.columns) source.columns.push_back(BoundColumn{column.name, column.type});
  Scope scope;
  scope.sources.push_back(std::move(source));
  try {
    binder_.BindExpr(condition, scope);
  } catch (const Error& error) {
    throw Error(error.Number(), error.what(), position);
  }
  BoundCheck check;
  check.sql = PrintExpression(*condition);
  check.columns = ColumnsRead(check.sql, alias);
  return check;
}

std::string DdlExecutor::CheckConflict(std::string_view verb, const ObjectInfo& check,
                                       const TableInfo& table, const BoundCheck& bound,
                                       bool at_raise) const {
  std::string before = "The " + std::string(verb) + " statement conflicted with the CHECK constraint \"" +
                       check.name + "\". The conflict occurred in database \"";
  // A constraint on one column names it, as the server does for a column's constraint.
  std::string after = "\", table \"dbo." + table.name + "\"" +
                      (bound.columns.size() == 1 ? ", column '" + bound.columns.front() + "'" : "") + ".";
  if (!at_raise) return before + DatabaseName(connection_.Db(), table.schema) + after;
  return "SELECT v_raise(" + std::to_string(kConstraintConflict) + ", " + QuoteText(before) +
         " || v_database(" + QuoteText(table.schema) + ") || " + QuoteText(after) + ");";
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
  BoundCheck bound = BindCheck(check.definition, table, kRowAlias, constraint.position);
  if (constraint.on_column) {
    for (const std::string& column : bound.columns) {
      if (SameName(column, constraint.columns.front())) continue;
      throw Error(8141, "Column CHECK constraint for column '" + constraint.columns.front() +
                            "' references another column, table '" + table.name + "'.",
                  constraint.position);
    }
  }
  if (validate) ValidateCheck(check, table);
  catalog.InsertObject(check);
  CreateCheckTriggers(check, table, bound);
}

void DdlExecutor::ValidateCheck(const ObjectInfo& check, const TableInfo& table) {
  const std::string alias = "__vm_row";
  BoundCheck bound = BindCheck(check.definition, table, alias, 0);
  SqliteStatement broken(connection_.Db(), "SELECT 1 FROM " + QuoteIdentifier(table.schema) + "." +
                                               QuoteIdentifier(table.name) + " AS " +
                                               QuoteIdentifier(alias) + " WHERE NOT (" + bound.sql +
                                               ") LIMIT 1");
  if (broken.Step()) {
    throw Error(kConstraintConflict, CheckConflict("ALTER TABLE", check, table, bound, false));
  }
}

void DdlExecutor::CreateCheckTriggers(const ObjectInfo& check, const TableInfo& table,
                                      const BoundCheck& bound) {
  std::string schema = QuoteIdentifier(table.schema) + ".";
  std::string target = QuoteIdentifier(table.name);
  std::string when = " WHEN (SELECT enabled FROM __vm_objects WHERE id = " + std::to_string(check.id) +
                     ") = 1 AND NOT (" + bound.sql + ")";
  std::string updated;
  for (const std::string& column : bound.columns) updated += (updated.empty() ? " OF " : ", ") + QuoteIdentifier(column);
  ExecuteSql(connection_.Db(),
             "CREATE TRIGGER " + schema + QuoteIdentifier(TriggerName(check.id, "_ins")) +
                 " BEFORE INSERT ON " + target + when + " BEGIN " +
                 CheckConflict("INSERT", check, table, bound, true) + " END;"
             "CREATE TRIGGER " + schema + QuoteIdentifier(TriggerName(check.id, "_upd")) +
                 " BEFORE UPDATE" + updated + " ON " + target + when + " BEGIN " +
                 CheckConflict("UPDATE", check, table, bound, true) + " END;");
}

void DdlExecutor::DropCheckTriggers(const ObjectInfo& check, const TableInfo& table) {
  for (const char* suffix : {"_ins", "_upd"}) {
    ExecuteSql(connection_.Db(), "DROP TRIGGER IF EXISTS " + QuoteIdentifier(table.schema) + "." +
                                     QuoteIdentifier(TriggerName(check.id, suffix)));
  }
}

void DdlExecutor::CreateCheckTriggersOf(const TableInfo& table, const Catalog& catalog) {
  for (const ObjectInfo& object : catalog.ObjectsOf(table.id)) {
    if (object.xtype != "C ") continue;
    CreateCheckTriggers(object, table, BindCheck(object.definition, table, kRowAlias, 0));
  }
}

std::optional<ObjectInfo> DdlExecutor::CheckOnColumn(const TableInfo& table, const Catalog& catalog,
                                                     const ColumnInfo& column) {
  for (const ObjectInfo& object : catalog.ObjectsOf(table.id)) {
    if (object.xtype != "C ") continue;
    for (const std::string& read : BindCheck(object.definition, table, kRowAlias, 0).columns) {
      if (SameName(read, column.name)) return object;
    }
  }
  return std::nullopt;
}

}  // namespace velmora::tsql
