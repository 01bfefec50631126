#include "host/dry_run.h"

#include "host/bridge_journal.h"
#include "host/connection_string.h"
#include "host/registry.h"
#include "host/text_case.h"

namespace velmora::host {
namespace {

thread_local DryRun* current_dry_run = nullptr;

// The host's bridges: the components outside the database that a call may change.
constexpr std::string_view kBridgeProgIds[] = {"Brennick.DictReportXml", "Brennick.OrmManage", "Brennick.HrComInfo"};
// The one bridge operation that only reads the database: answered by the built-in stand-in, which
// reads inside the dry run's transaction, so that the rest of the call runs as it would.
constexpr std::string_view kReportProgId = "Brennick.DictReportXml";
constexpr std::string_view kReportLookup = "GetRefAndIssuedReport";

Variant SuccessAnswer(ValueKind kind) {
  switch (kind) {
    case ValueKind::kBoolean: return Variant(true);
    case ValueKind::kText: return Variant(std::string());
    case ValueKind::kNumber: return Variant(int32_t{0});
    default: return Variant();
  }
}

class BridgeRecorder : public Object {
 public:
  BridgeRecorder(DryRun& dry_run, std::string progid) : dry_run_(dry_run), progid_(std::move(progid)) {}

  std::string_view TypeName() const override {
    std::string_view name = progid_;
    return name.substr(name.find('.') + 1);
  }

  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override {
    for (const MemberInfo& info : Registry::Instance().Describe(progid_)) {
      if (info.kind != MemberKind::kMethod || !EqualsNoCase(info.name, member)) continue;
      Record(info.name, args);
      if (EqualsNoCase(progid_, kReportProgId) && EqualsNoCase(info.name, kReportLookup)) {
        auto reader = Registry::Instance().CreateBuiltIn(progid_, ClassSettings());
        return reader->Invoke(member, kind, args);
      }
      return SuccessAnswer(info.result);
    }
    return Object::Invoke(member, kind, args);
  }

 private:
  void Record(const std::string& method, const std::vector<Variant>& args) {
    BridgeCall call{progid_, method, {}};
    for (const Variant& arg : args) {
      call.args.push_back(arg.Type() == VarType::kString ? Variant(MaskPasswords(arg.AsString())) : arg);
    }
    dry_run_.Record(std::move(call));
  }

  DryRun& dry_run_;
  std::string progid_;
};

}  // namespace

DryRun::DryRun() : previous_(current_dry_run), scope_(TransactionAttribute::kRequired) { current_dry_run = this; }

DryRun::~DryRun() { current_dry_run = previous_; }

DryRun* DryRun::Current() { return current_dry_run; }

std::shared_ptr<Object> DryRun::BridgeStandIn(std::string_view progid) {
  if (current_dry_run == nullptr) return nullptr;
  for (std::string_view bridge : kBridgeProgIds) {
    if (EqualsNoCase(bridge, progid)) return std::make_shared<BridgeRecorder>(*current_dry_run, std::string(bridge));
  }
  return nullptr;
}

}  // namespace velmora::host
