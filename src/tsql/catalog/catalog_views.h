// The server's catalogue tables, declared as data: each a query over the side catalogue and the
// column types the binder gives its columns. The queries are written in SQL that SQLite and
// PostgreSQL both read, so that a server database defines its views from the same text
// (v_servername() being the one function each target provides).
#ifndef VELMORA_TSQL_CATALOG_CATALOG_VIEWS_H_
#define VELMORA_TSQL_CATALOG_CATALOG_VIEWS_H_

#include <string>
#include <string_view>
#include <vector>

#include "tsql/types/sql_type.h"

namespace velmora::tsql {

struct CatalogViewColumn {
  std::string_view name;
  SqlType type;
};

struct CatalogView {
  std::string_view name;
  // The view's query; "{s}" stands for the quoted schema of the engine tables.
  std::string_view sql;
  std::vector<CatalogViewColumn> columns;
};

// Every catalogue view, in a fixed order.
const std::vector<CatalogView>& CatalogViews();
// The view named `name` (any case) or nullptr. `master_only` views (sysservers) are found only
// when `in_master` is set, the others only when it is not.
const CatalogView* FindCatalogView(std::string_view name, bool in_master);
// The view's query for the engine tables in `schema`.
std::string CatalogViewSql(const CatalogView& view, std::string_view schema);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_CATALOG_CATALOG_VIEWS_H_
