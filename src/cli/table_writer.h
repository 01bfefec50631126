// Readable output for a terminal: result sets and dictionaries as aligned tables, columns
// measured by display width so that Chinese text lines up.
#ifndef VELMORA_CLI_TABLE_WRITER_H_
#define VELMORA_CLI_TABLE_WRITER_H_

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace velmora::cli {

// Rows under a header, each column as wide as its widest cell, separated by two blanks, the
// header underlined with dashes. Every line starts with `indent`.
void WriteTable(std::ostream& out, const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows, const std::string& indent = "  ");

// A JSON value as the command prints results: a result set ({"columns", "rows"}) as a table
// with its row count, an object as a table of keys and values (result sets inside it follow
// under their key), an array item by item, a scalar as text.
void WriteValue(std::ostream& out, const nlohmann::ordered_json& value, const std::string& indent = "  ");

// A scalar as a table cell: texts as they stand, null as NULL, numbers and Booleans as JSON.
std::string CellText(const nlohmann::ordered_json& value);

}  // namespace velmora::cli

#endif  // VELMORA_CLI_TABLE_WRITER_H_
