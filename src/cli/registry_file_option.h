// The registry file that register and unregister write: --registry FILE, else VELMORA_REGISTRY.
#ifndef VELMORA_CLI_REGISTRY_FILE_OPTION_H_
#define VELMORA_CLI_REGISTRY_FILE_OPTION_H_

#include <string>

#include "cli/option_set.h"

namespace velmora::cli {

class RegistryFileOption {
 public:
  void AddOption(OptionSet& options);
  // The file to write; UsageError when neither the option nor the variable names one.
  std::string Path() const;

 private:
  std::string path_;
};

}  // namespace velmora::cli

#endif  // VELMORA_CLI_REGISTRY_FILE_OPTION_H_
