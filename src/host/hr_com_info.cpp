// "Brennick.HrComInfo": the stand-in for the host's permission bridge. It records what it was
// asked (see host/bridge_journal.h for "journal" and "fail") and answers ValidatePermission from
// its settings, without reading the database.
//
// Settings, besides "journal" and "fail": "allow", a list of "user:function point" entries;
// a user may use a function point when an entry names both (letter case ignored), or names the
// user with the point "*". Every other request is refused (False).
#include <string>
#include <vector>

#include "host/bridge_journal.h"
#include "host/dispatch.h"
#include "host/text_case.h"

namespace velmora::host {
namespace {

class HrComInfo : public Dispatchable<HrComInfo> {
 public:
  explicit HrComInfo(const ClassSettings& settings)
      : journal_(settings, "Brennick.HrComInfo"), allowed_(settings.List("allow")) {}

  static const DispatchTable<HrComInfo>& Dispatch();
  std::string_view TypeName() const override { return "HrComInfo"; }

  bool ValidatePermission(const Args& args) const {
    journal_.Record("ValidatePermission", args);
    std::string user = args[2].IsNull() || args[2].IsEmpty() ? std::string() : args[2].ToString();
    std::string point = args[3].IsNull() || args[3].IsEmpty() ? std::string() : args[3].ToString();
    for (const std::string& entry : allowed_) {
      size_t colon = entry.rfind(':');
      if (colon == std::string::npos || !EqualsNoCase(entry.substr(0, colon), user)) continue;
      std::string allowed_point = entry.substr(colon + 1);
      if (allowed_point == "*" || EqualsNoCase(allowed_point, point)) return true;
    }
    return false;
  }

 private:
  BridgeJournal journal_;
  std::vector<std::string> allowed_;
};

const DispatchTable<HrComInfo>& HrComInfo::Dispatch() {
  static const auto table = DispatchTable<HrComInfo>().Method(
      "ValidatePermission",
      {{"language", ValueKind::kText}, {"connectString", ValueKind::kText}, {"userName", ValueKind::kText},
       {"funPoint", ValueKind::kText}},
      ValueKind::kBoolean, [](HrComInfo& self, Args& a) { return Variant(self.ValidatePermission(a)); });
  return table;
}

}  // namespace

VELMORA_REGISTER_DISPATCH_CLASS("Brennick.HrComInfo", HrComInfo);

}  // namespace velmora::host
