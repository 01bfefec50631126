// Table maintenance on a real demo database: options that move a personnel table between
// one-to-one and one-to-many, renaming by language, deleting a table with everything that refers
// to it, the primary key, and the self-service field checks; and that a failing call leaves the
// database as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "dictupdate/fixture.h"
#include "schema/well_known_ids.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora::dictupdate::testing {
namespace {

// Demo rows.
constexpr std::string_view kWorkHistory = "{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}";  // one-to-many, HRMS_UserTable_1
constexpr std::string_view kEducation = "{A789E72C-772F-44BF-81BF-736C2D40DAB3}";    // one-to-one, HRMS_UserTable_2
constexpr std::string_view kEducationCodes = "{64948A0A-93B3-46F2-B4C3-CCB82B91E2FC}";  // code table, HRMS_UserTable_3
constexpr std::string_view kPartTime = "{65CC8540-A73D-420C-865B-DC09FDFB03C6}";  // same structure as work history
constexpr std::string_view kOneToOne = "{A0BD2295-E955-488E-AE6B-974918722F77}";
constexpr std::string_view kOneToMany = "{3D8926E5-AF3E-4F51-82F8-8665FAA2488D}";
constexpr std::string_view kPersonnel = "{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}";
constexpr std::string_view kSelfView = "{9A501C5A-638D-4B65-806C-C013700E1631}";
constexpr std::string_view kSelfEdit = "{C4FE3B8E-83F3-41B0-822F-8C747144F2AA}";
constexpr std::string_view kApplicant = "{451A7F5D-F082-4ABC-BF72-D2B9D166A026}";

std::shared_ptr<HostDictionary> Dict(std::initializer_list<std::pair<std::string, Variant>> values) {
  auto dict = HostDictionary::Create();
  for (const auto& [key, value] : values) dict->SetValue(key, value);
  return dict;
}

std::string Q(std::string_view text) { return "'" + std::string(text) + "'"; }

// Identifiers as the database file holds them: without braces, sorted.
std::vector<std::string> Ids(std::initializer_list<std::string_view> ids) {
  std::vector<std::string> out;
  for (std::string_view id : ids) out.emplace_back(schema::id::Unbraced(id));
  std::sort(out.begin(), out.end());
  return out;
}

class TableMaintenanceTest : public DemoDictUpdateTest {
 protected:
  std::string Dsn(std::string_view language = "CHS") const { return DemoDsn(language); }
  // The first column of every row `query` returns, read from the committed file.
  std::vector<std::string> Query(const std::string& query) const { return FirstValues(query); }
  std::string One(const std::string& query) const {
    auto values = Query(query);
    return values.empty() ? "<none>" : values[0];
  }
  std::vector<std::string> Categories(std::string_view table) const {
    auto ids = Query("SELECT CategoryID FROM HRMS_TableCategoryMembers WHERE TableID = " + Q(table) +
                     " ORDER BY CategoryID");
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  bool HasColumn(std::string_view table, std::string_view column) const {
    return One("SELECT COUNT(*) FROM syscolumns c INNER JOIN sysobjects o ON c.id = o.id WHERE o.name = " + Q(table) +
               " AND c.name = " + Q(column)) == "1";
  }
  // Everything the database holds, as row counts of the dictionary tables and the user tables.
  std::vector<std::string> Snapshot() const {
    std::vector<std::string> counts;
    for (const char* table : {"HRMS_Tables", "HRMS_Fields", "HRMS_TableCategoryMembers", "HRMS_FieldCategoryMembers",
                              "HRMS_Fields_InputOptions", "PUB_ReportTableMembers", "PUB_ReportFieldMembers",
                              "HRMS_WebReportTableXml", "HRMS_TableRecordSequence", "HRMS_SameStructTables",
                              "sysobjects", "syscolumns"}) {
      counts.push_back(std::string(table) + "=" + One(std::string("SELECT COUNT(*) FROM ") + table));
    }
    counts.push_back(One("SELECT COUNT(*) FROM HRMS_Fields WHERE RefFieldID IS NULL"));
    counts.push_back(One("SELECT TableType FROM HRMS_Tables WHERE ID = " + Q(kEducation)));
    counts.push_back(One("SELECT Name_EN FROM HRMS_Tables WHERE ID = " + Q(kEducation)));
    return counts;
  }

  // A new demo database for the next case of a table.
  void Fresh() {
    TearDown();
    SetUp();
  }
  // Rows that name `table` or one of `fields` anywhere in the dictionary, and the physical table.
  std::vector<std::string> ReferencesTo(std::string_view table, const std::vector<std::string>& fields,
                                        const std::string& physical) const {
    std::string in = "(" + Q(table);
    for (const std::string& field : fields) in += "," + Q(field);
    in += ")";
    const std::pair<const char*, std::string> probes[] = {
        {"HRMS_Tables", "ID = " + Q(table) + " OR PrimaryKeyID IN " + in},
        {"HRMS_Fields", "TableID = " + Q(table)},
        {"HRMS_TableCategoryMembers", "TableID = " + Q(table)},
        {"HRMS_FieldCategoryMembers", "FieldID IN " + in},
        {"HRMS_Fields_InputOptions", "FieldID IN " + in},
        {"PUB_ReportTableMembers", "TableID = " + Q(table)},
        {"PUB_ReportFieldMembers", "FieldID IN " + in},
        {"HRMS_WebReportTableXml", "FTableId = " + Q(table)},
        {"HRMS_TableRecordSequence", "TableID = " + Q(table) + " OR FieldID IN " + in},
        {"HRMS_SameStructTables", "FTableID = " + Q(table) + " OR FStrucTableID = " + Q(table)},
        {"sysobjects", "name = " + Q(physical)},
    };
    std::vector<std::string> found;
    for (const auto& [name, where] : probes) {
      std::string count = One(std::string("SELECT COUNT(*) FROM ") + name + " WHERE " + where);
      if (count != "0") found.push_back(std::string(name) + " " + count);
    }
    return found;
  }
};

std::shared_ptr<HostDictionary> Options(std::string_view table, Variant single, Variant multiple, Variant my_info = 0,
                                        Variant edit_info = 0, Variant applicant = 0) {
  return Dict({{"TableID", Variant(table)}, {"IsEmpInfo", Variant(true)}, {"IsEmpSingle", single},
               {"IsEmpMult", multiple}, {"IsMyInfo", my_info}, {"IsEmpEditInfo", edit_info},
               {"IsEmpYPInfo", applicant}});
}

TEST_P(TableMaintenanceTest, OneToManyAndBackMovesTheMarkerColumnAndField) {
  EXPECT_FALSE(update_.SaveTableOptionsSet(Dsn(), Options(kEducation, false, true, 1, 0, 1)));

  EXPECT_EQ(Categories(kEducation), Ids({kOneToMany, kApplicant, kPersonnel, kSelfView}));
  EXPECT_TRUE(HasColumn("HRMS_UserTable_2", "IsDefaultSingletonValue"));
  EXPECT_EQ(One("SELECT COUNT(*) FROM sysobjects WHERE name = 'df_HRMS_UserTable_2_IsDefaultSingletonValue'"), "1");
  EXPECT_EQ(Query("SELECT DISTINCT IsDefaultSingletonValue FROM HRMS_UserTable_2"), std::vector<std::string>{"0"})
      << "existing rows take the default";
  EXPECT_EQ(Query("SELECT Name_EN FROM HRMS_Fields WHERE TableID = " + Q(kEducation) +
                  " AND sys_field_name_ = 'IsDefaultSingletonValue'"),
            std::vector<std::string>{"Is Single Row Show"});
  EXPECT_EQ(One("SELECT TableType FROM HRMS_Tables WHERE ID = " + Q(kEducation)), "2");
  EXPECT_EQ(One("SELECT COUNT(*) FROM HRMS_FieldCategoryMembers m INNER JOIN HRMS_Fields f ON m.FieldID = f.ID "
                "WHERE f.TableID = " + Q(kEducation) + " AND m.CategoryID = '{3FC99AC2-5938-4FD2-B559-D4C4562B25E4}'"),
            "0");
  auto journal = Journal();
  ASSERT_EQ(journal.size(), 4u);
  for (std::size_t i = 1; i < journal.size(); ++i) {
    EXPECT_EQ(journal[i].rfind("UpdateNewTable|", 0), 0u) << journal[i];
    EXPECT_NE(journal[i].find("|A789E72C-772F-44BF-81BF-736C2D40DAB3|6E1D1B8A-127D-4F92-AD56-3646A8CF0215|"),
              std::string::npos)
        << journal[i] << ": identifiers without braces";
  }

  EXPECT_FALSE(update_.SaveTableOptionsSet(Dsn(), Options(kEducation, true, false)));

  EXPECT_EQ(Categories(kEducation), Ids({kOneToOne, kPersonnel}))
      << "all self-service categories left";
  EXPECT_FALSE(HasColumn("HRMS_UserTable_2", "IsDefaultSingletonValue"));
  EXPECT_EQ(One("SELECT COUNT(*) FROM sysobjects WHERE name = 'df_HRMS_UserTable_2_IsDefaultSingletonValue'"), "0");
  EXPECT_EQ(One("SELECT COUNT(*) FROM HRMS_Fields WHERE TableID = " + Q(kEducation) +
                " AND sys_field_name_ = 'IsDefaultSingletonValue'"),
            "0");
  EXPECT_EQ(One("SELECT TableType FROM HRMS_Tables WHERE ID = " + Q(kEducation)), "1");
  EXPECT_EQ(One("SELECT COUNT(*) FROM HRMS_UserTable_2"), "6") << "rows are kept";
}

TEST_P(TableMaintenanceTest, OptionCasesChangeOnlyWhatTheyAskFor) {
  struct Case {
    const char* name;
    std::string_view table;
    std::shared_ptr<HostDictionary> request;
    std::vector<std::string> categories;
    std::string table_type;
    int marker_fields;
  };
  const Case cases[] = {
      {"one-to-many again adds no second marker", kWorkHistory, Options(kWorkHistory, false, true, 1),
       Ids({kOneToMany, kPersonnel, kSelfView}), "2", 1},
      {"flags of the wrong kind do not count", kEducation, Options(kEducation, 1, 1, true, true, true),
       Ids({kOneToOne, kPersonnel}), "1", 0},
      {"both kinds: one-to-one wins and leaves no marker", kEducation, Options(kEducation, true, true),
       Ids({kOneToOne, kPersonnel}), "1", 0},
      {"a table outside the personnel category changes only its type", kEducationCodes,
       Options(kEducationCodes, false, true, 1, 1, 1), Ids({"{460DDA0D-4320-4F5A-A786-29957D2E664D}"}), "2", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    EXPECT_FALSE(update_.SaveTableOptionsSet(Dsn(), c.request));
    EXPECT_EQ(Categories(c.table), c.categories);
    EXPECT_EQ(One("SELECT TableType FROM HRMS_Tables WHERE ID = " + Q(c.table)), c.table_type);
    EXPECT_EQ(One("SELECT COUNT(*) FROM HRMS_Fields WHERE TableID = " + Q(c.table) +
                  " AND sys_field_name_ = 'IsDefaultSingletonValue'"),
              std::to_string(c.marker_fields));
    std::string physical = One("SELECT sys_table_name FROM HRMS_Tables WHERE ID = " + Q(c.table));
    EXPECT_EQ(HasColumn(physical, "IsDefaultSingletonValue"), c.marker_fields == 1);
  }
}

TEST_P(TableMaintenanceTest, OptionsFailingAtTheBridgeLeaveTheTableAsItWas) {
  Bridge({"UpdateNewTable"});
  auto before = Snapshot();
  ComError error = Raised([&] { update_.SaveTableOptionsSet(Dsn(), Options(kEducation, false, true, 1)); });
  EXPECT_EQ(error.Source(), "Velmora.DictUpdate.CallHrUserReportDataAutoEdit");
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(HasColumn("HRMS_UserTable_2", "IsDefaultSingletonValue"));
}

TEST_P(TableMaintenanceTest, RenameWritesTheNameOfTheCallersLanguage) {
  struct Case {
    const char* language;
    std::string changed_column;
    std::string bridge_line;
  };
  const Case cases[] = {
      {"CHS", "Name", "UpdateTableName|zh-CHS|"},
      {"CHT", "Name_CHT", "UpdateTableName|zh-CHT|"},
      {"EN", "Name_EN", "UpdateTableName|en|"},
      {"XX", "Name", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Fresh();
    auto request = Dict({{"TableID", Variant(kEducation)}, {"TableName", Variant("学历'甲")},
                         {"TableName_CHT", Variant("學歷'乙")}, {"TableName_EN", Variant("Degree 'C'")},
                         {"TableInfo", Variant("说明")}, {"Sequence", Variant("42")},
                         {"Key", Variant(c.language == std::string("EN")    ? "Personnel Information Tables"
                                         : c.language == std::string("CHT") ? "人事資訊表"
                                                                            : "人事信息表")},
                         {"OperatorIP", Variant("10.1.1.1")}, {"OperatorHost", Variant("hr-9")}});
    EXPECT_FALSE(update_.SaveTableNameEdit(Dsn(c.language), request));

    auto column = [&](const std::string& name) { return One("SELECT " + name + " FROM HRMS_Tables WHERE ID = " + Q(kEducation)); };
    const std::map<std::string, std::string> wanted{{"Name", "学历'甲"}, {"Name_CHT", "學歷'乙"}, {"Name_EN", "Degree 'C'"}};
    const std::map<std::string, std::string> old{{"Name", "学历信息"}, {"Name_CHT", "學歷資訊"}, {"Name_EN", "Education"}};
    for (const auto& [name, value] : wanted) {
      EXPECT_EQ(column(name), name == c.changed_column ? value : old.at(name)) << name;
    }
    EXPECT_EQ(column("Description"), "说明");
    EXPECT_EQ(column("FSequence"), "42");
    EXPECT_EQ(column("FOperatorIP"), "10.1.1.1");
    EXPECT_EQ(column("FOperatorHost"), "hr-9");
    auto journal = Journal();
    std::vector<std::string> renames;
    for (const std::string& line : journal) {
      if (line.rfind("UpdateTableName", 0) == 0) renames.push_back(line);
    }
    if (c.bridge_line.empty()) {
      EXPECT_TRUE(renames.empty());
    } else {
      ASSERT_EQ(renames.size(), 1u);
      EXPECT_EQ(renames[0].rfind(c.bridge_line, 0), 0u) << renames[0];
      EXPECT_NE(renames[0].find("|" + wanted.at(c.changed_column) + "|{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}|"),
                std::string::npos)
          << renames[0];
    }
  }
}

TEST_P(TableMaintenanceTest, RenameRefusalsChangeNothing) {
  auto before = Snapshot();
  auto request = [](Variant sequence, const char* key) {
    return Dict({{"TableID", Variant(kEducation)}, {"TableName", Variant("新名")}, {"Sequence", sequence},
                 {"Key", Variant(key)}});
  };
  ComError not_number = Raised([&] { update_.SaveTableNameEdit(Dsn(), request(Variant("7; DROP TABLE x"), "人事信息表")); });
  EXPECT_NE(not_number.Description().find("\"Sequence\""), std::string::npos) << not_number.Description();
  ComError no_category = Raised([&] { update_.SaveTableNameEdit(Dsn(), request(Variant(3), "没有这个类别")); });
  EXPECT_EQ(no_category.Number(), kErrInvalidProcedureCall);
  EXPECT_EQ(no_category.Description(), "表类别中不存在Class='没有这个类别'");
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(One("SELECT Name FROM HRMS_Tables WHERE ID = " + Q(kEducation)), "学历信息");

  // A blank identifier is still stamped, and the stamp's statement fails: no rename, no notice.
  ComError blank = Raised([&] {
    update_.SaveTableNameEdit(Dsn(), Dict({{"TableID", Variant(" ")}, {"Key", Variant("人事信息表")}}));
  });
  EXPECT_EQ(blank.NativeError(), 8169) << blank.Description();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(Journal().empty());
}

TEST_P(TableMaintenanceTest, DeletingATableRemovesWhatIsItsOwnAndNoFieldOfAnotherTable) {
  struct Case {
    const char* name;
    std::string_view table;
    std::string physical;
    const char* prepare;
    std::string check;  // a query on what remains, and its answer
    std::string answer;
  };
  const Case cases[] = {
      {"work history: options, order, web layout, same-structure pair", kWorkHistory, "HRMS_UserTable_1", "",
       "SELECT FIsSameStruct FROM HRMS_Tables WHERE ID = " + Q(kPartTime), "0"},
      {"the structure twin: its partner no longer has a pair", kPartTime, "HRMS_UserTable_4", "",
       "SELECT FIsSameStruct FROM HRMS_Tables WHERE ID = " + Q(kWorkHistory), "0"},
      // The referring field keeps its table reference, and a view reference set on purpose.
      {"a code table another table's field refers to", kEducationCodes, "HRMS_UserTable_3",
       "DELETE FROM PUB_SchemaRefData WHERE TableSysName = 'HRMS_UserTable_3'\n"
       "UPDATE HRMS_Fields SET FRefViewFieldID = RefShowFieldID, FRefViewName = 'V' "
       "WHERE ID = '{E261BEB9-63AA-43FA-A2E8-23A9825A5C85}'",
       "SELECT COUNT(*) FROM HRMS_Fields WHERE ID = '{E261BEB9-63AA-43FA-A2E8-23A9825A5C85}' AND RefFieldID IS NOT NULL "
       "AND FRefViewFieldID IS NOT NULL AND FRefTableName <> ''",
       "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (*c.prepare) Execute(c.prepare);
    auto fields = Query("SELECT ID FROM HRMS_Fields WHERE TableID = " + Q(c.table));
    ASSERT_FALSE(ReferencesTo(c.table, fields, c.physical).empty());
    const std::string before_tables = One("SELECT COUNT(*) FROM HRMS_Tables");
    const std::string others = "SELECT * FROM HRMS_Fields WHERE TableID <> " + Q(c.table) + " ORDER BY ID";
    const auto other_fields = DemoDictUpdateTest::Query(others);

    EXPECT_FALSE(update_.DeleteTableInfo(Dsn(), std::string(c.table), "人事信息表"));

    EXPECT_EQ(ReferencesTo(c.table, fields, c.physical), std::vector<std::string>{});
    EXPECT_EQ(One(c.check), c.answer);
    EXPECT_EQ(DemoDictUpdateTest::Query(others), other_fields) << "no row of another table's fields changes";
    EXPECT_EQ(std::stoi(One("SELECT COUNT(*) FROM HRMS_Tables")), std::stoi(before_tables) - 1);
    auto journal = Journal();
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[1].rfind("RemoveTable|zh-CHS|", 0), 0u) << journal[1];
  }
}

TEST_P(TableMaintenanceTest, RefusedOrFailedDeletionsLeaveEverything) {
  struct Case {
    const char* name;
    std::string_view table;
    const char* key;
    std::vector<std::string> failing;
    std::string source;
    std::string description;
  };
  const Case cases[] = {
      {"referred to by a scheme item", kEducationCodes, "国家人事代码标准", {}, "Velmora.DictUpdate::DeleteTableInfo",
       "本表已经被表PUB_SchemaRefData引用，不能删除！"},
      {"blank category", kWorkHistory, "", {}, "", "表类别中不存在Class=''"},
      {"unknown category", kWorkHistory, "无此类别", {}, "", "表类别中不存在Class='无此类别'"},
      {"the bridge fails", kWorkHistory, "人事信息表", {"RemoveTable"}, "Velmora.DictUpdate.CallHrUserReportDataAutoEdit",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Bridge(c.failing);
    auto before = Snapshot();
    ComError error = Raised([&] { update_.DeleteTableInfo(Dsn(), std::string(c.table), c.key); });
    EXPECT_EQ(error.Number(), kErrInvalidProcedureCall);
    EXPECT_EQ(error.Source(), c.source);
    if (!c.description.empty()) {
      EXPECT_EQ(error.Description(), c.description);
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(One("SELECT COUNT(*) FROM HRMS_UserTable_1"), "5");
  }

  // A table whose row is already gone: the deletes find nothing and no table is dropped.
  Fresh();
  auto before = Snapshot();
  EXPECT_FALSE(update_.DeleteTableInfo(Dsn(), "{0F0F0F0F-0000-0000-0000-000000000001}", "人事信息表"));
  EXPECT_EQ(Snapshot(), before);
}

TEST_P(TableMaintenanceTest, PrimaryKeyIsStoredAsGiven) {
  const std::string field = "{41E2D998-4042-4ACE-9133-26BDC103143F}";
  EXPECT_FALSE(update_.SaveTablePrimaryKey(Dsn(), std::string(kWorkHistory), field));
  EXPECT_EQ(One("SELECT PrimaryKeyID FROM HRMS_Tables WHERE ID = " + Q(kWorkHistory)), schema::id::Unbraced(field));
}

TEST_P(TableMaintenanceTest, SelfServiceChecksNameTheCategoriesWithoutFields) {
  struct Case {
    const char* name;
    std::string_view table;
    Variant my_info;
    Variant edit_info;
    const char* language;
    std::string expected;
  };
  const Case cases[] = {
      {"fields in both, view asked", kWorkHistory, 1, 0, "CHS", "\r\n"},
      {"fields in both, both asked", kWorkHistory, 1, 1, "CHS", "\r\n"},
      {"no fields, both asked", kPartTime, 1, 1, "CHS",
       "该表没有字段属于[个人信息查看]类别!\r\n该表没有字段属于[个人信息维护]类别!"},
      {"no fields, maintenance asked, in English", kPartTime, 0, 1, "EN",
       "No field of this table belongs to the category [Personal Information Maintenance]!"},
      {"True is not 1", kPartTime, true, true, "CHS", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = Dict({{"TableID", Variant(c.table)}, {"IsMyInfo", c.my_info}, {"IsEmpEditInfo", c.edit_info}});
    EXPECT_EQ(update_.ChkTableCategorys(Dsn(c.language), request), c.expected);
  }
  // A check that the database refuses answers with its error message instead of raising.
  auto malformed = Dict({{"TableID", Variant("not-an-identifier")}, {"IsEmpEditInfo", Variant(1)}});
  EXPECT_EQ(update_.ChkTableCategorys(Dsn(), malformed), "检查该表是否有字段属于[个人信息维护]类别时,数据库操作出错!");
}

VELMORA_INSTANTIATE_ON_BACKENDS(TableMaintenanceTest);

}  // namespace
}  // namespace velmora::dictupdate::testing
