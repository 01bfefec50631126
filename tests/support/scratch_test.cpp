/*
 * Each test gets a fresh folder holding registry.json and trace.jsonl. SetUp installs an empty
 * registry and points the trace variable at that file, and TearDown switches off both before
 * deleting the folder. Journal and Trace read JSON-lines files back as pipe-joined strings that
 * tests can compare.
 */
#include "support/scratch_test.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ado/trace.h"
#include "velmora/registry.h"

namespace velmora::testing {
namespace {

constexpr const char* kRegistryFile = "registry.json";
constexpr const char* kTraceFile = "trace.jsonl";

// Each line of the JSON-lines file `path`, parsed.
std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  // A missing file yields no lines, while a malformed line makes parse throw.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

}  // namespace

void ScratchTest::SetUp() {
  folder_ = std::make_unique<ScratchFolder>("test");
  Registry(nlohmann::json::object());
  setenv(ado::kTraceVariable, Path(kTraceFile).c_str(), 1);
}

void ScratchTest::TearDown() {
  // The trace variable and the registry file are unset before the folder goes, so nothing is left
  // naming a deleted file.
  unsetenv(ado::kTraceVariable);
  SetRegistryFile("");
  folder_.reset();
}

void ScratchTest::Registry(const nlohmann::json& entries) const {
  std::ofstream(Path(kRegistryFile)) << entries.dump();
  SetRegistryFile(Path(kRegistryFile).string());
}

std::vector<std::string> ScratchTest::Journal(const std::string& name) const {
  std::vector<std::string> lines;
  for (const nlohmann::json& json : ReadJsonLines(Path(name))) {
    std::string text = json.at("op").get<std::string>();
    // Strings are joined bare and other values as JSON, so op "put" with args ["a", 2] becomes
    // "put|a|2".
    for (const auto& arg : json.at("args")) text += "|" + (arg.is_string() ? arg.get<std::string>() : arg.dump());
    lines.push_back(text);
  }
  return lines;
}

std::vector<std::string> ScratchTest::Trace() const {
  std::vector<std::string> entries;
  for (const nlohmann::json& json : ReadJsonLines(Path(kTraceFile))) {
    // A statement entry carries "sql"; any other entry is a procedure call with "proc" and
    // "params".
    if (json.contains("sql")) {
      entries.push_back(json.at("sql").get<std::string>());
      continue;
    }
    std::string text = json.at("proc").get<std::string>();
    for (const auto& arg : json.at("params")) text += "|" + (arg.is_null() ? std::string("NULL") : arg.get<std::string>());
    entries.push_back(text);
  }
  return entries;
}

}  // namespace velmora::testing
