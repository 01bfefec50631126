// A dry run: a call that runs as it would and then leaves no trace. While a DryRun lives on a
// thread, every public call made there joins its one transaction (also a call of a class that
// supports none), and that transaction is rolled back when the DryRun ends, whatever the calls
// voted. The host's report, management and permission bridges are not called: a recorder stands
// in for each, keeps what was asked of it and answers as the bridge would on success. So nothing
// outside the database changes, and on a database whose DDL is transactional nothing changes at
// all.
#ifndef VELMORA_HOST_DRY_RUN_H_
#define VELMORA_HOST_DRY_RUN_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/object_context.h"
#include "velmora/object.h"

namespace velmora::host {

// One operation a bridge was asked for; passwords in text arguments are shown as "***".
struct BridgeCall {
  std::string progid;
  std::string method;
  std::vector<Variant> args;
};

class DryRun {
 public:
  DryRun();
  // Rolls back everything the calls did; never throws.
  ~DryRun();
  DryRun(const DryRun&) = delete;
  DryRun& operator=(const DryRun&) = delete;

  // The dry run of this thread, or nullptr.
  static DryRun* Current();
  // In a dry run, the recorder that stands in for `progid` when it names one of the host's
  // bridges; nullptr otherwise.
  static std::shared_ptr<Object> BridgeStandIn(std::string_view progid);

  // What the bridges were asked, in order.
  const std::vector<BridgeCall>& BridgeCalls() const { return calls_; }
  void Record(BridgeCall call) { calls_.push_back(std::move(call)); }

 private:
  DryRun* previous_;
  CallScope scope_;
  std::vector<BridgeCall> calls_;
};

}  // namespace velmora::host

#endif  // VELMORA_HOST_DRY_RUN_H_
