/*
 * Declares the server's catalogue tables as a fixed list built on first use, each holding a query
 * over the engine tables with "{s}" marking their schema, along with the types of its columns.
 * FindCatalogView picks a view by name and database, and CatalogViewSql writes the quoted schema
 * into its query. The column list of each view must match its query's select list in count and
 * order, because the columns are typed by position.
 */
#include "tsql/catalog/catalog_views.h"

#include "tsql/catalog/catalog.h"
#include "tsql/parser/token.h"

namespace velmora::tsql {
namespace {

// Shared column shapes: names as nvarchar(128), two-character type codes as char(2), and dates as
// datetime.
SqlType Name() { return WithParameters(TypeId::kNVarChar, 128, std::nullopt); }
SqlType Int() { return SqlType::Of(TypeId::kInt); }
SqlType Small() { return SqlType::Of(TypeId::kSmallInt); }
SqlType Tiny() { return SqlType::Of(TypeId::kTinyInt); }
SqlType Char2() { return WithParameters(TypeId::kChar, 2, std::nullopt); }
SqlType Date() { return SqlType::Of(TypeId::kDateTime); }

// systypes reads the engine's type table (__vm_types), which SQLite can search by xusertype
// instead of building the rows again for every reference.
constexpr std::string_view kSysTypesSql =
    "SELECT name, xtype, xusertype, length, xprec, xscale, variable, 1 AS allownulls, "
    "xusertype AS usertype, 1 AS uid, xprec AS prec, xscale AS scale FROM {s}.__vm_types";

const std::vector<CatalogView>& Views() {
  // A function-local static is built once, on first call, and lives for the whole program, so
  // pointers returned by FindCatalogView stay valid. In sysreferences, keycnt counts the commas
  // plus one: "1,2" gives 3 - 2 + 1 = 2 key columns. The view list in syscolumns reports xprec
  // only for xtypes 106 and 108, the decimal and numeric rows of the type table.
  static const std::vector<CatalogView> kViews = {
      {"sysobjects",
       "SELECT name, id, xtype, uid, 0 AS info, 0 AS status, parent_obj, crdate, xtype AS type, "
       "0 AS category, crdate AS refdate FROM {s}.__vm_objects",
       {{"name", Name()}, {"id", Int()}, {"xtype", Char2()}, {"uid", Small()}, {"info", Small()},
        {"status", Int()}, {"parent_obj", Int()}, {"crdate", Date()}, {"type", Char2()},
        {"category", Int()}, {"refdate", Date()}}},
      {"syscolumns",
       "SELECT c.name, c.object_id AS id, c.xtype, 0 AS typestat, c.xtype AS xusertype, "
       "c.length, CASE WHEN c.xtype IN (106, 108) THEN c.prec ELSE 0 END AS xprec, c.scale AS "
       "xscale, c.colid, c.colid AS colorder, c.default_id AS cdefault, 0 AS domain, "
       "0 AS number, CASE WHEN c.nullable <> 0 THEN 8 ELSE 0 END AS status, c.xtype AS usertype, "
       "c.prec, c.scale, 0 AS iscomputed, 0 AS isoutparam, c.nullable AS isnullable "
       "FROM {s}.__vm_columns c",
       {{"name", Name()}, {"id", Int()}, {"xtype", Tiny()}, {"typestat", Tiny()},
        {"xusertype", Small()}, {"length", Small()}, {"xprec", Tiny()}, {"xscale", Tiny()},
        {"colid", Small()}, {"colorder", Small()}, {"cdefault", Int()}, {"domain", Int()},
        {"number", Small()}, {"status", Tiny()}, {"usertype", Small()}, {"prec", Small()},
        {"scale", Int()}, {"iscomputed", Int()}, {"isoutparam", Int()}, {"isnullable", Int()}}},
      {"systypes", kSysTypesSql,
       {{"name", Name()}, {"xtype", Tiny()}, {"xusertype", Small()}, {"length", Small()},
        {"xprec", Tiny()}, {"xscale", Tiny()}, {"variable", SqlType::Of(TypeId::kBit)},
        {"allownulls", SqlType::Of(TypeId::kBit)}, {"usertype", Small()}, {"uid", Small()},
        {"prec", Small()}, {"scale", Tiny()}}},
      {"sysreferences",
       "SELECT r.constid, r.fkeyid, r.rkeyid, 1 AS rkeyindid, "
       "length(r.fkey_columns) - length(replace(r.fkey_columns, ',', '')) + 1 AS keycnt, "
       "0 AS forkeys, 0 AS refkeys FROM {s}.__vm_references r",
       {{"constid", Int()}, {"fkeyid", Int()}, {"rkeyid", Int()}, {"rkeyindid", Small()},
        {"keycnt", Small()}, {"forkeys", SqlType::Of(TypeId::kVarBinary)},
        {"refkeys", SqlType::Of(TypeId::kVarBinary)}}},
      {"sysusers",
       "SELECT 0 AS uid, 'public' AS name, 0 AS status, 1 AS issqlrole UNION ALL SELECT 1, 'dbo', 2, 0 "
       "UNION ALL SELECT 2, 'guest', 0, 0 UNION ALL SELECT 3, 'INFORMATION_SCHEMA', 0, 0 "
       "UNION ALL SELECT 4, 'sys', 0, 0",
       {{"uid", Small()}, {"name", Name()}, {"status", Small()}, {"issqlrole", Int()}}},
      {"sysservers",
       // The local server's row (srvid 0, named after the host) comes first, as on the server.
       "SELECT 0 AS srvid, v_servername() AS srvname, '' AS srvproduct, 'SQLOLEDB' AS providername, "
       "v_servername() AS datasource, NULL AS location, NULL AS providerstring, NULL AS catalog, "
       "1 AS isremote, 1 AS rpc, 0 AS dataaccess UNION ALL "
       "SELECT srvid, srvname, srvproduct, providername, datasource, NULL AS location, "
       "NULL AS providerstring, NULL AS catalog, 0 AS isremote, 1 AS rpc, 1 AS dataaccess "
       "FROM {s}.__vm_servers",
       {{"srvid", Small()}, {"srvname", Name()}, {"srvproduct", Name()},
        {"providername", Name()}, {"datasource", WithParameters(TypeId::kNVarChar, 4000, std::nullopt)},
        {"location", WithParameters(TypeId::kNVarChar, 4000, std::nullopt)},
        {"providerstring", WithParameters(TypeId::kNVarChar, 4000, std::nullopt)},
        {"catalog", Name()}, {"isremote", SqlType::Of(TypeId::kBit)},
        {"rpc", SqlType::Of(TypeId::kBit)}, {"dataaccess", SqlType::Of(TypeId::kBit)}}},
  };
  return kViews;
}

}  // namespace

const std::vector<CatalogView>& CatalogViews() { return Views(); }

// Names match without regard to case. sysservers is refused outside master, and every other view
// is returned whether or not `in_master` is set.
const CatalogView* FindCatalogView(std::string_view name, bool in_master) {
  for (const CatalogView& view : Views()) {
    if (!EqualsIgnoreCase(view.name, name)) continue;
    bool master_only = view.name == "sysservers";
    // Every database's catalogue tables are also readable through master.
    if (master_only && !in_master) return nullptr;
    return &view;
  }
  return nullptr;
}

std::string CatalogViewSql(const CatalogView& view, std::string_view schema) {
  std::string sql(view.sql);
  std::string quoted = QuoteIdentifier(schema);
  // Each "{s}" is replaced with the quoted schema, and the search resumes after the inserted text,
  // so a schema name that itself contains "{s}" is not rewritten again. For schema temp,
  // "{s}.__vm_objects" becomes "temp".__vm_objects.
  for (std::size_t at = sql.find("{s}"); at != std::string::npos; at = sql.find("{s}", at)) {
    sql.replace(at, 3, quoted);
    at += quoted.size();
  }
  return sql;
}

}  // namespace velmora::tsql
