#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <mutex>

#include "cli/option_set.h"

namespace velmora::cli {
namespace {

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<SubcommandEntry>& Entries() {
  static std::vector<SubcommandEntry> entries;
  return entries;
}

int ParseFailure(CLI::App& app, const CLI::ParseError& error, const Streams& streams) {
  if (error.get_exit_code() == 0) {  // --help, --version
    app.exit(error, streams.out, streams.err);
    return 0;
  }
  streams.err << "velmora: " << error.what() << "\nRun 'velmora --help' (or 'velmora SUBCOMMAND --help') for usage.\n";
  return kExitUsage;
}

}  // namespace

// OptionSet lives beside the one parser it hands out, so that the parser's header is compiled
// in this file only.
OptionRef& OptionRef::Required() {
  option_->required();
  return *this;
}

OptionRef& OptionRef::Default(const std::string& value) {
  option_->default_val(value);
  return *this;
}

OptionRef& OptionRef::Excludes(OptionRef other) {
  option_->excludes(other.option_);
  return *this;
}

OptionRef OptionSet::Add(const std::string& name, std::string& value, const std::string& help) {
  return OptionRef(app_->add_option(name, value, help));
}

OptionRef OptionSet::Add(const std::string& name, std::vector<std::string>& values, const std::string& help) {
  return OptionRef(app_->add_option(name, values, help));
}

OptionRef OptionSet::AddFlag(const std::string& name, bool& value, const std::string& help) {
  return OptionRef(app_->add_flag(name, value, help));
}

void OptionSet::Footer(const std::string& text) { app_->footer(text); }

void OptionSet::AllowExtras() { app_->allow_extras(); }

std::vector<std::string> OptionSet::Remaining() const { return app_->remaining(); }

void RegisterSubcommand(SubcommandEntry entry) {
  std::lock_guard lock(RegistryMutex());
  Entries().push_back(std::move(entry));
}

std::vector<SubcommandEntry> Subcommands() {
  std::lock_guard lock(RegistryMutex());
  std::vector<SubcommandEntry> sorted = Entries();
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return sorted;
}

int RunCommandLine(const std::vector<std::string>& args, const Streams& streams) {
  CLI::App app{"Velmora: the HR data dictionary from the command line.", "velmora"};
  app.require_subcommand(1, 1);
  app.set_version_flag("--version", std::string("velmora ") + VELMORA_VERSION, "Print the version and exit");
  std::vector<std::pair<CLI::App*, std::unique_ptr<Subcommand>>> commands;
  for (const SubcommandEntry& entry : Subcommands()) {
    auto command = entry.make();
    CLI::App* sub = app.add_subcommand(entry.name, entry.description);
    OptionSet options(*sub);
    command->Configure(options);
    commands.emplace_back(sub, std::move(command));
  }
  std::string names;
  bool known = false;
  for (const auto& [sub, command] : commands) {
    names += (names.empty() ? "" : ", ") + sub->get_name();
    known = known || (!args.empty() && args[0] == sub->get_name());
  }
  if (!args.empty() && !args[0].empty() && args[0][0] != '-' && !known) {
    streams.err << "velmora: there is no subcommand '" << args[0] << "'; the subcommands are " << names
                << ".\nRun 'velmora --help' for usage.\n";
    return kExitUsage;
  }
  std::vector<const char*> argv{"velmora"};
  for (const auto& arg : args) argv.push_back(arg.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& error) {
    return ParseFailure(app, error, streams);
  }
  for (auto& [sub, command] : commands) {
    if (!sub->parsed()) continue;
    try {
      return command->Run(streams);
    } catch (const UsageError& error) {
      streams.err << "velmora " << sub->get_name() << ": " << error.what() << "\nRun 'velmora " << sub->get_name()
                  << " --help' for usage.\n";
      return kExitUsage;
    } catch (const std::exception& error) {
      streams.err << "velmora " << sub->get_name() << ": " << error.what() << "\n";
      return 1;
    }
  }
  return kExitUsage;
}

}  // namespace velmora::cli
