#include "cli/record_writers.h"

#include <algorithm>
#include <string>

#include "cli/display_width.h"
#include "cli/table_writer.h"

namespace velmora::cli {
namespace {

std::string CsvValue(const nlohmann::ordered_json& value) {
  if (value.is_null()) return "";
  std::string text = value.is_string() ? value.get<std::string>() : CellText(value);
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + '"';
}

void WriteCsvLine(std::ostream& out, const nlohmann::ordered_json& values) {
  bool first = true;
  for (const auto& value : values) {
    out << (first ? "" : ",") << CsvValue(value);
    first = false;
  }
  out << "\r\n";
}

}  // namespace

void WriteCsv(std::ostream& out, const nlohmann::ordered_json& set) {
  WriteCsvLine(out, set["columns"]);
  for (const auto& row : set["rows"]) WriteCsvLine(out, row);
}

void WriteVertical(std::ostream& out, const nlohmann::ordered_json& set) {
  const auto& columns = set["columns"];
  size_t width = 0;
  for (const auto& column : columns) width = std::max(width, DisplayWidth(CellText(column)));
  size_t number = 0;
  for (const auto& row : set["rows"]) {
    out << "-[ RECORD " << ++number << " ]" << std::string(width > 8 ? width - 8 : 1, '-') << '\n';
    for (size_t i = 0; i < columns.size() && i < row.size(); ++i) {
      std::string name = CellText(columns[i]);
      out << name << std::string(width - DisplayWidth(name), ' ') << " | " << CellText(row[i]) << '\n';
    }
  }
  if (number == 0) out << "(0 rows)\n";
}

}  // namespace velmora::cli
