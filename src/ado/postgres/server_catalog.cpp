#include "ado/postgres/server_catalog.h"

#include <string_view>
#include <utility>

#include "tsql/catalog/catalog.h"
#include "tsql/catalog/catalog_views.h"
#include "tsql/postgres/printer.h"

namespace velmora::ado {
namespace {

// A view column as the engine types it. Texts are held under the text collation, so that names
// compare without regard to case, and dates as timestamps. Whole numbers keep the type of the
// catalogue table's column (bigint), so that the server searches its keys by them.
std::string TypedColumn(const tsql::CatalogViewColumn& column) {
  const std::string value = "v." + tsql::QuoteIdentifier(column.name);
  std::string typed = value;
  if (tsql::IsText(column.type.id)) {
    typed = "CAST(" + value + " AS text) COLLATE " + std::string(tsql::postgres::kTextCollation);
  } else if (tsql::IsDateTime(column.type.id)) {
    typed = "CAST(" + value + " AS " + tsql::postgres::StorageType(column.type) + ")";
  } else if (tsql::IsBinary(column.type.id)) {
    // The key column lists the server keeps in binary are not kept by the engine.
    typed = "CAST(NULL AS bytea)";
  }
  return typed + " AS " + tsql::QuoteIdentifier(column.name);
}

// The order of each view's rows when a query asks for none: by its key, as the embedded file and
// the server's clustered catalogue give them (a column changed by ALTER COLUMN keeps its place).
std::string_view NaturalOrder(std::string_view view) {
  static constexpr std::pair<std::string_view, std::string_view> kOrders[] = {
      {"sysobjects", "id"},   {"syscolumns", "id, colid"}, {"systypes", "xusertype"},
      {"sysreferences", "constid"}, {"sysusers", "uid"}, {"sysservers", "srvid"}};
  for (const auto& [name, order] : kOrders) {
    if (name == view) return order;
  }
  return {};
}

}  // namespace

std::vector<std::string> CatalogViewStatements() {
  const std::string schema = tsql::QuoteIdentifier(tsql::postgres::kEngineSchema);
  // The local server's name in sysservers: the server's address as this connection reached it.
  std::vector<std::string> statements = {
      "CREATE FUNCTION " + schema +
          ".v_servername() RETURNS text LANGUAGE sql STABLE AS "
          "'SELECT coalesce(host(inet_server_addr()), ''localhost'')'",
      // A view binds the functions it calls when it is made: v_servername() is the schema's.
      "SET LOCAL search_path TO " + schema,
  };
  for (const tsql::CatalogView& view : tsql::CatalogViews()) {
    std::string columns;
    for (const tsql::CatalogViewColumn& column : view.columns) {
      columns += (columns.empty() ? "" : ", ") + TypedColumn(column);
    }
    statements.push_back("CREATE VIEW " + schema + "." + tsql::QuoteIdentifier(view.name) + " AS SELECT " + columns +
                         " FROM (" + tsql::CatalogViewSql(view, tsql::postgres::kEngineSchema) + ") AS v" +
                         (NaturalOrder(view.name).empty() ? "" : " ORDER BY " + std::string(NaturalOrder(view.name))));
  }
  return statements;
}

}  // namespace velmora::ado
