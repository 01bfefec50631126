// The catalogue tables (sysobjects, syscolumns, systypes, sysreferences, sysusers, sysservers) on a
// PostgreSQL server: views in the engine's schema over its catalogue tables, made from the same
// queries the embedded file reads, with the column types the engine gives them.
#ifndef VELMORA_ADO_POSTGRES_SERVER_CATALOG_H_
#define VELMORA_ADO_POSTGRES_SERVER_CATALOG_H_

#include <string>
#include <vector>

namespace velmora::ado {

// The statements that make the views (and the function v_servername() they read) in the
// engine's schema, in order, for the transaction that makes the engine's tables.
std::vector<std::string> CatalogViewStatements();

}  // namespace velmora::ado

#endif  // VELMORA_ADO_POSTGRES_SERVER_CATALOG_H_
