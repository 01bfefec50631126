/*
 * Sets up the SQLite target: a shared printer built from the SQLite print functions, paired with a
 * SqliteBackend for the database file.
 */
#include "tsql/sqlite/sqlite_target.h"

#include "tsql/sqlite/compound_parts.h"
#include "tsql/sqlite/printer.h"
#include "tsql/sqlite/sqlite_backend.h"

namespace velmora::tsql {
namespace {

// An empty list means the query runs as a single statement.
std::vector<std::string> QueryParts(QueryExpr& query) {
  return RunsInParts(query) ? PrintQueryParts(query) : std::vector<std::string>();
}

}  // namespace

const Printer& SqlitePrinter() {
  // Built once and shared by every target. Fields follow the order of Printer's members.
  static const Printer kPrinter{PrintQuery,     PrintInsert,     PrintUpdate, PrintDelete,
                                PrintCondition, PrintExpression, QueryParts};
  return kPrinter;
}

Target MakeSqliteTarget(const std::string& path, const SessionOptions& options) {
  return Target{std::make_unique<SqliteBackend>(path, options), &SqlitePrinter()};
}

}  // namespace velmora::tsql
