#include "host/bridge_journal.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "host/connection_string.h"
#include "host/text_case.h"
#include "velmora/com_error.h"

namespace velmora::host {
BridgeJournal::BridgeJournal(const ClassSettings& settings, std::string source)
    : source_(std::move(source)), journal_(settings.Text("journal")), failing_(settings.List("fail")) {}

void BridgeJournal::Record(std::string_view op, const std::vector<Variant>& args) const {
  if (!journal_.empty()) Append(op, args);
  for (const std::string& name : failing_) {
    if (EqualsNoCase(name, op)) {
      throw ComError(kErrInvalidProcedureCall, source_,
                     "The bridge could not carry out \"" + std::string(op) + "\": it is set to fail this operation.");
    }
  }
}

void BridgeJournal::Append(std::string_view op, const std::vector<Variant>& args) const {
  nlohmann::ordered_json line{{"op", op}, {"args", nlohmann::ordered_json::array()}};
  for (const Variant& value : args) {
    if (value.Type() == VarType::kInteger || value.Type() == VarType::kLong) {
      line["args"].push_back(value.ToLong());
    } else {
      std::string shown = value.IsEmpty() || value.IsNull() || value.IsObject() ? std::string() : value.ToString();
      line["args"].push_back(MaskPasswords(shown));
    }
  }
  std::ofstream out(journal_, std::ios::app);
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out) throw ComError(kErrPathFileAccess, source_, "The bridge cannot write its journal \"" + journal_ + "\".");
}

}  // namespace velmora::host
