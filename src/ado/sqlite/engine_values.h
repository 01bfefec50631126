// How the engine's typed results read through the data-access layer: a column's server type as
// a field type, and a server value as the Variant a field returns (identifiers as braced
// upper-case text, bit as Boolean, datetime as Date, decimal and money exact).
#ifndef VELMORA_ADO_SQLITE_ENGINE_VALUES_H_
#define VELMORA_ADO_SQLITE_ENGINE_VALUES_H_

#include "ado/session.h"
#include "tsql/engine.h"

namespace velmora::ado {

DataType DataTypeOf(tsql::TypeId type);
// `value` as a field reads it; its text is moved, not copied.
Variant VariantOf(tsql::Value&& value, DataType type);
// A whole result set of the engine as the layer holds it; the engine's rows are consumed.
ResultSet ResultSetOf(tsql::ResultSet&& set);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_SQLITE_ENGINE_VALUES_H_
