#include "cli/registry_file_option.h"

#include "cli/subcommand.h"
#include "velmora/registry.h"

namespace velmora::cli {

void RegistryFileOption::AddOption(OptionSet& options) {
  options.Add("--registry", path_, "Registry file to write (else the one VELMORA_REGISTRY names)");
}

std::string RegistryFileOption::Path() const {
  if (!path_.empty()) return path_;
  std::string path = RegistryFile();
  if (path.empty()) throw UsageError("no registry file: give --registry FILE or set VELMORA_REGISTRY");
  return path;
}

}  // namespace velmora::cli
