// velmora methods [PROGID]: the built-in classes with their methods, parameter names and kinds.
#include "ado/text_util.h"
#include "cli/output_mode.h"
#include "host/member_info.h"
#include "host/registry.h"

namespace velmora::cli {
namespace {

nlohmann::ordered_json MemberJson(const host::MemberInfo& member) {
  nlohmann::ordered_json params = nlohmann::ordered_json::array();
  for (const auto& param : member.params) {
    params.push_back({{"name", param.name}, {"type", host::ValueKindText(param.kind)}, {"optional", param.optional}});
  }
  nlohmann::ordered_json out = {{"name", member.name},
                        {"kind", member.kind == host::MemberKind::kMethod ? "method" : "property"},
                        {"params", params},
                        {"result", host::ValueKindText(member.result)}};
  if (member.kind == host::MemberKind::kProperty) out["writable"] = member.writable;
  return out;
}

std::string MemberLine(const host::MemberInfo& member) {
  std::string line = member.name;
  if (member.kind == host::MemberKind::kMethod) {
    line += "(";
    for (size_t i = 0; i < member.params.size(); ++i) {
      const auto& param = member.params[i];
      line += (i ? ", " : "") + std::string(param.optional ? "[" : "") + param.name + ": " +
              std::string(host::ValueKindText(param.kind)) + (param.optional ? "]" : "");
    }
    line += ")";
  } else {
    line += member.writable ? " (property)" : " (read-only property)";
  }
  return line + " -> " + std::string(host::ValueKindText(member.result));
}

class MethodsCommand : public Subcommand {
 public:
  void Configure(CLI::App& app) override {
    app.add_option("progid", progid_, "Only this class (letter case ignored)");
    mode_.AddOptions(app);
  }

  int Run(const Streams& streams) override {
    const host::Registry& registry = host::Registry::Instance();
    std::vector<std::string> progids;
    for (const std::string& progid : registry.BuiltInProgIds()) {
      if (progid_.empty() || ado::EqualsNoCase(progid, progid_)) progids.push_back(progid);
    }
    if (progids.empty()) throw UsageError("no built-in class is called " + progid_ + "; 'velmora methods' lists them");
    if (!mode_.Tables(streams)) return WriteJsonList(streams, registry, progids);
    for (const std::string& progid : progids) {
      streams.out << progid << '\n';
      for (const auto& member : registry.Describe(progid)) streams.out << "  " << MemberLine(member) << '\n';
    }
    return 0;
  }

 private:
  static int WriteJsonList(const Streams& streams, const host::Registry& registry, const std::vector<std::string>& progids) {
    nlohmann::ordered_json classes = nlohmann::ordered_json::array();
    for (const std::string& progid : progids) {
      nlohmann::ordered_json members = nlohmann::ordered_json::array();
      for (const auto& member : registry.Describe(progid)) members.push_back(MemberJson(member));
      classes.push_back({{"progid", progid}, {"members", members}});
    }
    OutputMode::WriteJson(streams, {{"classes", classes}});
    return 0;
  }

  std::string progid_;
  OutputMode mode_;
};

VELMORA_CLI_SUBCOMMAND("methods", "List the classes, their methods, parameter names and kinds", MethodsCommand);

}  // namespace
}  // namespace velmora::cli
