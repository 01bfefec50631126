// PostgreSQL's errors told as the T-SQL server tells them: its error number and its message
// shape, so that callers comparing numbers (2627, 547, 1205...) or showing messages see the same
// thing whichever database answered. PostgreSQL names an error by its SQLSTATE; the names of
// tables and columns come from the message, its DETAIL line, or the catalogue.
#ifndef VELMORA_ADO_POSTGRES_SERVER_ERRORS_H_
#define VELMORA_ADO_POSTGRES_SERVER_ERRORS_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::ado {

// A failed statement as the server reported it.
struct PostgresDiagnostic {
  std::string sqlstate;  // "23505"
  std::string message;   // the primary message, without its "ERROR: " prefix
  std::string detail;    // the DETAIL line, empty when none
};

// Reads the ODBC driver's diagnostic text ("ERROR: primary\nDETAIL: detail;\nError while
// executing the query") into its parts.
PostgresDiagnostic ParseDriverDiagnostic(std::string_view sqlstate, std::string_view text);

// What the catalogue says about a constraint or unique index named in an error message.
struct ConstraintFacts {
  enum class Kind { kPrimaryKey, kUnique, kUniqueIndex, kForeignKey, kCheck };
  Kind kind = Kind::kUnique;
  std::string table;              // the table the constraint or index is on
  std::string column;             // its column, when it has exactly one (first column for a foreign key)
  std::string referenced_table;   // foreign key only
  std::string referenced_column;  // foreign key only: the first referenced column
  // For an index the engine made: the name of the key or index it stands for (its comment); for a
  // foreign key or CHECK constraint, the name it was given (the server's is built from its id).
  std::string given_name;
};

// Answers for the constraint or index `name` on `table` (empty: on whichever table has it), or
// nothing when the catalogue cannot be read.
using ConstraintLookup = std::function<std::optional<ConstraintFacts>(std::string_view name, std::string_view table)>;

// The query ConstraintLookup runs: one row (kind letter 'p', 'u', 'i', 'f' or 'c', table,
// column, referenced table, referenced column, given name) or none.
std::string ConstraintFactsSql(std::string_view name, std::string_view table);
// Reads the kind letter of that query's row.
std::optional<ConstraintFacts::Kind> ConstraintKindFromLetter(std::string_view letter);

struct ServerError {
  int32_t number = 0;
  std::string message;
};

// The T-SQL server's error for `diagnostic`, raised by `statement` (its first word tells
// INSERT, UPDATE or DELETE apart where the server's message does not) in database `database`.
// `lookup` may be empty; without the catalogue the messages leave out what only it knows.
// An SQLSTATE without a counterpart keeps the server's message under number 50000.
ServerError MapPostgresError(const PostgresDiagnostic& diagnostic, std::string_view statement,
                             std::string_view database, const ConstraintLookup& lookup);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_POSTGRES_SERVER_ERRORS_H_
