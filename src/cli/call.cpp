// velmora call PROGID.METHOD [options] [ARG...]: creates the class, calls the method with the
// arguments converted by its parameter kinds, and prints the result, the dictionary arguments
// as they stand afterwards and what became of the call's transaction.
#include <charconv>
#include <cstdlib>
#include <optional>

#include "ado/text_util.h"
#include "cli/argument_conversion.h"
#include "cli/command_line.h"
#include "cli/output_mode.h"
#include "cli/table_writer.h"
#include "cli/value_json.h"
#include "host/dispatch.h"
#include "host/object_context.h"
#include "host/registry.h"
#include "velmora/com_error.h"
#include "velmora/host_dictionary.h"
#include "velmora/registry.h"

namespace velmora::cli {
namespace {

constexpr std::string_view kDsnPlaceholder = "@dsn";

// Sets an environment variable for the length of the call, restoring it afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (value.empty()) return;
    if (const char* old = std::getenv(name)) previous_ = old;
    setenv(name, value.c_str(), 1);
    active_ = true;
  }
  ~ScopedEnvironment() {
    if (!active_) return;
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
  bool active_ = false;
};

// Uses a registry file for the length of the call.
class ScopedRegistryFile {
 public:
  explicit ScopedRegistryFile(const std::string& path) : active_(!path.empty()) {
    if (active_) SetRegistryFile(path);
  }
  ~ScopedRegistryFile() {
    if (active_) SetRegistryFile("");
  }
  ScopedRegistryFile(const ScopedRegistryFile&) = delete;
  ScopedRegistryFile& operator=(const ScopedRegistryFile&) = delete;

 private:
  bool active_;
};

// What the command knows of the member it calls.
struct Target {
  std::string progid;
  std::string member;
  InvokeKind kind = InvokeKind::kMethod;
  std::optional<std::vector<host::ParamInfo>> params;  // nothing: not described, any arguments
};

std::string Signature(const Target& target) {
  std::string text = target.progid + "." + target.member + "(";
  for (size_t i = 0; i < target.params->size(); ++i) {
    const auto& param = (*target.params)[i];
    text += (i ? ", " : "") + std::string(param.optional ? "[" : "") + param.name + ": " +
            std::string(host::ValueKindText(param.kind)) + (param.optional ? "]" : "");
  }
  return text + ")";
}

Target ResolveTarget(const std::string& text) {
  size_t dot = text.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
    throw UsageError("'" + text + "' is not PROGID.METHOD, as in Velmora.DictInfo.GetTableInfoList");
  }
  Target target{text.substr(0, dot), text.substr(dot + 1), InvokeKind::kMethod, std::nullopt};
  std::vector<host::MemberInfo> members = host::Registry::Instance().Describe(target.progid);
  if (members.empty()) return target;
  for (const auto& member : members) {
    if (!ado::EqualsNoCase(member.name, target.member)) continue;
    target.member = member.name;
    target.kind = member.kind == host::MemberKind::kMethod ? InvokeKind::kMethod : InvokeKind::kPropertyGet;
    target.params = member.params;
    return target;
  }
  throw UsageError(target.progid + " has no method " + target.member + "; 'velmora methods " + target.progid +
                   "' lists its methods");
}

class CallCommand : public Subcommand {
 public:
  void Configure(CLI::App& app) override {
    app.add_option("target", target_, "PROGID.METHOD, as Velmora.DictInfo.GetTableInfoList")->required();
    // The arguments are taken as they stand (the parser would split a JSON array at its commas).
    app.allow_extras();
    app.footer(
        "ARG...: the method's arguments in order. @dsn stands for the properties string; a dictionary "
        "argument is a JSON object, a vector a JSON array of objects.");
    app_ = &app;
    app.add_option("--db", db_, "Embedded database file that @dsn connects to");
    app.add_option("--lang", lang_, "Language id that @dsn carries: CHS, CHT or EN")->default_val("EN");
    app.add_option("--user", user_, "Caller's user number that @dsn carries (UserID)");
    app.add_option("--dsn", dsn_, "The whole properties string that @dsn stands for, instead of --db/--lang/--user");
    app.add_option("--trace", trace_, "Append every statement sent to the database to FILE, one JSON line each");
    app.add_option("--registry", registry_, "Registry file that classes are created from (else VELMORA_REGISTRY)");
    mode_.AddOptions(app);
  }

  int Run(const Streams& streams) override {
    args_ = app_->remaining();
    Target target = ResolveTarget(target_);
    std::vector<Variant> values = ConvertArguments(target);
    ScopedRegistryFile registry(registry_);
    ScopedEnvironment trace("VELMORA_TRACE", trace_);
    host::ResetLastCallOutcome();
    try {
      std::shared_ptr<Object> object = CreateObject(target.progid);
      Variant result = host::CallByName(object, target.member, target.kind, values);
      PrintResult(streams, target, result, values);
      return 0;
    } catch (const ComError& error) {
      PrintError(streams, error);
    } catch (const std::exception& error) {
      PrintError(streams, ComError(kErrInternal, "", error.what()));
    }
    return kExitRaised;
  }

 private:
  std::string PropertiesString() const {
    bool built = !db_.empty() || !user_.empty();
    if (!dsn_.empty() && built) throw UsageError("give either --dsn or --db/--lang/--user, not both");
    if (!dsn_.empty()) return dsn_;
    if (db_.empty()) throw UsageError("@dsn needs --db FILE (or --dsn PROPERTIES)");
    std::string dsn = "ConnectString={Provider=Velmora.SQLite;Data Source=" + db_ + "};LANGUAGE=" + lang_;
    if (!user_.empty()) {
      int32_t number = 0;
      auto [end, ec] = std::from_chars(user_.data(), user_.data() + user_.size(), number);
      if (ec != std::errc() || end != user_.data() + user_.size()) {
        throw UsageError("--user must be a whole number, not '" + user_ + "'");
      }
      dsn += ";UserID=" + user_;
    }
    return dsn;
  }

  std::vector<Variant> ConvertArguments(const Target& target) const {
    if (target.params) {
      size_t required = 0;
      for (const auto& param : *target.params) required += param.optional ? 0 : 1;
      if (args_.size() < required || args_.size() > target.params->size()) {
        throw UsageError(Signature(target) + " takes " + std::to_string(required) +
                         (required == target.params->size() ? "" : " to " + std::to_string(target.params->size())) +
                         (target.params->size() == 1 ? " argument" : " arguments") + ", not " +
                         std::to_string(args_.size()));
      }
    }
    std::vector<Variant> values;
    for (size_t i = 0; i < args_.size(); ++i) {
      host::ParamInfo param = target.params ? (*target.params)[i] : host::ParamInfo{"#" + std::to_string(i + 1)};
      if (args_[i] == kDsnPlaceholder) {
        values.emplace_back(PropertiesString());
        continue;
      }
      values.push_back(ConvertArgument(param, args_[i]));
    }
    return values;
  }

  void PrintResult(const Streams& streams, const Target& target, const Variant& result,
                   const std::vector<Variant>& values) const {
    nlohmann::ordered_json dicts = nlohmann::ordered_json::array();
    for (const Variant& value : values) {
      if (value.IsObject() && std::dynamic_pointer_cast<HostDictionary>(value.ToObject())) {
        dicts.push_back(VariantToJson(value));
      }
    }
    std::string transaction(host::OutcomeText(host::LastCallOutcome()));
    nlohmann::ordered_json document = {{"result", nullptr}, {"dicts", dicts}, {"transaction", transaction}};
    // The result, which may be a result set of any size, is written as it is read.
    if (!mode_.Tables(streams)) return WriteJsonLine(streams.out, document, result);
    streams.out << target.progid << "." << target.member << ":\n";
    WriteValue(streams.out, VariantToJson(result));
    for (size_t i = 0; i < dicts.size(); ++i) {
      streams.out << "dictionary argument " << i + 1 << " after the call:\n";
      WriteValue(streams.out, dicts[i]);
    }
    streams.out << "transaction: " << transaction << '\n';
  }

  void PrintError(const Streams& streams, const ComError& error) const {
    std::string transaction(host::OutcomeText(host::LastCallOutcome()));
    if (!mode_.Tables(streams)) {
      OutputMode::WriteJson(streams, {{"error",
                                       {{"number", error.Number()},
                                        {"source", error.Source()},
                                        {"description", error.Description()}}},
                                      {"transaction", transaction}});
      return;
    }
    streams.out << "error " << error.Number() << (error.Source().empty() ? "" : " from " + error.Source()) << ":\n  "
                << error.Description() << "\ntransaction: " << transaction << '\n';
  }

  CLI::App* app_ = nullptr;
  std::string target_;
  std::vector<std::string> args_;
  std::string db_;
  std::string lang_ = "EN";
  std::string user_;
  std::string dsn_;
  std::string trace_;
  std::string registry_;
  OutputMode mode_;
};

VELMORA_CLI_SUBCOMMAND("call", "Call a method of a class: velmora call PROGID.METHOD [ARG...]", CallCommand);

}  // namespace
}  // namespace velmora::cli
