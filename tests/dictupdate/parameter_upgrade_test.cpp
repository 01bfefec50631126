// The service-pack upgrade records and the regenerated pay-item descriptions: statement texts
// through the recording database, and what they leave in a real demo database.
#include <algorithm>

#include "dictupdate/fixture.h"
#include "tsql/engine.h"
#include "velmora/dict_info.h"

namespace velmora::dictupdate::testing {
namespace {

TEST_F(DictUpdateTest, UpgradeStatementsAreTheFixedPiecesWithValuesQuoted) {
  Db().On("FKey='ServicePack'", Rows({"Fvalue"}, {{Variant("SP'6")}}));
  Db().On("From t_tableDescription", Rows({"FTableID"}, {{Variant(2001)}}));
  Db().On("from hrms_tables", Rows({"ID"}, {{Variant("{82EC4FAB-C513-4E2E-A572-7D676AEEC603}")}}));
  Db().On("From t_PAItem", Rows({"FItemID", "FEmpField", "FItemName", "FDATATYPE", "FFieldSize", "Fweisu"},
                                {{Variant(1), Variant("FPA001"), Variant("O'Time"), Variant(2), Variant::Null(), Variant::Null()},
                                 {Variant(2), Variant("FPA002"), Variant::Null(), Variant(-200), Variant(16), Variant(3)}}));
  EXPECT_FALSE(update_.UpdateDictReportPamaSet(Dsn()));
  EXPECT_FALSE(update_.UpdateDictPaItemPamaSet(Dsn("EN")));
  update_.UpdateDictReportPADesc(Dsn());

  const std::string select_pack = "Select Fvalue From t_SystemProfile where FCategory='Base' and FKey='ServicePack' ";
  const std::string items = "Select * From t_PAItem Where FEmpField like 'FPA%'";
  const std::string field_insert =
      " INSERT INTO HRMS_Fields(ID, Name,Name_EN,Name_CHT, sys_field_name_, DataType, DataLength,  TableID, RefFieldID, "
      "RefShowFieldID,FbusinessTypeID, AllowNull, DefaultExpress,InputType,  Remark, Status, Built_in,  Category, Alias, "
      "Sequence_, FWeiSu, ImpPaDisPlay,Islocked)  VALUES( NewID(),'";
  const std::vector<std::string> expected{
      select_pack,
      "delete From t_SystemProfile where FCategory='HRMS' and FKey='DictUptRptPack'",
      "INSERT INTO t_SystemProfile(FCategory, FKey, FValue,  FDescription) VALUES('HRMS', 'DictUptRptPack','SP''6','"
      "数据字典升级自定义报表的版本')",
      select_pack,
      "delete From t_SystemProfile where FCategory='HRMS' and FKey='DictUptPaItemPack'",
      "INSERT INTO t_SystemProfile(FCategory, FKey, FValue,  FDescription) VALUES('HRMS', 'DictUptPaItemPack','SP''6','"
      "Version at which the data dictionary last upgraded pay items')",
      "Select FTableID From t_tableDescription Where FSubSystemID=2  And FTableName='t_PANewData'",
      " Delete from t_FieldDescription Where FTableID = 2001 AND FFieldName like 'FPA%'",
      items,
      " INSERT INTO t_FieldDescription(FTableID,FFieldName,FFieldType,Fdescription,FFieldNote)  VALUES (2001,'FPA001',"
      "'FLOAT','O''Time','O''Time')",
      " INSERT INTO t_FieldDescription(FTableID,FFieldName,FFieldType,Fdescription,FFieldNote)  VALUES (2001,'FPA002',"
      "'FLOAT','','')",
      "SELECT ID,Name,Name_Cht,Name_En,sys_table_Name from hrms_tables  where sys_table_Name='t_paNewdata' ",
      " Delete from hrms_fields   Where sys_Field_Name_ like 'FPA%' And TableID='{82EC4FAB-C513-4E2E-A572-7D676AEEC603}' ",
      items,
      field_insert + "O''Time','O''Time','O''Time','FPA001','int',12,'{82EC4FAB-C513-4E2E-A572-7D676AEEC603}', Null , "
                     "Null , Null ,'1','','','','',1,'','', 101,0,0,0 )",
      field_insert + "','','','FPA002','uniqueidentifier',16,'{82EC4FAB-C513-4E2E-A572-7D676AEEC603}', Null , Null , "
                     "Null ,'1','','','','',1,'','', 102,3,0,0 )",
  };
  EXPECT_EQ(Db().Enlisted(), expected);
  EXPECT_EQ(Db().Outcomes(), (std::vector<std::string>{"commit", "commit", "commit"}));
}

// A fresh demo database a test, with the query side to see what the upgrade records.
class ParameterUpgradeTest : public DemoDictUpdateTest {
 protected:
  std::string Dsn(const char* language = "CHS") const { return DemoDsn(language); }
  DictInfo info_;
};

TEST_P(ParameterUpgradeTest, RecordsTheInstalledPackOnceAndTheQueryFollows) {
  const std::string record = "SELECT FValue, FDescription FROM t_SystemProfile WHERE FCategory = 'HRMS' AND FKey = 'DictUptRptPack'";
  EXPECT_FALSE(update_.UpdateDictReportPamaSet(Dsn("EN")));
  EXPECT_FALSE(update_.UpdateDictReportPamaSet(Dsn("EN")));
  EXPECT_EQ(Query(record), std::vector<std::string>{"SP5|Version at which the data dictionary last upgraded custom reports"});
  EXPECT_FALSE(info_.IsDictUpdateReport(Dsn()));
  Execute("UPDATE t_SystemProfile SET FValue = 'SP6' WHERE FCategory = 'Base' AND FKey = 'ServicePack'");
  EXPECT_TRUE(info_.IsDictUpdateReport(Dsn()));

  Execute("DELETE FROM t_SystemProfile WHERE FCategory = 'Base' AND FKey = 'ServicePack'");
  EXPECT_FALSE(update_.UpdateDictPaItemPamaSet(Dsn()));
  EXPECT_EQ(Query("SELECT FValue, FDescription FROM t_SystemProfile WHERE FKey = 'DictUptPaItemPack'"),
            std::vector<std::string>{"|数据字典升级工资项目表的版本"});
}

TEST_P(ParameterUpgradeTest, ANullServicePackFailsAndKeepsTheOldRecord) {
  EXPECT_FALSE(update_.UpdateDictReportPamaSet(Dsn()));
  Execute("UPDATE t_SystemProfile SET FValue = NULL WHERE FCategory = 'Base' AND FKey = 'ServicePack'");
  EXPECT_THROW(update_.UpdateDictReportPamaSet(Dsn()), ComError);
  EXPECT_EQ(Query("SELECT FValue FROM t_SystemProfile WHERE FKey = 'DictUptRptPack'"), std::vector<std::string>{"SP5"});
}

TEST_P(ParameterUpgradeTest, PayItemFieldsAreRebuiltInBothCatalogues) {
  Execute("DELETE FROM t_PAItem\nGO\n"
       "INSERT INTO t_PAItem VALUES (1, 'FPA010', N'加班费', 2, NULL, NULL)\n"
       "INSERT INTO t_PAItem VALUES (2, 'FPA011', N'标识', -200, 16, 0)\n"
       "INSERT INTO t_PAItem VALUES (3, 'FPA012', N'发放日', 7, 8, 1)\n"
       "INSERT INTO t_PAItem VALUES (4, 'XYZ001', N'不是工资项', 3, 4, 0)\n"
       "INSERT INTO t_FieldDescription VALUES (2001, 'FYear', 'INTEGER', N'年度', N'年度')");
  const std::string pay_table = "{82EC4FAB-C513-4E2E-A572-7D676AEEC603}";
  const auto other_fields = Query("SELECT ID, Name FROM HRMS_Fields WHERE TableID = '" + pay_table +
                                  "' AND sys_field_name_ NOT LIKE 'FPA%' ORDER BY ID");
  update_.UpdateDictReportPADesc(Dsn());

  EXPECT_EQ(Query("SELECT FFieldName, FFieldType, Fdescription, FFieldNote FROM t_FieldDescription WHERE FTableID = 2001 "
                  "ORDER BY FFieldName"),
            (std::vector<std::string>{"FPA010|FLOAT|加班费|加班费", "FPA011|FLOAT|标识|标识", "FPA012|DATE|发放日|发放日",
                                      "FYear|INTEGER|年度|年度"}));
  EXPECT_EQ(Query("SELECT sys_field_name_, Name, Name_EN, Name_CHT, DataType, DataLength, FWeiSu, Sequence_, AllowNull, "
                  "Built_in, ImpPaDisPlay, IsLocked FROM HRMS_Fields WHERE sys_field_name_ LIKE 'FPA%' ORDER BY Sequence_"),
            (std::vector<std::string>{"FPA010|加班费|加班费|加班费|int|12|0|101|1|1|0|0",
                                      "FPA011|标识|标识|标识|uniqueidentifier|16|0|102|1|1|0|0",
                                      "FPA012|发放日|发放日|发放日|datetime|8|1|103|1|1|0|0"}));
  EXPECT_EQ(Query("SELECT ID, Name FROM HRMS_Fields WHERE TableID = '" + pay_table +
                  "' AND sys_field_name_ NOT LIKE 'FPA%' ORDER BY ID"),
            other_fields);
}

TEST_P(ParameterUpgradeTest, AMissingCatalogueRowSkipsOnlyItsHalf) {
  Execute("DELETE FROM t_FieldDescription\nGO\nDELETE FROM t_tableDescription");
  update_.UpdateDictReportPADesc(Dsn());
  EXPECT_EQ(Query("SELECT COUNT(*) FROM t_FieldDescription"), std::vector<std::string>{"0"});
  EXPECT_EQ(Query("SELECT COUNT(*) FROM t_PAItem"), Query("SELECT COUNT(*) FROM HRMS_Fields WHERE sys_field_name_ LIKE 'FPA%'"));
}

VELMORA_INSTANTIATE_ON_BACKENDS(ParameterUpgradeTest);

}  // namespace
}  // namespace velmora::dictupdate::testing
