// velmora unregister [--registry FILE]: removes the five Velmora classes from a registry file.
#include "cli/command_line.h"
#include "cli/registry_file_option.h"
#include "velmora/com_error.h"
#include "velmora/registry.h"

namespace velmora::cli {
namespace {

class UnregisterCommand : public Subcommand {
 public:
  // The command's only option is the registry file, whose resolved path Run reads from
  // RegistryFileOption.
  void Configure(OptionSet& options) override { file_.AddOption(options); }
  int Run(const Streams& streams) override {
    std::string path = file_.Path();
    try {
      UnregisterServer(path);
    } catch (const ComError& error) {
      streams.err << "velmora unregister: " << error.Description() << '\n';
      return kExitRaised;
    }
    streams.out << "removed the Velmora classes from " << path << '\n';
    return 0;
  }

 private:
  RegistryFileOption file_;
};

VELMORA_CLI_SUBCOMMAND("unregister", "Remove the Velmora classes from a registry file", UnregisterCommand);

}  // namespace
}  // namespace velmora::cli
