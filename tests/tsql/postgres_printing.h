// T-SQL statements bound against the tables of an embedded database file, as the engine binds
// them, and printed for PostgreSQL.
#ifndef VELMORA_TESTS_TSQL_POSTGRES_PRINTING_H_
#define VELMORA_TESTS_TSQL_POSTGRES_PRINTING_H_

#include <stdexcept>
#include <string>
#include <string_view>

#include "tsql/binder/binder.h"
#include "tsql/catalog/catalog.h"
#include "tsql/parser/parser.h"
#include "tsql/postgres/printer.h"
#include "tsql/sqlite/sqlite_backend.h"

namespace velmora::tsql::testing {

// The tables of the file's side catalogue, read on a connection of its own.
class FileTables : public TableResolver {
 public:
  explicit FileTables(const std::string& path) : storage_(path, SessionOptions{}) {}

  std::optional<TableInfo> FindTable(const ObjectName& name) override {
    return Catalog(storage_, "main").FindTable(name.object);
  }

 private:
  SqliteBackend storage_;
};

// The PostgreSQL text of the one statement in `tsql` (a query, INSERT, UPDATE, DELETE, or an
// IF's condition).
inline std::string PrintForPostgres(TableResolver& tables, std::string_view tsql) {
  std::vector<StatementPtr> statements = ParseBatch(tsql);
  if (statements.size() != 1) throw std::runtime_error("one statement expected: " + std::string(tsql));
  Statement& statement = *statements[0];
  Binder binder(tables);
  switch (statement.kind) {
    case StatementKind::kSelect: {
      QueryExpr& query = *statement.As<SelectStatement>().query;
      binder.BindQuery(query, nullptr);
      return postgres::PrintQuery(query);
    }
    case StatementKind::kInsert:
      binder.BindInsert(statement.As<InsertStatement>());
      return postgres::PrintInsert(statement.As<InsertStatement>());
    case StatementKind::kUpdate:
      binder.BindUpdate(statement.As<UpdateStatement>());
      return postgres::PrintUpdate(statement.As<UpdateStatement>());
    case StatementKind::kDelete:
      binder.BindDelete(statement.As<DeleteStatement>());
      return postgres::PrintDelete(statement.As<DeleteStatement>());
    case StatementKind::kIf:
      binder.BindCondition(statement.As<IfStatement>().condition);
      return postgres::PrintCondition(*statement.As<IfStatement>().condition);
    default: throw std::runtime_error("not a statement the printer takes: " + std::string(tsql));
  }
}

}  // namespace velmora::tsql::testing

#endif  // VELMORA_TESTS_TSQL_POSTGRES_PRINTING_H_
