// velmora register [--registry FILE]: writes the five Velmora classes into a registry file.
#include "cli/command_line.h"
#include "cli/registry_file_option.h"
#include "velmora/com_error.h"
#include "velmora/registry.h"

namespace velmora::cli {
namespace {

class RegisterCommand : public Subcommand {
 public:
  void Configure(OptionSet& options) override { file_.AddOption(options); }
  int Run(const Streams& streams) override {
    std::string path = file_.Path();
    try {
      RegisterServer(path);
    } catch (const ComError& error) {
      streams.err << "velmora register: " << error.Description() << '\n';
      return kExitRaised;
    }
    streams.out << "registered " << VelmoraProgIds().size() << " classes in " << path << '\n';
    return 0;
  }

 private:
  RegistryFileOption file_;
};

VELMORA_CLI_SUBCOMMAND("register", "Write the Velmora classes into a registry file", RegisterCommand);

}  // namespace
}  // namespace velmora::cli
