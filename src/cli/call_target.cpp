#include "cli/call_target.h"

#include "cli/subcommand.h"
#include "cli/value_json.h"
#include "host/object_context.h"
#include "host/registry.h"
#include "host/text_case.h"
#include "velmora/host_dictionary.h"

namespace velmora::cli {

std::string CallTarget::Signature() const {
  std::string text = progid + "." + member + "(";
  for (size_t i = 0; params && i < params->size(); ++i) {
    const auto& param = (*params)[i];
    text += (i ? ", " : "") + std::string(param.optional ? "[" : "") + param.name + ": " +
            std::string(host::ValueKindText(param.kind)) + (param.optional ? "]" : "");
  }
  return text + ")";
}

CallTarget ResolveCallTarget(const std::string& text) {
  size_t dot = text.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
    throw UsageError("'" + text + "' is not PROGID.METHOD, as in Velmora.DictInfo.GetTableInfoList");
  }
  return ResolveCallTarget(text.substr(0, dot), text.substr(dot + 1));
}

CallTarget ResolveCallTarget(const std::string& progid, const std::string& member) {
  CallTarget target{progid, member, InvokeKind::kMethod, std::nullopt};
  std::vector<host::MemberInfo> members = host::Registry::Instance().Describe(target.progid);
  if (members.empty()) return target;
  for (const auto& described : members) {
    if (!host::EqualsNoCase(described.name, target.member)) continue;
    target.member = described.name;
    target.kind = described.kind == host::MemberKind::kMethod ? InvokeKind::kMethod : InvokeKind::kPropertyGet;
    target.params = described.params;
    target.guide = host::FindMethodGuide(target.progid, target.member);
    return target;
  }
  throw UsageError(target.progid + " has no method " + target.member + "; 'velmora methods " + target.progid +
                   "' lists its methods");
}

void CheckArgumentCount(const CallTarget& target, size_t count) {
  if (!target.params) return;
  size_t required = 0;
  for (const auto& param : *target.params) required += param.optional ? 0 : 1;
  if (count < required || count > target.params->size()) {
    throw UsageError(target.Signature() + " takes " + std::to_string(required) +
                     (required == target.params->size() ? "" : " to " + std::to_string(target.params->size())) +
                     (target.params->size() == 1 ? " argument" : " arguments") + ", not " + std::to_string(count));
  }
}

nlohmann::ordered_json CallResultDocument(const std::vector<Variant>& values) {
  nlohmann::ordered_json dicts = nlohmann::ordered_json::array();
  for (const Variant& value : values) {
    if (value.IsObject() && std::dynamic_pointer_cast<HostDictionary>(value.ToObject())) {
      dicts.push_back(VariantToJson(value));
    }
  }
  // The result, which may be a result set of any size, is written as it is read.
  return {{"result", nullptr},
          {"dicts", dicts},
          {"transaction", std::string(host::OutcomeText(host::LastCallOutcome()))}};
}

nlohmann::ordered_json CallErrorDocument(const ComError& error) {
  return {{"error", {{"number", error.Number()}, {"source", error.Source()}, {"description", error.Description()}}},
          {"transaction", std::string(host::OutcomeText(host::LastCallOutcome()))}};
}

}  // namespace velmora::cli
