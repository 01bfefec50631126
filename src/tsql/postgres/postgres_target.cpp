/*
 * Returns one printer, built on first call and shared afterwards, whose entries send queries,
 * inserts, updates, deletes, conditions and expressions to the PostgreSQL printing functions.
 */
#include "tsql/postgres/postgres_target.h"

#include "tsql/postgres/printer.h"

namespace velmora::tsql {

const Printer& PostgresPrinter() {
  static const Printer kPrinter{postgres::PrintQuery,     postgres::PrintInsert,     postgres::PrintUpdate,
                                postgres::PrintDelete,    postgres::PrintCondition,  postgres::PrintExpression};
  return kPrinter;
}

}  // namespace velmora::tsql
