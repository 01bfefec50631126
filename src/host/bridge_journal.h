// What the stand-ins of the host's management and permission bridges share: the journal of the
// operations they were asked for, and the operations their settings make fail.
//
// Settings: "journal" (a file path) appends one JSON line {"op": ..., "args": [...]} per
// operation, every password in the arguments shown as "***"; "fail" (a list of operation names,
// letter case ignored) makes those operations raise a ComError saying so.
#ifndef VELMORA_HOST_BRIDGE_JOURNAL_H_
#define VELMORA_HOST_BRIDGE_JOURNAL_H_

#include <string>
#include <string_view>
#include <vector>

#include "velmora/registry.h"
#include "velmora/variant.h"

namespace velmora::host {

class BridgeJournal {
 public:
  // `source`: the bridge's ProgID, the source of the errors it raises.
  BridgeJournal(const ClassSettings& settings, std::string source);

  // Journals `op` with its arguments (masked), then raises when the settings make it fail.
  // ComError 75 when the journal cannot be written.
  void Record(std::string_view op, const std::vector<Variant>& args) const;

 private:
  void Append(std::string_view op, const std::vector<Variant>& args) const;

  std::string source_;
  std::string journal_;
  std::vector<std::string> failing_;
};

}  // namespace velmora::host

#endif  // VELMORA_HOST_BRIDGE_JOURNAL_H_
