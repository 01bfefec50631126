// velmora sql FILE [SCRIPT]: runs T-SQL batches (separated by GO lines) from SCRIPT or standard
// input on an embedded database file, printing every result set as it comes; the first error
// stops the script.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "ado/sqlite/engine_values.h"
#include "ado/sqlite/sqlite_provider.h"
#include "cli/command_line.h"
#include "cli/json_result_sink.h"
#include "cli/output_mode.h"
#include "cli/table_writer.h"
#include "cli/value_json.h"
#include "tsql/engine.h"
#include "tsql/script.h"

namespace velmora::cli {
namespace {

using nlohmann::ordered_json;

std::string ReadAll(std::istream& in) { return std::string(std::istreambuf_iterator<char>(in), {}); }

// A result set as `velmora call` prints one: {"columns": [...], "rows": [[...], ...]}.
ordered_json ResultSetJson(tsql::ResultSet&& set) {
  ado::ResultSet values = ado::ResultSetOf(std::move(set));
  ordered_json columns = ordered_json::array();
  for (const auto& column : values.columns) columns.push_back(column.name);
  ordered_json rows = ordered_json::array();
  for (const auto& row : values.rows) {
    ordered_json cells = ordered_json::array();
    for (const Variant& value : row) cells.push_back(VariantToJson(value));
    rows.push_back(std::move(cells));
  }
  return {{"columns", std::move(columns)}, {"rows", std::move(rows)}};
}

class SqlCommand : public Subcommand {
 public:
  void Configure(CLI::App& app) override {
    app.add_option("file", path_, "Embedded database file")->required();
    app.add_option("script", script_, "File of T-SQL batches separated by GO lines (else standard input)");
    mode_.AddOptions(app);
  }

  int Run(const Streams& streams) override {
    if (!std::filesystem::exists(path_)) {
      throw UsageError("there is no database file \"" + path_ + "\"; 'velmora init " + path_ + "' creates one");
    }
    std::string text = ReadScript();
    JsonResultSink json(streams.out);
    try {
      tsql::Session session = tsql::Session::Open(path_);
      for (const std::string& batch : tsql::SplitScript(text)) {
        if (!mode_.Tables(streams)) {
          session.Execute(batch, json);  // every row printed as it is read
          continue;
        }
        for (tsql::ResultSet& set : session.Execute(batch).sets) Print(streams, ResultSetJson(std::move(set)));
      }
    } catch (const tsql::Error& error) {
      json.CloseOpenSet();
      PrintError(streams, error);
      return kExitRaised;
    }
    return 0;
  }

 private:
  std::string ReadScript() const {
    if (script_.empty()) return ReadAll(std::cin);
    std::ifstream in(script_, std::ios::binary);
    if (!in) throw UsageError("cannot read the script file \"" + script_ + "\"");
    return ReadAll(in);
  }

  void Print(const Streams& streams, const ordered_json& set) const {
    if (mode_.Tables(streams)) {
      WriteValue(streams.out, set);
    } else {
      OutputMode::WriteJson(streams, set);
    }
  }

  void PrintError(const Streams& streams, const tsql::Error& error) const {
    if (mode_.Tables(streams)) {
      streams.out << "error " << error.Number() << ":\n  " << error.what() << '\n';
      return;
    }
    OutputMode::WriteJson(streams, {{"error",
                                     {{"number", error.Number()},
                                      {"source", std::string(ado::kSqliteProviderName)},
                                      {"description", error.what()}}}});
  }

  std::string path_;
  std::string script_;
  OutputMode mode_;
};

VELMORA_CLI_SUBCOMMAND("sql", "Run T-SQL batches on an embedded database: velmora sql FILE [SCRIPT]", SqlCommand);

}  // namespace
}  // namespace velmora::cli
