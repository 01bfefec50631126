// The PostgreSQL dialect as a session's printer. The storage of a server target runs over ODBC
// and is made by the data access layer, which hands both to Session::Open.
#ifndef VELMORA_TSQL_POSTGRES_POSTGRES_TARGET_H_
#define VELMORA_TSQL_POSTGRES_POSTGRES_TARGET_H_

#include "tsql/target.h"

namespace velmora::tsql {

const Printer& PostgresPrinter();

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_POSTGRES_POSTGRES_TARGET_H_
