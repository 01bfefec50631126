// Binding of queries: table sources, select lists, set operations and ORDER BY.
#include "tsql/binder/binder.h"
#include "tsql/catalog/catalog_views.h"
#include "tsql/error.h"
#include "tsql/parser/token.h"
#include "tsql/types/conversion.h"
#include "tsql/types/number_representation.h"

namespace velmora::tsql {

// Case-insensitive comparison used for table names, aliases, star qualifiers and ORDER BY names.
bool SameName(std::string_view a, std::string_view b) { return EqualsIgnoreCase(a, b); }

namespace {

// ORDER BY an output column: identifiers in the server's order (text columns already sort under
// their collation).
CollationKind OutputCollation(const QueryExpr& query, int output_index) {
  const std::vector<OutputColumn>& columns = query.columns;
  // `output_index` is 1-based, hence the -1; both callers pass only indexes already found to lie
  // in 1..columns.size(). Example: ORDER BY 2 where the second column is uniqueidentifier gives
  // kGuid, and any other type gives kNone.
  bool guid = static_cast<std::size_t>(output_index) <= columns.size() &&
              columns[static_cast<std::size_t>(output_index) - 1].type.id == TypeId::kUniqueIdentifier;
  return guid ? CollationKind::kGuid : CollationKind::kNone;
}

}  // namespace

void Binder::BindQuery(QueryExpr& query, const Scope* outer) {
  // One scope per term, each linked to the enclosing scope. The vector keeps them alive until
  // BindOrderBy has used the first.
  std::vector<std::unique_ptr<Scope>> scopes;
  for (std::size_t i = 0; i < query.terms.size(); ++i) {
    scopes.push_back(std::make_unique<Scope>());
    scopes.back()->outer = outer;
    std::vector<OutputColumn> columns;
    BindCore(*query.terms[i], *scopes.back(), columns);
    // The first term fixes the output names; later terms contribute only to the types.
    if (i == 0) {
      query.columns = std::move(columns);
      continue;
    }
    if (columns.size() != query.columns.size()) {
      throw Error(kColumnNamesDiffer,
                  "All queries combined using a UNION, INTERSECT or EXCEPT operator must have an "
                  "equal number of expressions in their target lists.",
                  query.terms[i]->position);
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // Each column's type is folded term by term, so three terms give
      // CombinedColumnType(CombinedColumnType(t1, t2), t3).
      query.columns[c].type = CombinedColumnType(query.columns[c].type, columns[c].type);
    }
  }
  if (query.terms.size() > 1) {
    // Every term's values are held as the combined column holds them.
    for (std::unique_ptr<SelectCore>& term : query.terms) {
      for (std::size_t c = 0; c < term->items.size(); ++c) {
        // Runs only after all terms are seen, since a later term can still change a column's
        // combined type.
        BringTo(term->items[c].expr, query.columns[c].type);
      }
    }
  }
  // ORDER BY may bind arbitrary expressions only against a single term's scope. With a set
  // operator it gets no scope and accepts only output names or positions.
  BindOrderBy(query, query.terms.size() == 1 ? scopes.front().get() : nullptr);
}

void Binder::BindOrderBy(QueryExpr& query, Scope* scope) {
  for (OrderItem& item : query.order_by) {
    Expr& expr = *item.expr;
    // A bare unqualified name is first tried against the output column names, case-insensitively,
    // taking the first match; this wins over a source column of the same name. A match sets a
    // 1-based index.
    if (expr.kind == ExprKind::kColumnRef && expr.As<ColumnRef>().parts.size() == 1) {
      const std::string& name = expr.As<ColumnRef>().parts[0];
      for (std::size_t c = 0; c < query.columns.size(); ++c) {
        if (SameName(query.columns[c].name, name)) {
          item.output_index = static_cast<int>(c) + 1;
          break;
        }
      }
      if (item.output_index > 0) {
        item.collation = OutputCollation(query, item.output_index);
        continue;
      }
    }
    // A number literal is a select-list position, not a constant to sort by.
    if (expr.kind == ExprKind::kLiteral && expr.As<Literal>().literal_kind == LiteralKind::kNumber) {
      std::optional<std::int64_t> index = ParseInteger(expr.As<Literal>().value);
      // Text that does not parse as an integer, zero, negatives and positions past the last column
      // all give 108. With three columns, ORDER BY 4 fails and ORDER BY 3 sorts by the last.
      if (!index || *index < 1 || *index > static_cast<std::int64_t>(query.columns.size())) {
        throw Error(108, "The ORDER BY position number " + expr.As<Literal>().value +
                             " is out of range of the number of items in the select list.",
                    expr.position);
      }
      item.output_index = static_cast<int>(*index);
      item.collation = OutputCollation(query, item.output_index);
      continue;
    }
    if (!scope) {
      throw Error(104, "ORDER BY items must appear in the select list if the statement contains "
                       "a UNION, INTERSECT or EXCEPT operator.", expr.position);
    }
    // Anything else is an expression over the single term's sources, sorted under the collation
    // that orders its type.
    BindExpr(item.expr, *scope);
    item.collation = OrderingCollation(item.expr->type);
  }
}

void Binder::BindCore(SelectCore& core, Scope& scope, std::vector<OutputColumn>& columns) {
  // FROM is bound first so that star expansion and every later expression see its sources, all in
  // one flat scope.
  for (TableRefPtr& ref : core.from) BindSource(*ref, scope, scope.outer);
  // Stars become column references here, before the items are bound in the loop below.
  ExpandItems(core, scope);
  if (core.where) BindExpr(core.where, scope);
  for (ExprPtr& key : core.group_by) BindExpr(key, scope);
  if (core.having) BindExpr(core.having, scope);
  if (core.top) BindExpr(core.top, scope);
  for (SelectItem& item : core.items) {
    BindExpr(item.expr, scope);
    // The output name is the alias, else the referenced column's name; any other unaliased
    // expression keeps whatever bound_name already holds.
    if (!item.alias.empty()) {
      item.bound_name = item.alias;
    } else if (item.expr->kind == ExprKind::kColumnRef) {
      item.bound_name = item.expr->As<ColumnRef>().bound_column;
    }
    columns.push_back(OutputColumn{item.bound_name, item.expr->type});
    // A computed text compares under the collation where DISTINCT and UNION compare it; a
    // column already does, being declared with it.
    if (IsText(item.expr->type.id) && item.expr->kind != ExprKind::kColumnRef) {
      item.collation = CollationKind::kText;
    }
  }
  // Runs after all items are bound, since it compares bound expressions and reads their function
  // registry entries.
  CheckGrouping(core, scope);
  std::vector<CollationKind> group_collations;
  // One entry per GROUP BY key in the same order: text keys group under the text collation, others
  // under none.
  for (const ExprPtr& key : core.group_by) {
    group_collations.push_back(IsText(key->type.id) ? CollationKind::kText : CollationKind::kNone);
  }
  core.bound_group_collations = std::move(group_collations);
}

void Binder::BindSource(TableRef& ref, Scope& scope, const Scope* outer) {
  switch (ref.kind) {
    case TableRefKind::kNamed:
      BindNamedTable(ref.As<NamedTable>(), scope);
      return;
    case TableRefKind::kJoin: {
      auto& join = ref.As<Join>();
      // Left, then right, then ON, so the ON condition can refer to either side; all joined
      // sources land in the same scope.
      BindSource(*join.left, scope, outer);
      BindSource(*join.right, scope, outer);
      if (join.on) BindExpr(join.on, scope);
      return;
    }
    case TableRefKind::kDerived: {
      auto& derived = ref.As<DerivedTable>();
      // A derived table's query is bound against the outer scope, not the current one, so it
      // cannot see sibling sources of the same FROM. Its alias serves as both match name and SQL
      // alias, and its columns are the inner query's output columns.
      BindQuery(*derived.query, outer);
      BoundSource source{derived.alias, derived.alias, {}};
      for (const OutputColumn& column : derived.query->columns) {
        source.columns.push_back(BoundColumn{column.name, column.type});
      }
      scope.sources.push_back(std::move(source));
      return;
    }
  }
}

void Binder::BindNamedTable(NamedTable& table, Scope& scope) {
  const ObjectName& name = table.name;
  BoundSource source;
  // Without an alias the bare object name is the correlation name, so two unaliased tables with
  // the same object name collide.
  source.name = table.alias.empty() ? name.object : table.alias;
  source.sql_alias = source.name;
  for (const BoundSource& existing : scope.sources) {
    // Duplicate correlation names are found case-insensitively: FROM t JOIN T fails with 1011,
    // while FROM t JOIN t AS u passes.
    if (SameName(existing.name, source.name)) {
      throw Error(1011, "The correlation name '" + source.name +
                            "' is specified multiple times in a FROM clause.", table.position);
    }
  }
  const CatalogView* view = nullptr;
  // Catalogue views are looked up only for names without a server that are not temp names. The
  // flag passed says whether the database part names master.
  if (name.server.empty() && !name.IsTemp()) {
    view = FindCatalogView(name.object, SameName(name.database, "master"));
  }
  if (view) {
    table.bound_sql = "(" + CatalogViewSql(*view, "main") + ")";
    for (const CatalogViewColumn& column : view->columns) {
      source.columns.push_back(BoundColumn{std::string(column.name), column.type});
    }
  } else {
    std::optional<TableInfo> info;
    // Engine tables are never resolved, so naming one fails like an unknown table.
    if (!Catalog::IsEngineTable(name.object)) info = resolver_.FindTable(name);
    if (!info) throw InvalidObject(name.ToString(), name.position);
    table.bound_sql = QuoteIdentifier(info->schema) + "." + QuoteIdentifier(info->name);
    for (const ColumnInfo& column : info->columns) {
      source.columns.push_back(BoundColumn{column.name, column.type});
    }
  }
  table.bound_alias = source.sql_alias;
  scope.sources.push_back(std::move(source));
}

void Binder::ExpandItems(SelectCore& core, Scope& scope) {
  std::vector<SelectItem> items;
  for (SelectItem& item : core.items) {
    // Items are moved into a new list and core.items is replaced at the end. Each star therefore
    // gives way to its columns in place, in source order and then column order.
    if (item.expr->kind != ExprKind::kStar) {
      items.push_back(std::move(item));
      continue;
    }
    const auto& star = item.expr->As<Star>();
    bool matched = false;
    for (const BoundSource& source : scope.sources) {
      if (!star.qualifier.empty() && !SameName(source.name, star.qualifier)) continue;
      matched = true;
      for (const BoundColumn& column : source.columns) {
        SelectItem expanded;
        // Each column becomes a two-part reference qualified by the source's match name. It has no
        // alias and is bound later along with the other items.
        expanded.expr = std::make_unique<ColumnRef>(
            std::vector<std::string>{source.name, column.name}, star.position);
        items.push_back(std::move(expanded));
      }
    }
    // A qualified star must match at least one source (107); an unqualified star needs at least
    // one source to exist (263).
    if (!star.qualifier.empty() && !matched) {
      throw Error(107, "The column prefix '" + star.qualifier +
                           "' does not match with a table name or alias name used in the query.",
                  star.position);
    }
    if (star.qualifier.empty() && scope.sources.empty()) {
      throw Error(263, "Must specify table to select from.", star.position);
    }
  }
  core.items = std::move(items);
}

// Same table lookup as for FROM, but without catalogue views; engine tables count as missing.
TableInfo Binder::RequireTable(const ObjectName& name) {
  std::optional<TableInfo> info;
  if (!Catalog::IsEngineTable(name.object)) info = resolver_.FindTable(name);
  if (!info) throw InvalidObject(name.ToString(), name.position);
  return *info;
}

}  // namespace velmora::tsql
