// Name binding and typing: resolves every table and column against the catalogue, gives every
// expression its server type, inserts the implicit conversions the server would make, and
// expands `*`. It annotates the syntax tree in place for the printer.
#ifndef VELMORA_TSQL_BINDER_BINDER_H_
#define VELMORA_TSQL_BINDER_BINDER_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tsql/catalog/catalog.h"
#include "tsql/parser/ast/ddl.h"
#include "tsql/parser/ast/statement.h"

namespace velmora::tsql {

// Finds the tables a statement names. Implemented by the connection, which knows the temp
// schema and the attached linked-server files.
class TableResolver {
 public:
  virtual ~TableResolver() = default;
  // The table, or nullopt when there is none by that name (catalogue views excluded).
  virtual std::optional<TableInfo> FindTable(const ObjectName& name) = 0;
};

struct BoundColumn {
  std::string name;
  SqlType type;
};

// A table source visible to column references.
struct BoundSource {
  std::string name;       // what qualifiers match: the alias, else the table's name
  std::string sql_alias;  // the alias printed for SQLite
  std::vector<BoundColumn> columns;
};

struct Scope {
  std::vector<BoundSource> sources;
  const Scope* outer = nullptr;
};

class Binder {
 public:
  explicit Binder(TableResolver& resolver) : resolver_(resolver) {}

  void BindQuery(QueryExpr& query, const Scope* outer);
  // A condition evaluated on its own (IF): no sources.
  void BindCondition(ExprPtr& condition);
  // INSERT: resolves the table, completes the column list with defaults and wraps every value
  // in the conversion to its column's type. Returns the table.
  TableInfo BindInsert(InsertStatement& insert);
  TableInfo BindUpdate(UpdateStatement& update);
  TableInfo BindDelete(DeleteStatement& del);
  // A default expression of a column, parsed from its stored text and converted to `type`.
  ExprPtr BindDefault(const std::string& text, const SqlType& type);
  // Resolves a table for DDL; throws 208 when missing.
  TableInfo RequireTable(const ObjectName& name);

  // Expressions (bind_expression.cpp).
  void BindExpr(ExprPtr& expr, Scope& scope);
  void Coerce(ExprPtr& left, ExprPtr& right);
  void CastTo(ExprPtr& expr, const SqlType& type, bool store);
  // Brings `expr` to `type`, the type its operator works in, by a conversion of rule kOperand
  // where a value of `type` is held differently.
  static void BringTo(ExprPtr& expr, const SqlType& type);
  // Brings operands compared with one another (and with values of `also`) to their common
  // comparison type, and returns it; nullopt when there is none.
  static std::optional<SqlType> BringToCommon(const std::vector<ExprPtr*>& operands,
                                              const SqlType* also = nullptr);

 private:
  void BindCore(SelectCore& core, Scope& scope, std::vector<OutputColumn>& columns);
  // Refuses select items of a grouped query that are neither aggregated nor grouped (8120).
  void CheckGrouping(const SelectCore& core, const Scope& scope);
  void BindSource(TableRef& ref, Scope& scope, const Scope* outer);
  void BindNamedTable(NamedTable& table, Scope& scope);
  void BindOrderBy(QueryExpr& query, Scope* scope);
  void ExpandItems(SelectCore& core, Scope& scope);
  void BindColumnRef(ColumnRef& ref, const Scope& scope);
  void BindFunction(Function& call, Scope& scope);
  void BindUnary(Unary& unary, Scope& scope);
  void BindBinary(Binary& binary, Scope& scope);
  static void BringArithmeticOperands(Binary& binary);
  void BindLike(Like& like, Scope& scope);
  void BindIn(In& in, Scope& scope);
  void BindBetween(Between& between, Scope& scope);
  void BindSubquery(Subquery& subquery, Scope& scope);
  void BindCast(ExprPtr& expr, Scope& scope);
  void BindCase(Case& node, Scope& scope);
  void BindAssignments(UpdateStatement& update, const TableInfo& table, Scope& scope);
  void BindFromForTarget(std::vector<TableRefPtr>& from, const ObjectName& target, Scope& scope,
                         std::string& target_alias);

  TableResolver& resolver_;
  int derived_counter_ = 0;
};

// Names as the server compares them (without regard to case).
bool SameName(std::string_view a, std::string_view b);

// The collation that orders values of `type` as the server orders them.
CollationKind OrderingCollation(const SqlType& type);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_BINDER_BINDER_H_
