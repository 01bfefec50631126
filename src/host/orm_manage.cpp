// "Brennick.OrmManage": the stand-in for the host's management bridge. It seals nothing and sets
// nothing; it records what it was asked (see host/bridge_journal.h for "journal" and "fail") and
// answers GetOrmInfo from its settings.
//
// Settings, besides "journal" and "fail": "info", an object of keys and texts; GetOrmInfo(key)
// answers the text under `key` (letter case ignored), or "" for a key it does not hold.
#include <nlohmann/json.hpp>
#include <string>

#include "host/bridge_journal.h"
#include "host/dispatch.h"
#include "host/text_case.h"

namespace velmora::host {
namespace {

class OrmManage : public Dispatchable<OrmManage> {
 public:
  explicit OrmManage(const ClassSettings& settings)
      : journal_(settings, "Brennick.OrmManage"), info_(nlohmann::json::parse(settings.Text("info", "{}"), nullptr, false)) {}

  static const DispatchTable<OrmManage>& Dispatch();
  std::string_view TypeName() const override { return "OrmManage"; }

  void Record(std::string_view op, const Args& args) const { journal_.Record(op, args); }

  std::string GetOrmInfo(std::string_view key) const {
    if (!info_.is_object()) return std::string();
    for (auto it = info_.begin(); it != info_.end(); ++it) {
      if (EqualsNoCase(it.key(), key)) return it->is_string() ? it->get<std::string>() : it->dump();
    }
    return std::string();
  }

 private:
  BridgeJournal journal_;
  nlohmann::json info_;
};

const DispatchTable<OrmManage>& OrmManage::Dispatch() {
  static const auto table =
      DispatchTable<OrmManage>()
          .Method("SealSystem", {{"propsString", ValueKind::kText}}, ValueKind::kNone,
                  [](OrmManage& self, Args& a) {
                    self.Record("SealSystem", a);
                    return Variant();
                  })
          .Method("OrmManageSet", {{"year", ValueKind::kText}, {"propsString", ValueKind::kText}}, ValueKind::kNone,
                  [](OrmManage& self, Args& a) {
                    self.Record("OrmManageSet", a);
                    return Variant();
                  })
          .Method("GetOrmInfo", {{"key", ValueKind::kText}}, ValueKind::kText, [](OrmManage& self, Args& a) {
            self.Record("GetOrmInfo", a);
            return Variant(self.GetOrmInfo(a[0].ToString()));
          });
  return table;
}

}  // namespace

VELMORA_REGISTER_DISPATCH_CLASS("Brennick.OrmManage", OrmManage);

}  // namespace velmora::host
