// Writes PostgreSQL text from a bound syntax tree, with the server's meaning: the same bound
// trees the SQLite printer takes, printed for a PostgreSQL 15 database whose tables declare
// each column as ColumnType gives it (text under the text collation, as the engine's SQLite
// tables declare it, so that a bare text column sorts and compares under it). What cannot be
// printed with the server's meaning is refused with an engine error that says so.
//
// What the database must hold besides the tables: the schema kEngineSchema with the
// collation that CreateCollationStatement makes, and one view per catalogue table
// ("sysobjects", "syscolumns", ... in lower case) in that schema.
#ifndef VELMORA_TSQL_POSTGRES_PRINTER_H_
#define VELMORA_TSQL_POSTGRES_PRINTER_H_

#include <string>
#include <string_view>

#include "tsql/parser/ast/statement.h"
#include "tsql/target.h"

namespace velmora::tsql::postgres {

// The schema of the engine's own objects: the text collation and the catalogue views.
inline constexpr std::string_view kEngineSchema = "velmora";
// The case-insensitive, accent-sensitive collation that orders digits, Latin, then Han by
// pinyin, as "schema"."name".
inline constexpr std::string_view kTextCollation = "\"velmora\".\"ci\"";

// "CREATE COLLATION ..." for kTextCollation (the schema must exist).
std::string CreateCollationStatement();

// The PostgreSQL type a column or value of `type` is held in: bit as smallint, money as
// numeric(19,4), datetime as timestamp(3), uniqueidentifier as uuid...
std::string StorageType(const SqlType& type);
// A column's declaration: its storage type, text under kTextCollation.
std::string ColumnType(const SqlType& type);

std::string PrintQuery(const QueryExpr& query);
std::string PrintInsert(const InsertStatement& insert);
std::string PrintUpdate(const UpdateStatement& update);
std::string PrintDelete(const DeleteStatement& del);
std::string PrintExpression(const Expr& expr);
// "SELECT CASE WHEN <condition> THEN 1 ELSE 0 END", for IF.
std::string PrintCondition(const Expr& condition);

// The functions above as a session's printer (every query runs as one statement).
const Printer& PostgresPrinter();

}  // namespace velmora::tsql::postgres

#endif  // VELMORA_TSQL_POSTGRES_PRINTER_H_
