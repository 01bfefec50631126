// clsBrennick: the host bridges reached through the server, object creation by ProgID, and the
// plan year.
#include "velmora/cls_brennick.h"

#include "admin/plan_year.h"
#include "frame/localize_message.h"
#include "frame/method_call.h"
#include "host/dispatch.h"
#include "velmora/com_error.h"
#include "velmora/registry.h"

namespace velmora {
namespace {

constexpr host::TransactionAttribute kAttribute = host::TransactionAttribute::kRequired;
constexpr std::string_view kOrmManageProgId = "Brennick.OrmManage";
constexpr std::string_view kHrComInfoProgId = "Brennick.HrComInfo";
// The description of a located error.
constexpr std::string_view kFailed = "操作失败!";

// The object a ProgID names, nullptr when Empty came back.
std::shared_ptr<Object> ObjectOf(const Variant& value) { return value.IsObject() ? value.ToObject() : nullptr; }

}  // namespace

clsBrennick::clsBrennick() : frame_(std::make_unique<frame::PublicObject>()) {}

clsBrennick::~clsBrennick() = default;

Variant clsBrennick::CreateObj(const std::string& objStr) {
  try {
    return Variant(CreateObject(objStr));
  } catch (...) {
    return Variant();
  }
}

// No call of its own and no vote; a failure of the bridge is raised as a located error.
constexpr frame::MethodFrame kOrmManageSealSystem{.attribute = kAttribute,
                                                  .error_form = frame::ErrorForm::kLocated,
                                                  .source = "clsBrennick.OrmManage_SealSystem",
                                                  .lead = kFailed,
                                                  .handler_vote = host::Vote::kNone};

bool clsBrennick::OrmManage_SealSystem(const std::string& sParse) {
  frame::MethodCall call(*frame_, kOrmManageSealSystem);
  call.Guard([&] {
    CallByName(ObjectOf(CreateObj(std::string(kOrmManageProgId))), "SealSystem", InvokeKind::kMethod,
               {Variant(sParse)});
  });
  return call.Return(true);
}

constexpr frame::MethodFrame kOrmManageOrmManageSet{.attribute = kAttribute,
                                                    .error_form = frame::ErrorForm::kLocated,
                                                    .source = "clsBrennick.OrmManage_OrmManageSet",
                                                    .lead = kFailed,
                                                    .handler_vote = host::Vote::kNone};

bool clsBrennick::OrmManage_OrmManageSet(const std::string& sYear, const std::string& sParse) {
  frame::MethodCall call(*frame_, kOrmManageOrmManageSet);
  call.Guard([&] {
    CallByName(ObjectOf(CreateObj(std::string(kOrmManageProgId))), "OrmManageSet", InvokeKind::kMethod,
               {Variant(sYear), Variant(sParse)});
  });
  return call.Return(true);
}

// No call of its own and no vote; any failure answers "False".
constexpr frame::MethodFrame kOrmManageGetOrmInfo{.attribute = kAttribute};

std::string clsBrennick::OrmManage_GetOrmInfo(const std::string& sKey) {
  try {
    frame::MethodCall call(*frame_, kOrmManageGetOrmInfo);
    return call.Return(CallByName(ObjectOf(CreateObj(std::string(kOrmManageProgId))), "GetOrmInfo",
                                  InvokeKind::kMethod, {Variant(sKey)})
                           .ToString());
  } catch (...) {
    return "False";
  }
}

// No connection and no vote; a failure of the bridge is raised as a located error that gives
// the bridge's own description.
constexpr frame::MethodFrame kHrComInfoValidatePermission{.attribute = kAttribute,
                                                          .opens_connection = false,
                                                          .error_form = frame::ErrorForm::kLocated,
                                                          .source = "clsBrennick.HrComInfo_ValidatePermission",
                                                          .located_with_description = false,
                                                          .handler_vote = host::Vote::kNone};

bool clsBrennick::HrComInfo_ValidatePermission(const std::string& sParse, const std::string& sUserName,
                                               const std::string& FunPoint) {
  frame::MethodCall call(*frame_, kHrComInfoValidatePermission, sParse);
  std::string language(frame::BridgeLanguage(call.Language()));
  std::string connect = frame_->Parse()->GetProperty("ConnectString");
  bool allowed = call.Guard([&] {
    return CallByName(ObjectOf(CreateObj(std::string(kHrComInfoProgId))), "ValidatePermission", InvokeKind::kMethod,
                      {Variant(language), Variant(connect), Variant(sUserName), Variant(FunPoint)})
        .ToBool();
  });
  return call.Return(allowed);
}

// SetAbort first, SetComplete after both batches. The handler votes SetComplete on purpose, so
// that a first batch that succeeded is kept when the second fails: the one method whose votes
// stand when an error escapes.
constexpr frame::MethodFrame kDBPlanManageSet{.attribute = kAttribute,
                                              .entry_vote = host::Vote::kAbort,
                                              .error_form = frame::ErrorForm::kLocated,
                                              .source = "Velmora.clsBrennick",
                                              .lead = kFailed,
                                              .handler_vote = host::Vote::kComplete,
                                              .on_error = host::ErrorOutcome::kKeepVotesOnError};

bool clsBrennick::DBPlanManageSet(const std::string& sYear, const std::string& sDsn) {
  frame::MethodCall call(*frame_, kDBPlanManageSet, sDsn);
  call.Guard([&] {
    call.Connection().Execute(admin::PlanYearBatch(sYear));
    call.Connection().Execute(admin::PlanSettingsBatch(sYear));
  });
  call.SetComplete();
  return call.Return(true);
}

Variant clsBrennick::Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) {
  return Dispatch().Invoke(*this, member, kind, args);
}

const host::DispatchTable<clsBrennick>& clsBrennick::Dispatch() {
  using host::Args;
  using host::ValueKind;
  auto text = [](const char* name) { return host::ParamInfo{name, ValueKind::kText}; };
  static const auto table =
      host::DispatchTable<clsBrennick>()
          .Method("CreateObj", {text("objStr")}, ValueKind::kVariant,
                  [](clsBrennick& s, Args& a) { return s.CreateObj(a[0].ToString()); })
          .Method("OrmManage_SealSystem", {text("sParse")}, ValueKind::kBoolean,
                  [](clsBrennick& s, Args& a) { return Variant(s.OrmManage_SealSystem(a[0].ToString())); })
          .Method("OrmManage_OrmManageSet", {text("sYear"), text("sParse")}, ValueKind::kBoolean,
                  [](clsBrennick& s, Args& a) {
                    return Variant(s.OrmManage_OrmManageSet(a[0].ToString(), a[1].ToString()));
                  })
          .Method("OrmManage_GetOrmInfo", {text("sKey")}, ValueKind::kText,
                  [](clsBrennick& s, Args& a) { return Variant(s.OrmManage_GetOrmInfo(a[0].ToString())); })
          .Method("HrComInfo_ValidatePermission", {text("sParse"), text("sUserName"), text("FunPoint")},
                  ValueKind::kBoolean,
                  [](clsBrennick& s, Args& a) {
                    return Variant(s.HrComInfo_ValidatePermission(a[0].ToString(), a[1].ToString(), a[2].ToString()));
                  })
          .Method("DBPlanManageSet", {text("sYear"), text("sDsn")}, ValueKind::kBoolean,
                  [](clsBrennick& s, Args& a) { return Variant(s.DBPlanManageSet(a[0].ToString(), a[1].ToString())); });
  return table;
}

VELMORA_REGISTER_DISPATCH_CLASS("Velmora.clsBrennick", clsBrennick);

}  // namespace velmora
