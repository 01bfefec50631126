// The classes and their methods as JSON, as `velmora methods --json` prints them and as
// `velmora serve` answers GET /v1/methods.
#ifndef VELMORA_CLI_METHODS_JSON_H_
#define VELMORA_CLI_METHODS_JSON_H_

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/registry.h"

namespace velmora::cli {

// {"classes": [{"progid": ..., "members": [{"name", "kind", "params", "result"}...]}...]}
nlohmann::ordered_json ClassesJson(const host::Registry& registry, const std::vector<std::string>& progids);

// The same for the five public classes, in the order `velmora methods` lists them.
nlohmann::ordered_json PublicClassesJson();

}  // namespace velmora::cli

#endif  // VELMORA_CLI_METHODS_JSON_H_
