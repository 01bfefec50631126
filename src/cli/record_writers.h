// Result sets ({"columns": [...], "rows": [[...], ...]}) as CSV and as one block per record,
// for the SQL shell's --csv and --vertical.
#ifndef VELMORA_CLI_RECORD_WRITERS_H_
#define VELMORA_CLI_RECORD_WRITERS_H_

#include <nlohmann/json.hpp>
#include <ostream>

namespace velmora::cli {

// A header line of the column names, then one line per row; a value holding a comma, a double
// quote or a line end is quoted, its quotes doubled; NULL is an empty value. Lines end in CRLF
// as RFC 4180 has them.
void WriteCsv(std::ostream& out, const nlohmann::ordered_json& set);

// Each row as a block headed "-[ RECORD n ]": one line per column, "name | value", names
// aligned; for rows too wide to read across.
void WriteVertical(std::ostream& out, const nlohmann::ordered_json& set);

}  // namespace velmora::cli

#endif  // VELMORA_CLI_RECORD_WRITERS_H_
