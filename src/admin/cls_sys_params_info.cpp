// clsSysParamsInfo: the address the HR client is installed from.
#include "velmora/cls_sys_params_info.h"

#include "admin/call_frame.h"
#include "admin/user_id.h"
#include "frame/method_scope.h"
#include "host/dispatch.h"

namespace velmora {
namespace {

constexpr host::TransactionAttribute kAttribute = host::TransactionAttribute::kSupported;
// The host user whose setting serves every user without one of their own.
constexpr int32_t kDefaultUser = 16394;

}  // namespace

clsSysParamsInfo::clsSysParamsInfo() : frame_(std::make_unique<admin::CallFrame>()) {}

clsSysParamsInfo::~clsSysParamsInfo() = default;

std::string clsSysParamsInfo::GetClickOnceURL(const std::string& sDsn) {
  frame::MethodScope scope(kAttribute);
  frame_->InitializeCall(sDsn);
  int32_t user = admin::UserIdFromProperties(sDsn);
  auto connection = frame_->OpenConnection();
  auto rows = connection->Execute("SELECT FUserID,FName,FValue From T_UserDataFlowProfile Where FName='HRCLIENTURL' ");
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
  connection.reset();
  return scope.Return(answer);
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
