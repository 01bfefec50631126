/*
 * Loads and saves the registry as a single JSON object. ReadRegistryFile treats a missing file as
 * an empty registry and turns open, parse and shape failures into a ComError with
 * kErrPathFileAccess. WriteRegistryFile writes the whole object to a sibling ".tmp" file and then
 * renames it over the target.
 */
#include "host/registry_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "velmora/com_error.h"

namespace velmora::host {

namespace {

constexpr const char* kSource = "Velmora.Registry";

[[noreturn]] void RaiseFileError(const std::string& path, const std::string& problem) {
  throw ComError(kErrPathFileAccess, kSource, "The registry file '" + path + "' " + problem);
}

}  // namespace

nlohmann::json ReadRegistryFile(const std::string& path) {
  std::error_code ignored;
  // If the existence check itself fails, the error is ignored and the file is treated as absent.
  if (!std::filesystem::exists(path, ignored)) return nlohmann::json::object();
  std::ifstream in(path, std::ios::binary);
  if (!in) RaiseFileError(path, "cannot be opened: " + std::string(std::strerror(errno)) + ".");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json registry;
  try {
    registry = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    RaiseFileError(path, "is not valid JSON (" + std::string(e.what()) + ").");
  }
  // Valid JSON of another shape, such as an array, is rejected here.
  if (!registry.is_object()) RaiseFileError(path, "must hold one JSON object that maps ProgIDs to entries.");
  return registry;
}

void WriteRegistryFile(const std::string& path, const nlohmann::json& registry) {
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) RaiseFileError(path, "cannot be written: " + std::string(std::strerror(errno)) + ".");
    out << registry.dump(2) << '\n';
    if (!out.flush()) RaiseFileError(path, "cannot be written: the disk refused the data.");
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    // errno is saved first because std::remove may overwrite it.
    std::string reason = std::strerror(errno);
    std::remove(temporary.c_str());
    RaiseFileError(path, "cannot be replaced: " + reason + ".");
  }
}

}  // namespace velmora::host
