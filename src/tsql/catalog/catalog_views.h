// The server's catalogue tables, declared as data: each a SQLite query over the side catalogue
// and the column types the binder gives its columns.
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
  // SQLite text of the view; "{s}" stands for the quoted schema of the engine tables.
  std::string_view sql;
  std::vector<CatalogViewColumn> columns;
};

// The view named `name` (any case) or nullptr. `master_only` views (sysservers) are found only
// when `in_master` is set, the others only when it is not.
const CatalogView* FindCatalogView(std::string_view name, bool in_master);
// The view's SQLite text for the engine tables in `schema`.
std::string CatalogViewSql(const CatalogView& view, std::string_view schema);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_CATALOG_CATALOG_VIEWS_H_
