// velmora methods [PROGID[.METHOD]] [--all]: the classes with their methods, parameter names and
// kinds; for one method also the keys it reads from each dictionary argument, the shape of its
// result and an example. The host stand-ins are listed only with --all (or when named).
#include <algorithm>

#include "cli/methods_json.h"
#include "cli/output_mode.h"
#include "cli/table_writer.h"
#include "host/member_info.h"
#include "host/method_guide.h"
#include "host/registry.h"
#include "host/text_case.h"
#include "velmora/registry.h"

namespace velmora::cli {
namespace {

using nlohmann::ordered_json;

std::string ParamsText(const std::vector<host::ParamInfo>& params) {
  std::string text;
  for (size_t i = 0; i < params.size(); ++i) {
    const auto& param = params[i];
    text += (i ? ", " : "") + std::string(param.optional ? "[" : "") + param.name + ": " +
            std::string(host::ValueKindText(param.kind)) + (param.optional ? "]" : "");
  }
  return text;
}

std::string MemberLine(const host::MemberInfo& member) {
  std::string line = member.name;
  if (member.kind == host::MemberKind::kMethod) {
    line += "(" + ParamsText(member.params) + ")";
  } else {
    line += member.writable ? " (property)" : " (read-only property)";
  }
  return line + " -> " + std::string(host::ValueKindText(member.result));
}

ordered_json MemberJson(const host::MemberInfo& member) {
  ordered_json params = ordered_json::array();
  for (const auto& param : member.params) {
    params.push_back({{"name", param.name}, {"type", host::ValueKindText(param.kind)}, {"optional", param.optional}});
  }
  ordered_json out = {{"name", member.name},
                      {"kind", member.kind == host::MemberKind::kMethod ? "method" : "property"},
                      {"params", params},
                      {"result", host::ValueKindText(member.result)}};
  if (member.kind == host::MemberKind::kProperty) out["writable"] = member.writable;
  return out;
}

// The command line that runs `guide`'s example.
std::string ExampleCommand(const std::string& progid, const host::MethodGuide& guide) {
  bool dsn = guide.example.find("@dsn") != std::string::npos;
  return "velmora call " + progid + "." + guide.method + (dsn ? " --db hr.db --lang EN" : "") +
         (guide.needs_user ? " --user 1" : "") + (guide.example.empty() ? "" : " " + guide.example);
}

ordered_json GuideJson(const std::string& progid, const host::MethodGuide& guide) {
  ordered_json keys = ordered_json::array();
  for (const auto& key : guide.keys) {
    keys.push_back({{"name", key.name}, {"meaning", key.meaning}, {"type", key.type}, {"required", key.required}});
  }
  ordered_json out = ordered_json::object();
  if (!guide.param.empty()) out["keys"] = {{"param", guide.param}, {"keys", keys}};
  out["result"] = {{"description", guide.result}, {"shape", guide.shape}};
  out["needs_user"] = guide.needs_user;
  out["example"] = ExampleCommand(progid, guide);
  return out;
}

void WriteGuide(std::ostream& out, const std::string& progid, const host::MethodGuide& guide) {
  if (guide.needs_user) out << "  It needs the caller's user: give --user N.\n";
  if (!guide.param.empty()) {
    out << "  Keys it reads from " << guide.param << " (\"{n}\" stands for 1, 2, ...):\n";
    std::vector<std::vector<std::string>> rows;
    for (const auto& key : guide.keys) rows.push_back({key.name, key.type, key.required ? "yes" : "", key.meaning});
    WriteTable(out, {"key", "type", "required", "meaning"}, rows, "    ");
  }
  out << "  Result: " << guide.result << '\n';
  if (!guide.shape.empty()) {
    std::string shape;
    for (const auto& name : guide.shape) shape += (shape.empty() ? "" : ", ") + name;
    out << "    " << shape << '\n';
  }
  out << "  Example:\n    " << ExampleCommand(progid, guide) << '\n';
}

bool IsPublicClass(const std::string& progid) {
  const auto& publics = VelmoraProgIds();
  return std::any_of(publics.begin(), publics.end(), [&](const std::string& p) { return host::EqualsNoCase(p, progid); });
}

class MethodsCommand : public Subcommand {
 public:
  void Configure(OptionSet& options) override {
    options.Add("target", target_,
                "A class (Velmora.DictUpdate) or one method (Velmora.DictUpdate.CreateNewTable); letter case "
                "ignored");
    options.AddFlag("--all", all_, "Also list the host stand-ins (the loader, the security service, the bridges)");
    options.Footer(
        "For one method it also shows the keys each dictionary argument is read for, the result's columns or keys, "
        "and a command that runs it on a demonstration database (velmora init hr.db --demo).");
    mode_.AddOptions(options);
  }

  int Run(const Streams& streams) override {
    const host::Registry& registry = host::Registry::Instance();
    std::vector<std::string> progids;
    for (const std::string& progid : registry.BuiltInProgIds()) {
      if (target_.empty() ? (all_ || IsPublicClass(progid)) : host::EqualsNoCase(progid, target_)) {
        progids.push_back(progid);
      }
    }
    if (progids.empty() && !target_.empty()) return RunOneMethod(streams, registry);
    if (!mode_.Tables(streams)) return WriteJsonList(streams, registry, progids);
    for (const std::string& progid : progids) {
      streams.out << progid << '\n';
      for (const auto& member : registry.Describe(progid)) streams.out << "  " << MemberLine(member) << '\n';
    }
    if (target_.empty() && !all_) streams.out << "(the host stand-ins are listed with --all)\n";
    return 0;
  }

 private:
  int RunOneMethod(const Streams& streams, const host::Registry& registry) const {
    size_t dot = target_.rfind('.');
    std::string progid = dot == std::string::npos ? target_ : target_.substr(0, dot);
    std::vector<host::MemberInfo> members = dot == std::string::npos ? std::vector<host::MemberInfo>()
                                                                     : registry.Describe(progid);
    if (members.empty()) {
      throw UsageError("no built-in class is called " + progid + "; 'velmora methods' lists them");
    }
    std::string method = target_.substr(dot + 1);
    auto member = std::find_if(members.begin(), members.end(),
                               [&](const host::MemberInfo& m) { return host::EqualsNoCase(m.name, method); });
    if (member == members.end()) {
      throw UsageError(progid + " has no method " + method + "; 'velmora methods " + progid + "' lists its methods");
    }
    const host::MethodGuide* guide = host::FindMethodGuide(progid, member->name);
    std::string canonical = CanonicalProgId(registry, progid);
    if (!mode_.Tables(streams)) {
      ordered_json out = MemberJson(*member);
      out = {{"progid", canonical}, {"member", out}};
      if (guide) out.update(GuideJson(canonical, *guide));
      OutputMode::WriteJson(streams, out);
      return 0;
    }
    streams.out << canonical << "." << MemberLine(*member) << '\n';
    if (guide) WriteGuide(streams.out, canonical, *guide);
    return 0;
  }

  static std::string CanonicalProgId(const host::Registry& registry, const std::string& progid) {
    for (const std::string& known : registry.BuiltInProgIds()) {
      if (host::EqualsNoCase(known, progid)) return known;
    }
    return progid;
  }

  static int WriteJsonList(const Streams& streams, const host::Registry& registry, const std::vector<std::string>& progids) {
    OutputMode::WriteJson(streams, ClassesJson(registry, progids));
    return 0;
  }

  std::string target_;
  bool all_ = false;
  OutputMode mode_;
};

}  // namespace

nlohmann::ordered_json PublicClassesJson() {
  const host::Registry& registry = host::Registry::Instance();
  std::vector<std::string> progids;
  for (const std::string& progid : registry.BuiltInProgIds()) {
    if (IsPublicClass(progid)) progids.push_back(progid);
  }
  return ClassesJson(registry, progids);
}

nlohmann::ordered_json ClassesJson(const host::Registry& registry, const std::vector<std::string>& progids) {
  ordered_json classes = ordered_json::array();
  for (const std::string& progid : progids) {
    ordered_json members = ordered_json::array();
    for (const auto& member : registry.Describe(progid)) members.push_back(MemberJson(member));
    classes.push_back({{"progid", progid}, {"members", members}});
  }
  return {{"classes", classes}};
}

namespace {

VELMORA_CLI_SUBCOMMAND("methods",
                       "List the classes and their methods; for PROGID.METHOD the keys it reads, its result and an "
                       "example",
                       MethodsCommand);

}  // namespace
}  // namespace velmora::cli
