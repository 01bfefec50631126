// clsBrennick ("Velmora.clsBrennick"): the server-side way to the host's management bridge
// ("Brennick.OrmManage") and permission bridge ("Brennick.HrComInfo"), object creation by ProgID
// for a front end, and the setting of the HR module's current plan year.
//
// The class requires a transaction; only DBPlanManageSet votes. Failures of the bridge calls and
// of DBPlanManageSet are raised as located errors: number 5, the source "<location>" CR LF
// "<caught number>" CR LF "<caught description>", the description a localized failure message.
#ifndef VELMORA_CLS_BRENNICK_H_
#define VELMORA_CLS_BRENNICK_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/object.h"
#include "velmora/variant.h"

namespace velmora {

namespace host {
template <class T>
class DispatchTable;
}  // namespace host
namespace frame {
class PublicObject;
}  // namespace frame

class clsBrennick : public Object {  // NOLINT(readability-identifier-naming): the interface name
 public:
  clsBrennick();
  ~clsBrennick() override;
  clsBrennick(const clsBrennick&) = delete;
  clsBrennick& operator=(const clsBrennick&) = delete;

  // A new object of the class registered under `objStr`, or Empty when it cannot be created.
  // Never raises.
  Variant CreateObj(const std::string& objStr);
  // Asks the management bridge to seal the system. Returns True.
  bool OrmManage_SealSystem(const std::string& sParse);
  // Hands the year and the properties string to the management bridge. Returns True.
  bool OrmManage_OrmManageSet(const std::string& sYear, const std::string& sParse);
  // The management bridge's value under `sKey`, or "False" on any failure. Never raises.
  std::string OrmManage_GetOrmInfo(const std::string& sKey);
  // Whether user `sUserName` may use function point `FunPoint`, as the permission bridge answers
  // it (language code and connection string from `sParse`).
  bool HrComInfo_ValidatePermission(const std::string& sParse, const std::string& sUserName,
                                    const std::string& FunPoint);
  // Makes `sYear` the current plan year: the GL and HR year settings, every position plan's
  // year, the HR planning settings, position plan quantities from each position's month 0, and
  // an empty message list. Returns True. A failure of the second batch keeps the first.
  bool DBPlanManageSet(const std::string& sYear, const std::string& sDsn);

  std::string_view TypeName() const override { return "clsBrennick"; }
  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override;
  static const host::DispatchTable<clsBrennick>& Dispatch();

 private:
  std::unique_ptr<frame::PublicObject> frame_;
};

}  // namespace velmora

#endif  // VELMORA_CLS_BRENNICK_H_
