// clsSysParamsInfo ("Velmora.clsSysParamsInfo"): system parameters for the front end. The class
// supports transactions and casts no votes.
#ifndef VELMORA_CLS_SYS_PARAMS_INFO_H_
#define VELMORA_CLS_SYS_PARAMS_INFO_H_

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

class clsSysParamsInfo : public Object {  // NOLINT(readability-identifier-naming): the interface name
 public:
  clsSysParamsInfo();
  ~clsSysParamsInfo() override;
  clsSysParamsInfo(const clsSysParamsInfo&) = delete;
  clsSysParamsInfo& operator=(const clsSysParamsInfo&) = delete;

  // The address the HR client is installed from for the calling user (the "UserID=" of `sDsn`):
  // the user's own "HRCLIENTURL" setting, else the last one of the default user 16394, else the
  // first one listed, else "". ComError 5 when `sDsn` carries no readable user number.
  std::string GetClickOnceURL(const std::string& sDsn);

  std::string_view TypeName() const override { return "clsSysParamsInfo"; }
  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override;
  static const host::DispatchTable<clsSysParamsInfo>& Dispatch();

 private:
  std::unique_ptr<frame::PublicObject> frame_;
};

}  // namespace velmora

#endif  // VELMORA_CLS_SYS_PARAMS_INFO_H_
