#include "cli/dry_run_capture.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "cli/value_json.h"
#include "host/dry_run.h"

namespace velmora::cli {
namespace {

std::string ScratchFile() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-dry-run-XXXXXX").string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("cannot create a scratch file for the dry run: " + std::string(std::strerror(errno)));
  close(fd);
  return pattern;
}

}  // namespace

DryRunCapture::DryRunCapture(std::string user_trace)
    : user_trace_(std::move(user_trace)), scratch_(ScratchFile()), dry_run_(std::make_unique<host::DryRun>()) {}

DryRunCapture::~DryRunCapture() {
  dry_run_.reset();
  std::error_code ignored;
  std::filesystem::remove(scratch_, ignored);
}

void DryRunCapture::Finish(nlohmann::ordered_json& document) {
  nlohmann::ordered_json calls = nlohmann::ordered_json::array();
  for (const host::BridgeCall& call : dry_run_->BridgeCalls()) {
    nlohmann::ordered_json args = nlohmann::ordered_json::array();
    for (const Variant& arg : call.args) args.push_back(VariantToJson(arg));
    calls.push_back({{"progid", call.progid}, {"method", call.method}, {"args", args}});
  }
  dry_run_.reset();  // rolls back

  nlohmann::ordered_json statements = nlohmann::ordered_json::array();
  std::ifstream in(scratch_, std::ios::binary);
  std::ofstream user;
  if (!user_trace_.empty()) user.open(user_trace_, std::ios::app | std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (user.is_open()) user << line << '\n';
    statements.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
  }
  document["statements"] = std::move(statements);
  document["bridge_calls"] = std::move(calls);
}

}  // namespace velmora::cli
