#include "cli/output_mode.h"

namespace velmora::cli {

void OutputMode::AddOptions(CLI::App& app) {
  CLI::Option* json = app.add_flag("--json", json_, "Print one JSON object, even on a terminal");
  CLI::Option* table = app.add_flag("--table", table_, "Print readable tables, even when not on a terminal");
  json->excludes(table);
}

void OutputMode::WriteJson(const Streams& streams, const nlohmann::ordered_json& document) {
  streams.out << document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace velmora::cli
