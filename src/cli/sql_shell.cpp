#include "cli/sql_shell.h"

#include <sstream>

#include "ado/engine/engine_values.h"
#include "cli/json_result_sink.h"
#include "cli/output_mode.h"
#include "cli/record_writers.h"
#include "cli/table_writer.h"
#include "cli/value_json.h"
#include "host/text_case.h"
#include "schema/dictionary_model.h"

namespace velmora::cli {
namespace {

using nlohmann::ordered_json;

constexpr const char* kHelp =
    "T-SQL batches end with a line that holds only GO; the batch then runs.\n"
    "  \\d          the tables, with their names in the dictionary\n"
    "  \\d TABLE    a table's columns with their types, and the dictionary's description of it\n"
    "  \\q          quit (also Ctrl-D)\n"
    "  \\?          this help\n"
    "  .tables, .schema TABLE, .quit and .help do the same as \\d, \\d TABLE, \\q and \\?.\n";

std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool IsGoLine(std::string_view line) {
  return host::EqualsNoCase(Trim(line), "go");
}

bool IsCommandLine(std::string_view line) {
  std::string_view text = Trim(line);
  if (text.empty()) return false;
  if (text.front() == '\\') return true;
  for (std::string_view dot : {".tables", ".schema", ".quit", ".help"}) {
    if (text.substr(0, dot.size()) == dot && (text.size() == dot.size() || text[dot.size()] == ' ')) return true;
  }
  return false;
}

// A result set as `velmora call` prints one: {"columns": [...], "rows": [[...], ...]}.
ordered_json ResultSetJson(tsql::ResultSet&& set) {
  ado::ResultSet values = ado::ResultSetOf(std::move(set));
  ordered_json columns = ordered_json::array();
  for (const auto& column : values.columns) columns.push_back(column.name);
  ordered_json rows = ordered_json::array();
  for (std::size_t row = 0; row < values.rows.RowCount(); ++row) {
    ordered_json cells = ordered_json::array();
    for (std::size_t column = 0; column < values.columns.size(); ++column) {
      cells.push_back(VariantToJson(values.rows.Value(row, column)));
    }
    rows.push_back(std::move(cells));
  }
  return {{"columns", std::move(columns)}, {"rows", std::move(rows)}};
}

// The line and column (from 1, columns in characters) of byte `offset` of `text`.
std::pair<int, int> LineAndColumn(const std::string& text, size_t offset) {
  int line = 1;
  int column = 1;
  for (size_t at = 0; at < offset && at < text.size(); ++at) {
    if (text[at] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
      ++column;
    }
  }
  return {line, column};
}

// `text` as a T-SQL string literal.
std::string Literal(std::string_view text) {
  std::string literal = "N'";
  for (char c : text) {
    literal += c;
    if (c == '\'') literal += '\'';
  }
  return literal + "'";
}

}  // namespace

bool SqlShell::Run(LineSource& source) {
  std::string batch;
  int line_number = 0;
  int first_line = 1;
  bool blank = true;
  while (!quit_) {
    int in_batch = line_number - first_line + 2;
    std::optional<std::string> line = source.Next(std::to_string(blank ? 1 : in_batch) + "> ");
    if (!line) break;
    ++line_number;
    if (blank && IsCommandLine(*line)) {
      if (!RunCommand(std::string(Trim(*line)), line_number) && !options_.keep_going && !source.Interactive()) {
        return false;
      }
      first_line = line_number + 1;
      continue;
    }
    if (IsGoLine(*line)) {
      bool ok = blank || RunBatch(batch, first_line);
      batch.clear();
      blank = true;
      first_line = line_number + 1;
      if (!ok && !options_.keep_going && !source.Interactive()) return false;
      continue;
    }
    if (blank && Trim(*line).empty() && source.Interactive()) {
      first_line = line_number + 1;  // blank lines before a batch are no part of it at a prompt
      continue;
    }
    batch += *line;
    batch += '\n';
    blank = blank && Trim(*line).empty();
  }
  if (!blank && !source.Interactive() && !quit_ && !RunBatch(batch, first_line) && !options_.keep_going) return false;
  return !quit_;
}

bool SqlShell::RunBatch(const std::string& batch, int first_line) {
  JsonResultSink json(streams_.out);
  try {
    tsql::BatchResult result;
    if (options_.format == SqlFormat::kJson) {
      result = session_.Execute(batch, json);  // every row printed as it is read
    } else {
      result = session_.Execute(batch);
      for (tsql::ResultSet& set : result.sets) PrintSet(ResultSetJson(std::move(set)));
    }
    if (result.rows_affected >= 0) PrintRowsAffected(result.rows_affected);
    return true;
  } catch (const tsql::Error& error) {
    json.CloseOpenSet();
    failed_ = true;
    PrintError(error, batch, first_line);
    return false;
  }
}

bool SqlShell::RunCommand(const std::string& line, int line_number) {
  std::istringstream words(line);
  std::string command;
  std::string argument;
  words >> command >> argument;
  try {
    if (command == "\\q" || command == ".quit") {
      quit_ = true;
    } else if (command == "\\?" || command == ".help") {
      PrintNotice(kHelp);
    } else if ((command == "\\d" || command == ".tables" || command == ".schema") && argument.empty()) {
      DescribeTables();
    } else if (command == "\\d" || command == ".schema") {
      DescribeTable(argument);
    } else {
      failed_ = true;
      streams_.err << "line " << line_number << ": there is no command " << command << "; \\? lists them\n";
      return false;
    }
  } catch (const tsql::Error& error) {
    PrintError(error, "", line_number);
    failed_ = true;
    return false;
  }
  return true;
}

void SqlShell::DescribeTables() {
  tsql::BatchResult result = session_.Execute(
      "SELECT o.name AS [table], t.Name AS [dictionary name], t.Name_EN AS [English name], "
      "(SELECT count(*) FROM syscolumns c WHERE c.id = o.id) AS [columns] "
      "FROM sysobjects o LEFT JOIN HRMS_Tables t ON t.sys_table_name = o.name "
      "WHERE o.xtype = 'U' ORDER BY o.name");
  PrintSet(ResultSetJson(std::move(result.sets.at(0))));
}

void SqlShell::DescribeTable(const std::string& name) {
  std::string table = Literal(name);
  tsql::BatchResult columns = session_.Execute(
      "SELECT c.name AS name, t.name AS type_name, c.length AS length, c.xprec AS xprec, c.xscale AS xscale, "
      "c.isnullable AS nullable, f.Name AS field, f.Name_EN AS field_en, f.DataType AS data_type, "
      "f.DataLength AS data_length, f.FWeiSu AS data_scale "
      "FROM syscolumns c INNER JOIN sysobjects o ON o.id = c.id INNER JOIN systypes t ON t.xusertype = c.xusertype "
      "LEFT JOIN HRMS_Tables d ON d.sys_table_name = o.name "
      "LEFT JOIN HRMS_Fields f ON f.TableID = d.ID AND f.sys_field_name_ = c.name "
      "WHERE o.name = " + table + " AND o.xtype IN ('U', 'V') ORDER BY c.colid");
  ordered_json raw = ResultSetJson(std::move(columns.sets.at(0)));
  if (raw["rows"].empty()) {
    failed_ = true;
    streams_.err << "there is no table named " << name << "; \\d lists the tables\n";
    return;
  }
  ordered_json rows = ordered_json::array();
  for (const auto& row : raw["rows"]) {
    auto number = [](const ordered_json& value) { return value.is_number() ? value.get<int32_t>() : 0; };
    schema::PhysicalColumn column{row[0].get<std::string>(), row[1].get<std::string>(), number(row[2]),
                                  number(row[3]), number(row[4])};
    ordered_json dictionary_type = nullptr;
    if (row[8].is_string()) {
      schema::DictField field;
      field.data_type = row[8].get<std::string>();
      field.length = number(row[9]);
      field.scale = number(row[10]);
      dictionary_type = schema::TypeText(field);
    }
    rows.push_back({column.name, schema::TypeText(column), number(row[5]) != 0, row[6], row[7], dictionary_type});
  }
  PrintSet({{"columns", {"column", "type", "nullable", "field", "English name", "dictionary type"}}, {"rows", rows}});
  tsql::BatchResult description = session_.Execute(
      "SELECT t.ID, t.Name, t.Name_EN, t.Name_CHT, t.Description, t.IsView, t.TableType, "
      "(SELECT count(*) FROM HRMS_Fields f WHERE f.TableID = t.ID) AS Fields "
      "FROM HRMS_Tables t WHERE t.sys_table_name = " + table + "\n"
      "SELECT c.Name AS category, c.Name_EN AS [English name] FROM HRMS_TableCategoryMembers m "
      "INNER JOIN HRMS_TableCategories c ON c.ID = m.CategoryID INNER JOIN HRMS_Tables t ON t.ID = m.TableID "
      "WHERE t.sys_table_name = " + table + " ORDER BY c.ShowOrder");
  if (description.sets.at(0).rows.empty()) {
    PrintNotice("The dictionary does not describe " + name + ".\n");
    return;
  }
  for (tsql::ResultSet& set : description.sets) PrintSet(ResultSetJson(std::move(set)));
}

void SqlShell::PrintSet(const ordered_json& set) {
  switch (options_.format) {
    case SqlFormat::kJson: OutputMode::WriteJson(streams_, set); break;
    case SqlFormat::kTable: WriteValue(streams_.out, set); break;
    case SqlFormat::kCsv:
      if (sets_printed_ > 0) streams_.out << "\r\n";
      WriteCsv(streams_.out, set);
      break;
    case SqlFormat::kVertical: WriteVertical(streams_.out, set); break;
  }
  ++sets_printed_;
}

void SqlShell::PrintRowsAffected(std::int64_t rows) {
  if (options_.format == SqlFormat::kJson) return OutputMode::WriteJson(streams_, {{"rows_affected", rows}});
  std::ostream& out = options_.format == SqlFormat::kCsv ? streams_.err : streams_.out;
  out << "(" << rows << (rows == 1 ? " row affected)\n" : " rows affected)\n");
}

void SqlShell::PrintError(const tsql::Error& error, const std::string& batch, int first_line) {
  bool placed = error.Position() != tsql::Error::kNoPosition && !batch.empty();
  auto [line, column] = placed ? LineAndColumn(batch, error.Position()) : std::pair<int, int>{0, 0};
  if (options_.format == SqlFormat::kJson) {
    ordered_json body = {{"number", error.Number()},
                         {"source", options_.source},
                         {"description", error.what()}};
    if (placed) {
      body["line"] = line;
      body["column"] = column;
    }
    body["batch_line"] = first_line;
    OutputMode::WriteJson(streams_, {{"error", body}});
    return;
  }
  streams_.err << "error " << error.Number();
  if (placed) streams_.err << " at line " << line << ", column " << column;
  if (first_line > 1) streams_.err << (placed ? " of the batch" : " in the batch") << " that starts on line " << first_line;
  streams_.err << ":\n  " << error.what() << '\n';
}

void SqlShell::PrintNotice(const std::string& text) {
  (options_.format == SqlFormat::kJson || options_.format == SqlFormat::kCsv ? streams_.err : streams_.out) << text;
}

}  // namespace velmora::cli
