// Reading and writing the JSON registry file.
#ifndef VELMORA_HOST_REGISTRY_FILE_H_
#define VELMORA_HOST_REGISTRY_FILE_H_

#include <nlohmann/json.hpp>
#include <string>

namespace velmora::host {

// The file's object; an empty object when the file does not exist. ComError 75 when it cannot
// be read or is not a JSON object.
nlohmann::json ReadRegistryFile(const std::string& path);
// Replaces the file's content (through a temporary file and a rename). ComError 75 on failure.
void WriteRegistryFile(const std::string& path, const nlohmann::json& registry);

}  // namespace velmora::host

#endif  // VELMORA_HOST_REGISTRY_FILE_H_
