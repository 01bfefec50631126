#include "cli/output_mode.h"

namespace velmora::cli {

void OutputMode::AddOptions(OptionSet& options) {
  OptionRef json = options.AddFlag("--json", json_, "Print one JSON object, even on a terminal");
  OptionRef table = options.AddFlag("--table", table_, "Print readable tables, even when not on a terminal");
  json.Excludes(table);
}

void OutputMode::WriteJson(const Streams& streams, const nlohmann::ordered_json& document) {
  streams.out << document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace velmora::cli
