// velmora check (--db FILE | --dsn PROPS): the drift between the dictionary and the physical
// schema, both ways. Reads only. Exit 0 when they agree, 1 when anything is found.
#include "ado/connection.h"
#include "cli/command_line.h"
#include "cli/database_option.h"
#include "cli/output_mode.h"
#include "cli/table_writer.h"
#include "schema/schema_drift.h"
#include "velmora/com_error.h"

namespace velmora::cli {
namespace {

using nlohmann::ordered_json;

constexpr int kExitDrift = 1;

class CheckCommand : public Subcommand {
 public:
  void Configure(OptionSet& options) override {
    database_.AddOptions(options);
    mode_.AddOptions(options);
    options.Footer(
        "Reports every field whose column is missing, column that no field describes, dictionary row without its "
        "table or view, type or length that differs, reference or view reference to a field or table that is gone, "
        "membership of a missing table or field, and one-to-many marker column out of place.\n"
        "JSON: {\"findings\": [{\"kind\", \"table\", \"field\", \"detail\"}, ...], \"count\": N}. "
        "Exit status 0 when the dictionary and the schema agree, 1 when anything is found, 3 when the database "
        "cannot be read.");
  }

  int Run(const Streams& streams) override {
    schema::DictionaryModel model;
    schema::PhysicalSchema physical;
    try {
      std::shared_ptr<ado::Connection> connection = database_.Open();
      model = schema::LoadDictionaryModel(*connection);
      physical = schema::LoadPhysicalSchema(*connection);
      connection->Close();
    } catch (const ComError& error) {
      // Not drift: the database could not be read (exit status 3, as for a raised error).
      streams.err << "velmora check: cannot read the dictionary: " << error.Description() << '\n';
      return kExitRaised;
    }
    std::vector<schema::DriftFinding> findings = schema::FindDrift(model, physical);
    if (mode_.Tables(streams)) {
      PrintTable(streams, findings, model);
    } else {
      ordered_json list = ordered_json::array();
      for (const auto& finding : findings) {
        list.push_back({{"kind", finding.kind}, {"table", finding.table}, {"field", finding.field},
                        {"detail", finding.detail}});
      }
      OutputMode::WriteJson(streams, {{"findings", std::move(list)}, {"count", findings.size()}});
    }
    return findings.empty() ? 0 : kExitDrift;
  }

 private:
  static void PrintTable(const Streams& streams, const std::vector<schema::DriftFinding>& findings,
                         const schema::DictionaryModel& model) {
    if (findings.empty()) {
      streams.out << "The dictionary and the schema agree: " << model.tables.size() << " tables, "
                  << model.fields.size() << " fields checked.\n";
      return;
    }
    std::vector<std::vector<std::string>> rows;
    for (const auto& finding : findings) rows.push_back({finding.kind, finding.table, finding.field, finding.detail});
    WriteTable(streams.out, {"Kind", "Table", "Field", "What differs"}, rows);
    streams.out << "  (" << findings.size() << (findings.size() == 1 ? " finding)\n" : " findings)\n");
  }

  DatabaseOption database_;
  OutputMode mode_;
};

VELMORA_CLI_SUBCOMMAND("check",
                       "Report drift between the dictionary and the physical schema: velmora check (--db FILE | --dsn "
                       "PROPS)",
                       CheckCommand);

}  // namespace
}  // namespace velmora::cli
