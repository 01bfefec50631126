/*
 * Turns JSON values into aligned text for a terminal. WriteValue picks a writer by shape. An
 * object with exactly the members "columns" and "rows" goes to WriteResultSet, and any other
 * object goes to WriteObject. An array is written item by item under numbered headings, recursing
 * into WriteValue, and a scalar is printed through CellText. Both table writers flatten cells to
 * strings with CellText and pass them to WriteTable, which sizes columns by DisplayWidth rather
 * than by byte count.
 */
#include "cli/table_writer.h"

#include <algorithm>

#include "cli/display_width.h"

namespace velmora::cli {
namespace {

// Exactly two members are required, so an object that has "columns" and "rows" among other keys
// prints as an ordinary object.
bool IsResultSet(const nlohmann::ordered_json& value) {
  return value.is_object() && value.size() == 2 && value.contains("columns") && value.contains("rows");
}

bool IsNested(const nlohmann::ordered_json& value) { return value.is_object() || value.is_array(); }

// Padding counts display width, not bytes; text already at or past `width` gets no padding.
void WritePadded(std::ostream& out, const std::string& text, size_t width) {
  out << text;
  for (size_t used = DisplayWidth(text); used < width; ++used) out << ' ';
}

void WriteResultSet(std::ostream& out, const nlohmann::ordered_json& value, const std::string& indent) {
  std::vector<std::string> header;
  for (const auto& column : value["columns"]) header.push_back(CellText(column));
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : value["rows"]) {
    std::vector<std::string> cells;
    for (const auto& cell : row) cells.push_back(CellText(cell));
    rows.push_back(std::move(cells));
  }
  WriteTable(out, header, rows, indent);
  // Only a count of exactly one is singular: 1 gives "(1 row)", while 0 gives "(0 rows)" and 2
  // gives "(2 rows)".
  out << indent << "(" << rows.size() << (rows.size() == 1 ? " row)\n" : " rows)\n");
}

void WriteObject(std::ostream& out, const nlohmann::ordered_json& value, const std::string& indent) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& [key, item] : value.items()) {
    // A nested value cannot sit in a cell, so it gets a placeholder here and is written in full
    // after the table, under its key.
    rows.push_back({key, IsNested(item) ? (IsResultSet(item) ? "(result set below)" : "(below)") : CellText(item)});
  }
  WriteTable(out, {"Key", "Value"}, rows, indent);
  for (const auto& [key, item] : value.items()) {
    if (!IsNested(item)) continue;
    out << indent << key << ":\n";
    // Each nested value is indented two spaces deeper than the table that names it.
    WriteValue(out, item, indent + "  ");
  }
}

}  // namespace

std::string CellText(const nlohmann::ordered_json& value) {
  if (value.is_null()) return "NULL";
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    // Line breaks and tabs become spaces so that one value cannot split a row or shift the columns
    // after it.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
  }
  // Numbers, Booleans and any other value are written as compact JSON, with invalid UTF-8 replaced
  // instead of raising an error.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void WriteTable(std::ostream& out, const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows, const std::string& indent) {
  // The header sets the column count: cells beyond it in a row are ignored, and missing cells
  // print as empty.
  std::vector<size_t> widths(header.size(), 0);
  for (size_t i = 0; i < header.size(); ++i) widths[i] = DisplayWidth(header[i]);
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size() && i < widths.size(); ++i) widths[i] = std::max(widths[i], DisplayWidth(row[i]));
  }
  auto write_row = [&](const std::vector<std::string>& cells) {
    out << indent;
    for (size_t i = 0; i < widths.size(); ++i) {
      const std::string& cell = i < cells.size() ? cells[i] : std::string();
      // The last column is never padded, so lines carry no trailing blanks.
      if (i + 1 == widths.size()) {
        out << cell;
      } else {
        WritePadded(out, cell, widths[i]);
        out << "  ";
      }
    }
    out << '\n';
  };
  write_row(header);
  std::vector<std::string> rule;
  // Each dash run is as wide as its column; for example, widths 2 and 5 give "--  -----".
  for (size_t width : widths) rule.emplace_back(width, '-');
  write_row(rule);
  for (const auto& row : rows) write_row(row);
}

void WriteValue(std::ostream& out, const nlohmann::ordered_json& value, const std::string& indent) {
  if (IsResultSet(value)) return WriteResultSet(out, value, indent);
  if (value.is_object()) return WriteObject(out, value, indent);
  if (value.is_array()) {
    size_t index = 1;
    for (const auto& item : value) {
      // Items are numbered from 1, matching how HostVector items are counted elsewhere.
      out << indent << "[" << index++ << "]\n";
      WriteValue(out, item, indent + "  ");
    }
    // An empty array still prints a line, so the output never stays blank.
    if (value.empty()) out << indent << "(empty)\n";
    return;
  }
  out << indent << CellText(value) << '\n';
}

}  // namespace velmora::cli
