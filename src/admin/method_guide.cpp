// The administration classes' method guides: what each answers and an example (see
// host/method_guide.h). None of them takes a dictionary.
#include "host/method_guide.h"

namespace velmora {
namespace {

using host::MethodGuide;

const host::MethodGuideRegistrar kDbUpdate(
    "Velmora.clsDbUpdate",
    {{"OrmManage_Import", "", {},
      "a dictionary: \"RetFlag\" true when the rows were copied, \"RetInfo\" the error number and description "
      "otherwise",
      {"RetFlag", "RetInfo"},
      "'ConnectString={Provider=Velmora.SQLite;Data Source=hr.db};LANGUAGE=EN' "
      "'ConnectString={Provider=Velmora.SQLite;Data Source=old.db};LANGUAGE=EN' HRMS_UserTable_1"},
     {"SetDataBaseCheck", "", {}, "false", {},
      "@dsn 'ConnectString={Provider=Velmora.SQLite;Data Source=old.db};LANGUAGE=EN' 1"}});

const host::MethodGuideRegistrar kBrennick(
    "Velmora.clsBrennick",
    {{"OrmManage_SealSystem", "", {}, "true", {}, "@dsn"},
     {"OrmManage_OrmManageSet", "", {}, "true", {}, "2026 @dsn"},
     {"OrmManage_GetOrmInfo", "", {}, "text: the management bridge's answer, \"False\" when it failed", {}, "Version"},
     {"HrComInfo_ValidatePermission", "", {}, "true when the user may use the function point", {},
      "@dsn admin HR.Dictionary"},
     {"DBPlanManageSet", "", {}, "true", {}, "2027 @dsn"},
     {"CreateObj", "", {}, "the object, or nothing when it cannot be created", {}, "Brennick.OrmManage"}});

const host::MethodGuideRegistrar kSysParams(
    "Velmora.clsSysParamsInfo",
    {{"GetClickOnceURL", "", {}, "text: the client download address for the caller's user", {}, "@dsn", true}});

}  // namespace
}  // namespace velmora
