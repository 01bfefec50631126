// clsSysParamsInfo: the address the HR client is installed from.
#include "velmora/cls_sys_params_info.h"

#include "admin/user_id.h"
#include "frame/method_call.h"
#include "host/dispatch.h"

namespace velmora {
namespace {

constexpr host::TransactionAttribute kAttribute = host::TransactionAttribute::kSupported;
// The host user whose setting serves every user without one of their own.
constexpr int32_t kDefaultUser = 16394;

}  // namespace

clsSysParamsInfo::clsSysParamsInfo() : frame_(std::make_unique<frame::PublicObject>()) {}

clsSysParamsInfo::~clsSysParamsInfo() = default;

// No vote; the connection opens once the caller's user number is read.
constexpr frame::MethodFrame kGetClickOnceURL{.attribute = kAttribute, .opens_connection = false};

std::string clsSysParamsInfo::GetClickOnceURL(const std::string& sDsn) {
  frame::MethodCall call(*frame_, kGetClickOnceURL, sDsn);
  int32_t user = admin::UserIdFromProperties(sDsn);
  call.OpenConnection();
  auto rows = call.Execute("SELECT FUserID,FName,FValue From T_UserDataFlowProfile Where FName='HRCLIENTURL' ");
  std::string answer;
  if (rows->HasRow()) {
    answer = rows->Text("FValue");
    for (; !rows->Eof(); rows->MoveNext()) {
      int32_t owner = rows->Value("FUserID").ToLong();
      if (owner == user) {
        answer = rows->Text("FValue");
        break;
      }
      if (owner == kDefaultUser) answer = rows->Text("FValue");
    }
  }
  rows.reset();
  return call.Return(answer);
}

Variant clsSysParamsInfo::Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) {
  return Dispatch().Invoke(*this, member, kind, args);
}

const host::DispatchTable<clsSysParamsInfo>& clsSysParamsInfo::Dispatch() {
  static const auto table = host::DispatchTable<clsSysParamsInfo>().Method(
      "GetClickOnceURL", {{"sDsn", host::ValueKind::kText}}, host::ValueKind::kText,
      [](clsSysParamsInfo& s, host::Args& a) { return Variant(s.GetClickOnceURL(a[0].ToString())); });
  return table;
}

VELMORA_REGISTER_DISPATCH_CLASS("Velmora.clsSysParamsInfo", clsSysParamsInfo);

}  // namespace velmora
