// Binding of INSERT, UPDATE and DELETE.
#include "tsql/binder/binder.h"
#include "tsql/error.h"
#include "tsql/parser/parser.h"

namespace velmora::tsql {
namespace {

// The table as its quoted schema and quoted name joined by a dot, the form kept in bound_table.
std::string SqlTable(const TableInfo& table) {
  return QuoteIdentifier(table.schema) + "." + QuoteIdentifier(table.name);
}

// The named source in `ref` whose exposed name is `name`, or nullptr.
NamedTable* FindExposed(TableRef& ref, std::string_view name) {
  // A named table answers to its alias when it has one, otherwise only to the last part of its
  // name, so in FROM T AS a it is found as a and not as T.
  if (ref.kind == TableRefKind::kNamed) {
    auto& table = ref.As<NamedTable>();
    const std::string& exposed = table.alias.empty() ? table.name.object : table.alias;
    return SameName(exposed, name) ? &table : nullptr;
  }
  // Joins are searched left side first, so the leftmost source exposing the name wins; any other
  // kind of source never matches.
  if (ref.kind == TableRefKind::kJoin) {
    auto& join = ref.As<Join>();
    if (NamedTable* found = FindExposed(*join.left, name)) return found;
    return FindExposed(*join.right, name);
  }
  return nullptr;
}

// A scope source for a target that is not in FROM: both its names are the table's name, and its
// columns carry the table's names and types in table order.
BoundSource SourceOf(const TableInfo& table) {
  BoundSource source{table.name, table.name, {}};
  for (const ColumnInfo& column : table.columns) {
    source.columns.push_back(BoundColumn{column.name, column.type});
  }
  return source;
}

}  // namespace

// Parses a stored default and binds it in an empty scope, so a default that names a column fails
// as an invalid column; the store-mode cast then fits it to the column's type.
ExprPtr Binder::BindDefault(const std::string& text, const SqlType& type) {
  ExprPtr expr = ParseStandaloneExpression(text);
  Scope scope;
  BindExpr(expr, scope);
  CastTo(expr, type, true);
  return expr;
}

// Resolves the target columns, checks every VALUES row or the SELECT against them, and fills the
// bound fields; with no column list the targets are all columns in table order.
TableInfo Binder::BindInsert(InsertStatement& insert) {
  TableInfo table = RequireTable(insert.table);
  insert.bound_table = SqlTable(table);
  std::vector<const ColumnInfo*> targets;
  if (insert.columns.empty()) {
    for (const ColumnInfo& column : table.columns) targets.push_back(&column);
  } else {
    for (const std::string& name : insert.columns) {
      const ColumnInfo* column = table.FindColumn(name);
      if (!column) throw InvalidColumn(name, insert.position);
      // Duplicates are found by pointer, so two spellings that FindColumn resolves to one column
      // are rejected with 264.
      for (const ColumnInfo* seen : targets) {
        if (seen == column) {
          throw Error(264, "The column name '" + column->name +
                               "' is specified more than once in the SET clause or column list "
                               "of an INSERT. A column cannot be assigned more than one value "
                               "in the same clause. Modify the clause to make sure that a "
                               "column is updated only once.", insert.position);
        }
      }
      targets.push_back(column);
    }
  }
  // One empty scope serves every row, so a VALUES item cannot name a column.
  Scope scope;
  for (auto& row : insert.rows) {
    if (row.size() != targets.size()) {
      // More targets than values gives 109 and fewer gives 110: three columns with two values is
      // 109.
      bool more_columns = targets.size() > row.size();
      throw Error(more_columns ? 109 : 110,
                  more_columns ? "There are more columns in the INSERT statement than values "
                                 "specified in the VALUES clause. The number of values in the "
                                 "VALUES clause must match the number of columns specified in "
                                 "the INSERT statement."
                               : "There are fewer columns in the INSERT statement than values "
                                 "specified in the VALUES clause. The number of values in the "
                                 "VALUES clause must match the number of columns specified in "
                                 "the INSERT statement.",
                  insert.position);
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Each value is bound, then cast in store mode to the type of the column at its position.
      BindExpr(row[i], scope);
      CastTo(row[i], targets[i]->type, true);
    }
  }
  if (insert.query) {
    // The query binds with no outer scope; its column count must equal the targets' (121), and
    // bound_types then lists the target types in target order.
    BindQuery(*insert.query, nullptr);
    if (insert.query->columns.size() != targets.size()) {
      throw Error(121, "The select list for the INSERT statement contains "
                       + std::string(insert.query->columns.size() > targets.size() ? "more" : "fewer") +
                       " items than the insert list. The number of SELECT values must match the "
                       "number of INSERT columns.", insert.position);
    }
    for (const ColumnInfo* target : targets) insert.bound_types.push_back(target->type);
  }
  // The list is rewritten with the resolved names, so an omitted list becomes explicit, in the
  // table's spelling.
  insert.columns.clear();
  for (const ColumnInfo* target : targets) insert.columns.push_back(target->name);
  // Every column left out of the list that has default text gets a bound default;
  // bound_default_columns and bound_defaults stay parallel, in table order.
  for (const ColumnInfo& column : table.columns) {
    bool listed = false;
    for (const ColumnInfo* target : targets) listed = listed || target == &column;
    if (listed || column.default_text.empty()) continue;
    insert.bound_default_columns.push_back(column.name);
    insert.bound_defaults.push_back(BindDefault(column.default_text, column.type));
  }
  return table;
}

// Binds every FROM source into the scope, then looks for the source that exposes the UPDATE or
// DELETE target by name.
void Binder::BindFromForTarget(std::vector<TableRefPtr>& from, const ObjectName& target,
                               Scope& scope, std::string& target_alias) {
  for (TableRefPtr& ref : from) BindSource(*ref, scope, nullptr);
  // A target written with a server, database or owner part is not looked up among the sources, and
  // target_alias is left as it was.
  if (!target.server.empty() || !target.database.empty() || !target.owner.empty()) return;
  for (TableRefPtr& ref : from) {
    // The first FROM entry exposing the name is taken; this runs after every source is bound, so
    // the wrapping below applies to the bound SQL.
    if (NamedTable* exposed = FindExposed(*ref, target.object)) {
      // The target's rows are matched by rowid, which the source exposes under a fixed name.
      target_alias = exposed->bound_alias;
      exposed->bound_sql = "(SELECT rowid AS \"__vm_rowid\", * FROM " + exposed->bound_sql + ")";
      return;
    }
  }
}

void Binder::BindAssignments(UpdateStatement& update, const TableInfo& table, Scope& scope) {
  for (Assignment& assignment : update.assignments) {
    ColumnRef& column_ref = *assignment.column;
    // A SET column is looked up in the target table only, by its last part; any qualifier is not
    // compared.
    const ColumnInfo* column = table.FindColumn(column_ref.parts.back());
    if (!column) throw InvalidColumn(column_ref.parts.back(), column_ref.position);
    column_ref.bound_column = column->name;
    column_ref.type = column->type;
    // The value binds in the full scope, so it may read FROM sources, then is cast in store mode
    // to the column's type.
    BindExpr(assignment.value, scope);
    CastTo(assignment.value, column->type, true);
  }
}

// Binds an UPDATE whose target is either a source exposed in FROM or a table standing alone, then
// its assignments and WHERE.
TableInfo Binder::BindUpdate(UpdateStatement& update) {
  Scope scope;
  BindFromForTarget(update.from, update.target, scope, update.bound_target_alias);
  TableInfo table;
  if (!update.bound_target_alias.empty()) {
    NamedTable* exposed = nullptr;
    // The search is repeated to reach the NamedTable whose name, not alias, names the real table:
    // UPDATE a ... FROM T a resolves T.
    for (TableRefPtr& ref : update.from) {
      if (!exposed) exposed = FindExposed(*ref, update.target.object);
    }
    table = RequireTable(exposed->name);
  } else {
    table = RequireTable(update.target);
    // A target absent from FROM joins the scope as its first source, so its columns resolve under
    // the table's name.
    scope.sources.insert(scope.sources.begin(), SourceOf(table));
  }
  update.bound_table = SqlTable(table);
  update.bound_table_alias = table.name;
  BindAssignments(update, table, scope);
  if (update.where) BindExpr(update.where, scope);
  return table;
}

TableInfo Binder::BindDelete(DeleteStatement& del) {
  Scope scope;
  BindFromForTarget(del.from, del.target, scope, del.bound_target_alias);
  TableInfo table;
  if (!del.bound_target_alias.empty()) {
    NamedTable* exposed = nullptr;
    for (TableRefPtr& ref : del.from) {
      if (!exposed) exposed = FindExposed(*ref, del.target.object);
    }
    table = RequireTable(exposed->name);
  } else {
    table = RequireTable(del.target);
    if (!del.from.empty()) {
      // DELETE t FROM t2 ...: the target joins the sources by itself.
      scope.sources.insert(scope.sources.begin(), SourceOf(table));
    } else {
      scope.sources.push_back(SourceOf(table));
    }
  }
  del.bound_table = SqlTable(table);
  del.bound_table_alias = table.name;
  if (del.where) BindExpr(del.where, scope);
  return table;
}

}  // namespace velmora::tsql
