// DictUpdate's late-bound interface holds its public methods and nothing else: the procedures
// the methods share answer "object doesn't support this property or method" when called by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/dispatch.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"
#include "velmora/registry.h"

namespace velmora::dictupdate::testing {
namespace {

TEST(DictUpdateInterface, HoldsThePublicMethodsOnly) {
  std::vector<std::string> names;
  for (const host::MemberInfo& member : DictUpdate::Dispatch().Members()) names.push_back(member.name);
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {
      "ChkHrUserReportData", "ChkTableCategory", "ChkTableCategorys", "CreateNewTable", "CreateNewTableMuData",
      "CreateUserReportReSet", "DelCountryCodeTableData", "DelFieldRefSet", "DelFieldViewRef", "DelSameStructTable",
      "DelUserFieldData", "DeleteFieldInfo", "DeleteTableInfo", "GetAllPaTableInfo", "GetHRUserAcctID",
      "GetSQLSystemDate", "SaveCountryCodeTableData", "SaveDataOperatorLog", "SaveFieldEdit", "SaveFieldOptionsSet",
      "SaveFieldRefSet", "SaveFieldReportList", "SaveFieldViewRef", "SaveLostDataTable", "SaveOrderFields",
      "SaveSameStructTable", "SaveTableNameEdit", "SaveTableOptionsSet", "SaveTablePrimaryKey", "SaveUserDataEdit",
      "SetSecondUserReport", "SynchroWorkFlowUTable", "UpdateDictPaItemPamaSet", "UpdateDictReportPADesc",
      "UpdateDictReportPamaSet", "UpdateFieldIsAllowNull", "UpdateOneTableReport", "UpdateReport"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);

  auto update = CreateObject("Velmora.DictUpdate");
  for (const char* procedure :
       {"CallHrUserReportDataAutoEdit", "GetTableCategoryIDByName", "GetTableCategoryIDByTable", "GetNextUserFieldNumber",
        "AddNewFieldMemberships", "GetNextUserTableNumber", "GetDataTypeCode", "GetInputTypeCode", "InitializeCall"}) {
    try {
      CallByName(update, procedure, InvokeKind::kMethod, {"@dsn"});
      ADD_FAILURE() << procedure << " was reachable";
    } catch (const ComError& error) {
      EXPECT_EQ(error.Number(), 438) << procedure;
    }
  }
}

}  // namespace
}  // namespace velmora::dictupdate::testing
