// velmora call PROGID.METHOD [options] [ARG...]: creates the class, calls the method with the
// arguments converted by its parameter kinds, and prints the result, the dictionary arguments
// as they stand afterwards and what became of the call's transaction. Every setting is checked
// before anything runs: a usage error (exit 2) leaves the database and the files untouched.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>

#include "ado/trace.h"
#include "cli/argument_conversion.h"
#include "cli/call_target.h"
#include "cli/command_line.h"
#include "cli/dry_run_capture.h"
#include "cli/key_check.h"
#include "cli/output_mode.h"
#include "cli/table_writer.h"
#include "cli/value_json.h"
#include "host/dispatch.h"
#include "host/method_guide.h"
#include "host/object_context.h"
#include "host/registry.h"
#include "host/registry_file.h"
#include "host/text_case.h"
#include "velmora/com_error.h"
#include "velmora/host_dictionary.h"
#include "velmora/registry.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLanguages[] = {"CHS", "CHT", "EN"};
constexpr std::string_view kDryRun = "dry run";

// UsageError unless statements can be appended to `path`: an existing file that may be written,
// or a new one in a folder that exists and may be written. `what` names the setting.
void CheckAppendable(const std::string& path, const std::string& what) {
  std::error_code error;
  if (fs::is_directory(path, error)) throw UsageError(what + " \"" + path + "\" is a folder, not a file");
  if (fs::exists(path, error)) {
    if (access(path.c_str(), W_OK) != 0) {
      throw UsageError(what + " \"" + path + "\" cannot be written: " + std::strerror(errno));
    }
    return;
  }
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, error)) {
    throw UsageError(what + " \"" + path + "\" cannot be created: there is no folder \"" + folder.string() + "\"");
  }
  if (access(folder.c_str(), W_OK) != 0) {
    throw UsageError(what + " \"" + path + "\" cannot be created in \"" + folder.string() + "\": " +
                     std::strerror(errno));
  }
}

// UsageError unless `path` names a registry file that exists and holds a JSON object.
void CheckRegistryFile(const std::string& path, const std::string& what) {
  std::error_code error;
  if (!fs::exists(path, error)) {
    throw UsageError(what + " \"" + path + "\" does not exist ('velmora register --registry " + path +
                     "' creates one)");
  }
  try {
    host::ReadRegistryFile(path);
  } catch (const ComError& problem) {
    throw UsageError(what + ": " + problem.Description());
  }
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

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

class CallCommand : public Subcommand {
 public:
  void Configure(OptionSet& options) override {
    options.Add("target", target_, "PROGID.METHOD, as Velmora.DictInfo.GetTableInfoList").Required();
    // The arguments are taken as they stand (the parser would split a JSON array at its commas).
    options.AllowExtras();
    options.Footer(
        "ARG...: the method's arguments in order. @dsn stands for the properties string; a dictionary argument is a "
        "JSON object, a vector a JSON array of objects. A dictionary may hold only the keys the method reads "
        "('velmora methods PROGID.METHOD' lists them).\n\n"
        "Examples:\n"
        "  velmora call Velmora.DictInfo.GetTableInfoList @dsn --db hr.db '{\"Key\": \"ViewTable\"}'\n"
        "  velmora call Velmora.DictUpdate.CreateNewTable @dsn --db hr.db --user 1 --dry-run \\\n"
        "    '{\"TableName\": \"培训记录\", \"Key\": \"Personnel Information Tables\"}'");
    options_ = options;
    options.Add("--db", db_, "Embedded database file that @dsn connects to (made by 'velmora init')");
    options.Add("--lang", lang_, "Language id that @dsn carries: CHS, CHT or EN").Default("EN");
    options.Add("--user", user_, "Caller's user number that @dsn carries (UserID); maintenance calls need it");
    options.Add("--dsn", dsn_, "The whole properties string that @dsn stands for, instead of --db/--lang/--user");
    options.Add("--trace", trace_,
                "Append every statement sent to the database to FILE, one JSON line each (else VELMORA_TRACE)");
    options.Add("--registry", registry_, "Registry file that classes are created from (else VELMORA_REGISTRY)");
    options.AddFlag("--dry-run", dry_run_,
                    "Run the call, then roll all of it back; call no bridge. The output adds \"statements\" (every "
                    "statement sent) and \"bridge_calls\" (what the bridges would have been asked)");
    options.AddFlag("--lenient", lenient_, "Pass dictionary keys that the method never reads instead of refusing them");
    mode_.AddOptions(options);
  }

  int Run(const Streams& streams) override {
    args_ = options_->Remaining();
    CallTarget target = ResolveCallTarget(target_);
    CheckSettings(streams, target);
    std::vector<Variant> values = ConvertArguments(target);
    ScopedRegistryFile registry(registry_);
    std::string trace = trace_.empty() ? EnvironmentValue(ado::kTraceVariable) : trace_;
    std::optional<DryRunCapture> dry_run;
    if (dry_run_) dry_run.emplace(trace);
    ScopedEnvironment trace_file(ado::kTraceVariable, dry_run ? dry_run->TracePath() : trace_);
    host::ResetLastCallOutcome();
    nlohmann::ordered_json document;
    Variant result;  // written into the document's "result" as it is read
    bool failed = true;
    try {
      std::shared_ptr<Object> object = CreateObject(target.progid);
      result = host::CallByName(object, target.member, target.kind, values);
      document = CallResultDocument(values);
      failed = false;
    } catch (const ComError& error) {
      document = CallErrorDocument(error);
    } catch (const std::exception& error) {
      document = CallErrorDocument(ComError(kErrInternal, "", error.what()));
    }
    if (dry_run) {
      // Everything is read before the rollback.
      if (!failed) document["result"] = VariantToJson(result);
      result = Variant();
      dry_run->Finish(document);
      document["transaction"] = std::string(kDryRun);
    }
    Print(streams, target, document, result);
    return failed ? kExitRaised : 0;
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

  bool UsesDsn() const {
    return std::find(args_.begin(), args_.end(), kDsnPlaceholder) != args_.end();
  }

  // Every setting the call depends on, checked before anything runs.
  void CheckSettings(const Streams& streams, const CallTarget& target) const {
    if (!registry_.empty()) {
      CheckRegistryFile(registry_, "--registry");
    } else if (std::string variable = EnvironmentValue("VELMORA_REGISTRY"); !variable.empty()) {
      CheckRegistryFile(variable, "VELMORA_REGISTRY");
    }
    if (!trace_.empty()) {
      CheckAppendable(trace_, "--trace");
    } else if (std::string variable = EnvironmentValue(ado::kTraceVariable); !variable.empty()) {
      CheckAppendable(variable, ado::kTraceVariable);
    }
    if (UsesDsn()) PropertiesString();  // the --dsn, --db and --user mistakes first
    std::error_code error;
    if (!db_.empty() && !fs::exists(db_, error)) {
      throw UsageError("there is no database file \"" + db_ + "\"; 'velmora init " + db_ + "' creates one");
    }
    if (!UsesDsn() || !dsn_.empty()) return;
    bool known = std::any_of(std::begin(kLanguages), std::end(kLanguages),
                             [&](std::string_view id) { return host::EqualsNoCase(id, lang_); });
    if (!known) {
      streams.err << "velmora call: warning: --lang " << lang_
                  << " is not CHS, CHT or EN; names and messages come in simplified Chinese\n";
    }
    if (target.guide && target.guide->needs_user && user_.empty()) {
      throw UsageError(target.Name() + " needs the caller's user (maintenance stamps the rows it changes with it): "
                       "give --user N, the caller's host user number");
    }
  }

  std::vector<Variant> ConvertArguments(const CallTarget& target) const {
    CheckArgumentCount(target, args_.size());
    std::vector<Variant> values;
    for (size_t i = 0; i < args_.size(); ++i) {
      host::ParamInfo param = target.params ? (*target.params)[i] : host::ParamInfo{"#" + std::to_string(i + 1)};
      if (args_[i] == kDsnPlaceholder) {
        values.emplace_back(PropertiesString());
        continue;
      }
      values.push_back(ConvertArgument(param, args_[i]));
      bool guided = target.guide && host::EqualsNoCase(target.guide->param, param.name);
      if (guided && !lenient_) CheckKeys(target.Name(), *target.guide, values.back());
    }
    return values;
  }

  // Prints `document`; its "result" comes from `result` unless that is Empty (an error, or a dry
  // run whose result was read before the rollback).
  void Print(const Streams& streams, const CallTarget& target, const nlohmann::ordered_json& document,
             const Variant& result) const {
    bool streamed = !result.IsEmpty();
    if (!mode_.Tables(streams)) {
      if (streamed) return WriteJsonLine(streams.out, document, result);
      return OutputMode::WriteJson(streams, document);
    }
    if (document.contains("error")) {
      const auto& error = document["error"];
      std::string source = error["source"];
      streams.out << "error " << error["number"].get<int64_t>() << (source.empty() ? "" : " from " + source)
                  << ":\n  " << error["description"].get<std::string>() << '\n';
    } else {
      streams.out << target.Name() << ":\n";
      WriteValue(streams.out, streamed ? VariantToJson(result) : document["result"]);
      for (size_t i = 0; i < document["dicts"].size(); ++i) {
        streams.out << "dictionary argument " << i + 1 << " after the call:\n";
        WriteValue(streams.out, document["dicts"][i]);
      }
    }
    if (document.contains("statements")) {
      streams.out << "statements sent (" << document["statements"].size() << "):\n";
      for (const auto& line : document["statements"]) streams.out << "  " << line.dump() << '\n';
      streams.out << "bridge calls (" << document["bridge_calls"].size() << "):\n";
      for (const auto& call : document["bridge_calls"]) streams.out << "  " << call.dump() << '\n';
    }
    streams.out << "transaction: " << document["transaction"].get<std::string>() << '\n';
  }

  std::optional<OptionSet> options_;
  std::string target_;
  std::vector<std::string> args_;
  std::string db_;
  std::string lang_ = "EN";
  std::string user_;
  std::string dsn_;
  std::string trace_;
  std::string registry_;
  bool dry_run_ = false;
  bool lenient_ = false;
  OutputMode mode_;
};

VELMORA_CLI_SUBCOMMAND("call", "Call a method of a class: velmora call PROGID.METHOD [ARG...]", CallCommand);

}  // namespace
}  // namespace velmora::cli
