// What a subcommand declares on its own part of the command line: positionals, options, flags
// and a footer for its help. Only command_line.cpp sees the parser behind it, so that the
// subcommands compile without it.
#ifndef VELMORA_CLI_OPTION_SET_H_
#define VELMORA_CLI_OPTION_SET_H_

#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace velmora::cli {

// One declared option or positional, for the rules that apply to it.
class OptionRef {
 public:
  // The command line must give it.
  OptionRef& Required();
  // The value when the command line does not give it, also shown in the help.
  OptionRef& Default(const std::string& value);
  // Refused together with `other`, in either order.
  OptionRef& Excludes(OptionRef other);

 private:
  friend class OptionSet;
  explicit OptionRef(CLI::Option* option) : option_(option) {}
  CLI::Option* option_;
};

// A handle on one subcommand's parser; it stays valid while the command line runs.
class OptionSet {
 public:
  explicit OptionSet(CLI::App& app) : app_(&app) {}

  // An option ("--db", "-c,--command"), or a positional when `name` has no leading dash. A
  // vector takes every value given.
  OptionRef Add(const std::string& name, std::string& value, const std::string& help);
  OptionRef Add(const std::string& name, std::vector<std::string>& values, const std::string& help);
  OptionRef AddFlag(const std::string& name, bool& value, const std::string& help);
  // Text printed after the options in the subcommand's help.
  void Footer(const std::string& text);
  // Keeps arguments that nothing was declared for, for Remaining(), instead of refusing them.
  void AllowExtras();
  // After the parse: the arguments that nothing was declared for, in order.
  std::vector<std::string> Remaining() const;

 private:
  CLI::App* app_;
};

}  // namespace velmora::cli

#endif  // VELMORA_CLI_OPTION_SET_H_
