#include "host/bridge_journal.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "host/number_text.h"
#include "velmora/com_error.h"

namespace velmora::host {
namespace {

bool IsSecretKey(std::string_view key) {
  size_t first = key.find_first_not_of(" \t");
  size_t last = key.find_last_not_of(" \t");
  if (first == std::string_view::npos) return false;
  std::string_view bare = key.substr(first, last - first + 1);
  return EqualsIgnoreCase(bare, "Password") || EqualsIgnoreCase(bare, "Pwd");
}

}  // namespace

std::string MaskPasswordValues(std::string_view text) {
  std::string out;
  size_t key_start = 0;  // where the key of the pair being read begins in `text`
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == ';' || c == '{' || c == '}') {
      out += c;
      key_start = ++i;
    } else if (c == '=' && IsSecretKey(text.substr(key_start, i - key_start))) {
      out += "=***";
      ++i;
      while (i < text.size() && text[i] != ';' && text[i] != '}') ++i;
      key_start = i;
    } else {
      out += c;
      if (c == '=') key_start = text.size();  // the rest up to the next ";" is a value
      ++i;
    }
  }
  return out;
}

BridgeJournal::BridgeJournal(const ClassSettings& settings, std::string source)
    : source_(std::move(source)), journal_(settings.Text("journal")), failing_(settings.List("fail")) {}

void BridgeJournal::Record(std::string_view op, const std::vector<Variant>& args) const {
  if (!journal_.empty()) Append(op, args);
  for (const std::string& name : failing_) {
    if (EqualsIgnoreCase(name, op)) {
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
      line["args"].push_back(MaskPasswordValues(shown));
    }
  }
  std::ofstream out(journal_, std::ios::app);
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out) throw ComError(kErrPathFileAccess, source_, "The bridge cannot write its journal \"" + journal_ + "\".");
}

}  // namespace velmora::host
