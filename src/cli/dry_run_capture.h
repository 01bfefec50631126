// velmora call --dry-run: the call runs inside a host::DryRun, so that it rolls back and calls
// no bridge, while every statement it sends is traced to a scratch file; afterwards the
// statements and the bridge calls are read back for the output, and appended to the user's
// own trace file when there is one.
#ifndef VELMORA_CLI_DRY_RUN_CAPTURE_H_
#define VELMORA_CLI_DRY_RUN_CAPTURE_H_

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace velmora::host {
class DryRun;
}

namespace velmora::cli {

class DryRunCapture {
 public:
  // `user_trace`: the trace file the user asked for ("" for none).
  explicit DryRunCapture(std::string user_trace);
  // Rolls back (if Finish did not) and removes the scratch file.
  ~DryRunCapture();
  DryRunCapture(const DryRunCapture&) = delete;
  DryRunCapture& operator=(const DryRunCapture&) = delete;

  // The file the statements are traced to while the call runs.
  const std::string& TracePath() const { return scratch_; }
  // Rolls the call back and adds "statements" and "bridge_calls" to `document`.
  void Finish(nlohmann::ordered_json& document);

 private:
  std::string user_trace_;
  std::string scratch_;
  std::unique_ptr<host::DryRun> dry_run_;
};

}  // namespace velmora::cli

#endif  // VELMORA_CLI_DRY_RUN_CAPTURE_H_
