// Same-structure pairs, record order, adopted lost columns, the workflow notice to the report
// bridge and the list of shown tables: on a demo database, and the statements each one sends.
#include <algorithm>
#include <functional>
#include <regex>

#include "ado/recordset.h"
#include "dictupdate/fixture.h"
#include "frame/localize_message.h"
#include "host/object_context.h"

namespace velmora::dictupdate::testing {
namespace {

// Exercises same-structure pairs, record-order lists, adoption of undescribed columns, the
// workflow notice and the shown-table listing. All but the last test run against the demo
// database; the last runs against a recording stub and checks each statement sent. The constants
// name demo tables and fields by identifier. Bare, Part, StartsWith, LostColumn and
// WithNewIdentifier shape requests and compare results. Tests with several cases rebuild the
// fixture with TearDown and SetUp per case, so each case starts from the same data. Bridge calls
// are read back from Journal in call order.
const std::string kWork = "{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}";       // HRMS_UserTable_1, personnel
const std::string kEducation = "{A789E72C-772F-44BF-81BF-736C2D40DAB3}";  // HRMS_UserTable_2, personnel
const std::string kPartTime = "{65CC8540-A73D-420C-865B-DC09FDFB03C6}";   // HRMS_UserTable_4, personnel
const std::string kCodes = "{64948A0A-93B3-46F2-B4C3-CCB82B91E2FC}";      // HRMS_UserTable_3, code table
const std::string kStartDate = "{41E2D998-4042-4ACE-9133-26BDC103143F}";  // HRMS_UserField_1 of work history
const std::string kEmployer = "{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}";   // HRMS_UserField_3 of work history
// Used as a table identifier with no HRMS_Tables row, so a record-order row can point at a table
// that is gone.
const std::string kGone = "{0F0F0F0F-0000-4000-8000-000000000000}";       // no table has it

// An identifier as the database file shows it: without braces.
std::string Bare(const std::string& id) { return id.substr(1, id.size() - 2); }

// The sync-failure text in the default language. Refused adoptions return it at the start of their
// result, and the workflow test compares it after localizing it for EN.
const std::string kSyncFailure =
    "自动同步自定义报表时发生错误，原因可能是系统管理员没有先做报表信息同步引起的。请联系系统管理员。";

class SameStructureTest : public DemoDictUpdateTest {};

// rfind starting at position 0 can only match at the start, so this tests for a prefix without
// scanning the rest of the text.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The `index`th of the "|"-joined parts of `row`.
std::string Part(const std::string& row, int index) {
  size_t begin = 0;
  // Each step moves begin past the next '|'. For "a|b|c" and index 2, begin goes to 2 and then 4.
  // The substring then runs to the end, because find returns npos.
  for (int i = 0; i < index; ++i) begin = row.find('|', begin) + 1;
  return row.substr(begin, row.find('|', begin) - begin);
}

TEST_P(SameStructureTest, PairsKeepTheTableFlagInStep) {
  auto pairs = [&] { return Query("SELECT COUNT(*) FROM HRMS_SameStructTables WHERE FTableID='" + kEducation + "'")[0]; };
  auto flag = [&] { return Query("SELECT FIsSameStruct FROM HRMS_Tables WHERE ID='" + kEducation + "'")[0]; };

  // Saving the same pair twice must still leave one row, and a second partner makes two.
  EXPECT_FALSE(update_.SaveSameStructTable(DemoDsn(), kEducation, kWork));
  EXPECT_FALSE(update_.SaveSameStructTable(DemoDsn(), kEducation, kWork));
  EXPECT_FALSE(update_.SaveSameStructTable(DemoDsn(), kEducation, kPartTime));
  EXPECT_EQ(pairs(), "2") << "saving a pair twice leaves one row";
  // The flag stays 1 while any pair remains and returns to 0 only when the last one is removed, as
  // the steps below check.
  EXPECT_EQ(flag(), "1");

  EXPECT_FALSE(update_.DelSameStructTable(DemoDsn(), kEducation, kWork));
  EXPECT_EQ(pairs(), "1");
  EXPECT_EQ(flag(), "1") << "one pair is left";
  EXPECT_FALSE(update_.DelSameStructTable(DemoDsn(), kEducation, kPartTime));
  EXPECT_EQ(pairs(), "0");
  EXPECT_EQ(flag(), "0");
}

TEST_P(SameStructureTest, BlankOrHostileTableChangesNoPair) {
  const auto before = Query("SELECT * FROM HRMS_SameStructTables");
  const auto flags = Query("SELECT ID, FIsSameStruct FROM HRMS_Tables");
  // Blank and empty first ids return false without raising, and the last call is committed; the
  // checks at the end show that no pair or flag changed.
  EXPECT_FALSE(update_.SaveSameStructTable(DemoDsn(), "  ", kEducation));
  EXPECT_FALSE(update_.DelSameStructTable(DemoDsn(), "", kPartTime));
  EXPECT_EQ(host::LastCallOutcome(), host::Outcome::kCommitted);
  // Quotes that would close the literal, ahead of the identifier: still one text, which is no
  // identifier. (After a whole identifier the server reads its first 38 characters and ignores
  // the rest, so the text must start badly to be refused.)
  const std::string hostile = "' OR '1'='1" + kWork;
  // The refusal's description must name uniqueidentifier. Both the pairs and every table's flag
  // must then match their earlier state.
  ComError error = Raised([&] { update_.DelSameStructTable(DemoDsn(), hostile, kPartTime); });
  EXPECT_NE(error.Description().find("uniqueidentifier"), std::string::npos) << error.Description();
  EXPECT_EQ(Query("SELECT * FROM HRMS_SameStructTables"), before);
  EXPECT_EQ(Query("SELECT ID, FIsSameStruct FROM HRMS_Tables"), flags);
}

TEST_P(SameStructureTest, RecordOrderIsReplacedAndSizeZeroRemovesIt) {
  const std::string order =
      "SELECT sys_table_name, FieldID, sys_field_name_, Index_, Order_ FROM HRMS_TableRecordSequence WHERE TableID='" +
      kWork + "' ORDER BY Index_";
  // Three entries, with the same field twice, and Order values 1, " 0 " and a quoted text. Index_
  // follows the entry number, so the rows read 1, 2, 3. " 0 " is stored as 0, and 'it''s desc'
  // loses its outer quotes and its doubled quote. sys_table_name is looked up from the table row,
  // since the request gives none.
  update_.SaveOrderFields(DemoDsn(), Dict({{"TableID", Variant(kWork)}, {"Size", Variant(3)},
                                           {"FieldID1", Variant(kEmployer)}, {"FieldName1", Variant("HRMS_UserField_3")},
                                           {"Order1", Variant(1)}, {"FieldID2", Variant(kStartDate)},
                                           {"FieldName2", Variant("HRMS_UserField_1")}, {"Order2", Variant(" 0 ")},
                                           {"FieldID3", Variant(kEmployer)}, {"FieldName3", Variant("HRMS_UserField_3")},
                                           {"Order3", Variant("'it''s desc'")}}));
  EXPECT_EQ(Query(order), (std::vector<std::string>{"HRMS_UserTable_1|" + Bare(kEmployer) + "|HRMS_UserField_3|1|1",
                                                    "HRMS_UserTable_1|" + Bare(kStartDate) + "|HRMS_UserField_1|2|0",
                                                    "HRMS_UserTable_1|" + Bare(kEmployer) + "|HRMS_UserField_3|3|it's desc"}));

  // No Size key: the old rows are deleted and none are added.
  update_.SaveOrderFields(DemoDsn(), Dict({{"TableID", Variant(kWork)}}));
  EXPECT_TRUE(Query(order).empty());
}

TEST_P(SameStructureTest, RecordOrderFailuresKeepTheOldOrder) {
  struct Case {
    const char* what;
    std::string prepare;
    std::string table;
    Variant order;
    int32_t number;
    std::string description;
  };
  // The first two cases break the table before the call: an order row for kGone, which has no
  // table row, and a blank physical name. Both give number 5 with a stored message. The other four
  // send an Order1 that is neither a number nor a whole quoted text, one of them none at all, and
  // give number 13 quoting the value.
  const Case cases[] = {
      {"row gone",
       "INSERT INTO HRMS_TableRecordSequence (TableID, sys_table_name, FieldID, sys_field_name_, Index_, Order_) VALUES ('" +
           kGone + "', 'HRMS_UserTable_9', '" + kEmployer + "', 'HRMS_UserField_3', 1, '1')",
       kGone, Variant(1), 5, "数据表已经被他人删除！"},
      {"blank physical name", "UPDATE HRMS_Tables SET sys_table_name=' ' WHERE ID='" + kWork + "'", kWork, Variant(1), 5,
       "物理表名为空，请检查！"},
      {"statement as order", "", kWork, Variant("1); DELETE FROM HRMS_Tables; --"), 13,
       "The request's \"Order1\" must be a number or a quoted text such as 'desc', but it is \"1); DELETE FROM HRMS_Tables; --\"."},
      {"quote that ends early", "", kWork, Variant("'a'); DELETE FROM HRMS_Tables; --'"), 13,
       "The request's \"Order1\" must be a number or a quoted text such as 'desc', but it is \"'a'); DELETE FROM HRMS_Tables; --'\"."},
      {"bare word", "", kWork, Variant("desc"), 13,
       "The request's \"Order1\" must be a number or a quoted text such as 'desc', but it is \"desc\"."},
      {"order missing", "", kWork, Variant(), 13,
       "The request's \"Order1\" must be a number or a quoted text such as 'desc', but it is \"\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilding the fixture per case undoes the previous case's prepare statement.
    TearDown();
    SetUp();
    if (!c.prepare.empty()) Execute(c.prepare);
    const auto before = Query("SELECT * FROM HRMS_TableRecordSequence");
    auto request = Dict({{"TableID", Variant(c.table)}, {"Size", Variant(1)}, {"FieldID1", Variant(kEmployer)},
                         {"FieldName1", Variant("HRMS_UserField_3")}});
    // An empty Variant leaves the key out, so the message for the missing order shows an empty
    // value.
    if (!c.order.IsEmpty()) request->SetValue("Order1", c.order);
    ComError error = Raised([&] { update_.SaveOrderFields(DemoDsn(), request); });
    EXPECT_EQ(error.Number(), c.number);
    // Source is empty for these refusals, unlike the SaveFieldEdit refusals, which name the
    // method.
    EXPECT_EQ(error.Source(), "");
    EXPECT_EQ(error.Description(), c.description);
    // The statement list in the last test starts a save with a DELETE, yet the old rows must
    // survive each refusal.
    EXPECT_EQ(Query("SELECT * FROM HRMS_TableRecordSequence"), before);
  }
}

// A lost-column request whose last entry (number 3) is the one to adopt; entry 1 holds values
// that would fail if it were read.
std::shared_ptr<HostDictionary> LostColumn(const std::string& table, const std::string& column, const std::string& name,
                                           const std::string& type, Variant length = Variant(200)) {
  // Count 3 with no entry 2. Entry 1 holds "not read" in Length1 and TableID1, so parsing them
  // would fail. TableName3 and SysTableName3 are fixed, and the other entry-3 keys come from the
  // arguments.
  return Dict({{"Count", Variant(3)}, {"SysFieldName1", Variant("HRMS_UserField_1")}, {"FieldName1", Variant("起始日期")},
               {"Length1", Variant("not read")}, {"TableID1", Variant("not read")}, {"TableName3", Variant("表")},
               {"SysTableName3", Variant("HRMS_UserTable_1")}, {"SysFieldName3", Variant(column)},
               {"FieldName3", Variant(name)}, {"DataType3", Variant(type)}, {"Length3", length},
               {"Scale3", Variant(0)}, {"TableID3", Variant(table)}});
}

TEST_P(SameStructureTest, LostColumnsAreAdoptedOrRefusedWithAMessage) {
  const std::string remarks = "HRMS_UserField_16";  // the demo's undescribed column of work history
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::shared_ptr<HostDictionary> request;
    std::string result;  // the result starts with it; "" means success
    std::string field;   // the adopted field row, "" when none
    int memberships;     // category and report memberships of the new field
    int bridge_calls;
  };
  // Type names are given as a user would write them, spaces included; the stored row shows text
  // and unknown names as nvarchar and the unique-identifier name as uniqueidentifier. The 5
  // memberships are two field categories and three report rows, as the stub test's statements
  // show, and a unique identifier gets none. A table outside personnel gets its row and
  // memberships but no bridge call. A missing bridge makes no call, and a failing one is called
  // once.
  const std::vector<Case> cases{
      {"personnel text column", [] {}, LostColumn(kWork, remarks, "旧版备注", " 文本 "), "",
       "旧版备注|nvarchar|200|0|旧版备注|0|-1|0|0", 5, 3},
      {"unique identifier", [] {}, LostColumn(kWork, remarks, "旧版标识", "唯一标识"), "",
       "旧版标识|uniqueidentifier|200|0|旧版标识|0|-1|0|0", 0, 3},
      {"unknown type name", [] {}, LostColumn(kWork, remarks, "旧版备注", "备注"), "",
       "旧版备注|nvarchar|200|0|旧版备注|0|-1|0|0", 5, 3},
      {"table outside personnel", [this] { Execute("ALTER TABLE HRMS_UserTable_3 ADD HRMS_UserField_90 int NULL"); },
       LostColumn(kCodes, "HRMS_UserField_90", "级别", "整型", Variant(4)), "", "级别|int|4|0|级别|0|-1|0|0", 5, 0},
      {"same name", [] {}, LostColumn(kWork, remarks, "起始日期", "文本"), "相同字段名称在数据字典中已经存在", "", 0, 0},
      {"described column", [] {}, LostColumn(kWork, "HRMS_UserField_1", "开始", "日期"),
       "数据表中没有这个尚未登记的字段：HRMS_UserField_1", "", 0, 0},
      {"no such column", [] {}, LostColumn(kWork, "HRMS_UserField_99", "不存在", "文本"),
       "数据表中没有这个尚未登记的字段：HRMS_UserField_99", "", 0, 0},
      {"length not a number", [] {}, LostColumn(kWork, remarks, "旧版备注", "文本", Variant("200')--")),
       kSyncFailure + "The request's \"Length3\" must be a number", "", 0, 0},
      {"bridge missing", [this] { Bridge({}, false); }, LostColumn(kWork, remarks, "旧版备注", "文本"), kSyncFailure, "",
       0, 0},
      {"bridge fails", [this] { Bridge({"UpdateNewField"}); }, LostColumn(kWork, remarks, "旧版备注", "文本"),
       kSyncFailure, "", 0, 1},
  };
  // One "fields|memberships" row, so a single query shows how many field and membership rows each
  // case added.
  const std::string totals = "SELECT (SELECT COUNT(*) FROM HRMS_Fields), (SELECT COUNT(*) FROM HRMS_FieldCategoryMembers) + "
                             "(SELECT COUNT(*) FROM PUB_ReportFieldMembers)";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Runs after the rebuild, so its column or bridge change lasts only for this case.
    c.prepare();
    const std::string before = Query(totals)[0];
    // Read from the request before the call, to build the expected field row and bridge tail.
    const std::string table = c.request->Value("TableID3").ToString();
    const std::string column = c.request->Value("SysFieldName3").ToString();
    const std::string name = c.request->Value("FieldName3").ToString();

    std::string result = update_.SaveLostDataTable(DemoDsn(), c.request);

    // Together these say the result starts with the expected text and is empty exactly when
    // success is expected, since an empty prefix matches anything.
    EXPECT_TRUE(StartsWith(result, c.result)) << result;
    EXPECT_EQ(result.empty(), c.result.empty()) << result;
    const int fields = c.field.empty() ? 0 : 1;
    // For example, from "40|100" an adopted text column must give "41|105".
    EXPECT_EQ(Query(totals)[0], std::to_string(std::stoi(Part(before, 0)) + fields) + "|" +
                                    std::to_string(std::stoi(Part(before, 1)) + c.memberships));
    if (!c.field.empty()) {
      EXPECT_EQ(Query("SELECT Name, DataType, DataLength, FWeiSu, Remark, Built_in, Sequence_, IsLocked, ImpPaDisPlay "
                      "FROM HRMS_Fields WHERE TableID='" + table + "' AND sys_field_name_='" + column + "'"),
                std::vector<std::string>{c.field});
    }
    auto journal = Journal();
    EXPECT_EQ(static_cast<int>(journal.size()), c.bridge_calls);
    // A three-call journal is compared line by line, one call each for zh-CHS, zh-CHT and en. The
    // tail carries the connect string, table, field name, column, the stored type from c.field,
    // the personnel category and two empty parts.
    if (c.bridge_calls == 3 && journal.size() == 3) {
      const std::string tail = "|" + DemoConnectString() + "|" + table + "|" + name + "|" +
                               column + "|" + Part(c.field, 1) + "|" + std::string(kPersonnel) + "||";
      EXPECT_EQ(journal, (std::vector<std::string>{"UpdateNewField|zh-CHS" + tail, "UpdateNewField|zh-CHT" + tail,
                                                   "UpdateNewField|en" + tail}));
    }
  }
}

TEST_P(SameStructureTest, WorkflowNoticeUsesTheLanguageOfTheObjectsLatestCall) {
  const std::string connect = DemoConnectString();
  // A new object with no earlier call sends the notice in zh-CHS.
  DictUpdate fresh;
  fresh.SynchroWorkFlowUTable(connect, kWork, "{C1}");
  auto journal = Journal();
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[0], "GetRefAndIssuedReport|zh-CHS|" + connect + "|" + kWork);
  // The table list is taken from the last "|" part of the second call, so the test need not know
  // it but still checks that all three languages get the same one.
  const std::string list = journal[1].substr(journal[1].rfind('|') + 1);
  EXPECT_EQ(journal[1], "UpdateNewTable|zh-CHS|" + connect + "|" + kWork + "|{C1}|" + list);
  EXPECT_EQ(journal[2], "UpdateNewTable|zh-CHT|" + connect + "|" + kWork + "|{C1}|" + list);
  EXPECT_EQ(journal[3], "UpdateNewTable|en|" + connect + "|" + kWork + "|{C1}|" + list);

  // A call through an EN connection switches the object's language, so the next lookup goes out in
  // en. The earlier four entries stay, which puts that lookup at index 4.
  fresh.GetAllPaTableInfo(DemoDsn("EN"));
  fresh.SynchroWorkFlowUTable(connect, kWork, "{C1}");
  EXPECT_EQ(Journal().at(4), "GetRefAndIssuedReport|en|" + connect + "|" + kWork);

  // With no bridge, the notice is raised as an error. Its description starts with the localized
  // sync-failure text and goes on past it.
  Bridge({}, false);
  ComError error = Raised([&] { fresh.SynchroWorkFlowUTable(connect, kWork, "{C1}"); });
  EXPECT_EQ(error.Number(), 5);
  EXPECT_EQ(error.Source(), "Velmora.DictUpdate::SynchroWorkFlowUTable");
  EXPECT_TRUE(StartsWith(error.Description(), frame::LocalizeMessage(kSyncFailure, "EN"))) << error.Description();
  EXPECT_GT(error.Description().size(), frame::LocalizeMessage(kSyncFailure, "EN").size());
}

TEST_P(SameStructureTest, ShownTablesComeOncePerShownCategory) {
  // Picks another shown category, not personnel and not the excluded identifier, and adds the work
  // table to it, giving the work table at least two shown categories.
  auto other = Query("SELECT TOP 1 ID FROM HRMS_TableCategories WHERE IsShowInDict=1 AND ID<>'" + std::string(kPersonnel) +
                     "' AND ID<>'E9309364-50A4-4B67-A8D1-CB5EFE07293C'");
  ASSERT_EQ(other.size(), 1u);
  Execute("INSERT INTO HRMS_TableCategoryMembers (TableID, CategoryID) VALUES ('" + kWork + "', '" + other[0] + "')");
  // The listing has one row per table and shown category. FieldSysName is the primary-key column,
  // ID here.
  auto rows = std::dynamic_pointer_cast<ado::Recordset>(update_.GetAllPaTableInfo(DemoDsn()));
  ASSERT_TRUE(rows);
  std::vector<std::string> work_rows;
  bool view_listed = false;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    // No view may appear, since the listing keeps only rows with isview = 0.
    view_listed = view_listed || rows->Value("sys_table_name").ToString() == "V_EmpBaseInfo";
    if (rows->Value("ID").ToString() != kWork) continue;
    work_rows.push_back(rows->Value("TableCategryName").ToString() + "|" + rows->Value("FieldSysName").ToString());
  }
  // Built in category-name order, matching the listing's order by c.Name.
  auto expected = Query("SELECT c.Name + '|ID' FROM HRMS_TableCategoryMembers m JOIN HRMS_TableCategories c ON "
                        "m.CategoryID=c.ID WHERE m.TableID='" + kWork + "' AND c.IsShowInDict=1 ORDER BY c.Name");
  EXPECT_EQ(work_rows, expected);
  EXPECT_GE(work_rows.size(), 2u);
  EXPECT_FALSE(view_listed);
}

// The statements of a representative call of each method, with the generated identifier of a
// new row shown as {NEW}.
std::vector<std::string> WithNewIdentifier(std::vector<std::string> statements) {
  // Matches the braced 36-character identifier that opens the VALUES of an HRMS_Fields insert; if
  // several statements match, the last match is kept.
  static const std::regex kNew(R"(INSERT HRMS_Fields\(.*VALUES\('(\{[0-9A-F-]{36}\})')");
  std::string id;
  for (const std::string& sql : statements) {
    std::smatch match;
    if (std::regex_search(sql, match, kNew)) id = match[1];
  }
  // No field insert was sent, so the statements are returned as recorded.
  if (id.empty()) return statements;
  for (std::string& sql : statements) {
    // Each search restarts from the beginning; it ends because {NEW} never contains the
    // identifier.
    for (size_t at = sql.find(id); at != std::string::npos; at = sql.find(id)) sql.replace(at, id.size(), "{NEW}");
  }
  return statements;
}

TEST_F(DictUpdateTest, SameStructureMethodsSendThePiecesInOrder) {
  // The quote in {S'x} appears doubled inside the literal; both pair methods start with this
  // delete.
  const std::string pair_delete = "Delete From HRMS_SameStructTables where FTableID='{T}' AND FStrucTableID='{S''x}' ";
  // The exact text GetAllPaTableInfo sends, spacing included.
  const std::string all_tables =
      std::string("SELECT DISTINCT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.sys_table_name, a.Description, a.Built_in, a.Category, ") +
      " a.PrimaryKeyID, a.IsView,a.FSequence,b.sys_field_Name_  as FieldSysName ,b.name as FieldName, " +
      " a.IsAllowAddNew,a.IsAllowEditField,a.IsEditOption,a.ViewStatus,a.TableType,a.IsLocked ,c.Name TableCategryName,c.Name_Cht as TableCategryName_Cht,c.Name_En as TableCategryName_En " +
      " FROM HRMS_Tables a Left outer join HRMS_Fields b on a.PrimarykeyID=b.id " +
      " INNER JOIN HRMS_TableCategoryMembers m ON a.ID = m.TableID  " + " INNER JOIN HRMS_TableCategories c ON m.CategoryID = c.ID " +
      " where c.IsShowindict=1 and c.id<>'E9309364-50A4-4B67-A8D1-CB5EFE07293C' and a.isview = 0 " +
      " order by  c.Name,a.sys_table_name,a.FSequence,a.Name ";
  struct Case {
    const char* method;
    std::function<void()> call;
    std::vector<std::string> expected;
  };
  // DelSameStructTable selects the remaining pairs between the delete and the flag update, and
  // SaveOrderFields deletes before it looks up the physical name and inserts.
  const std::vector<Case> cases{
      {"SaveSameStructTable", [&] { update_.SaveSameStructTable(Dsn(), "{T}", "{S'x}"); },
       {pair_delete,
        std::string("Insert into HRMS_SameStructTables (FTableID,FStrucTableID,FIsFixed ) ") + " Values ( '" + "{T}" +
            "','" + "{S''x}" + "',0 ) ",
        "Update hrms_tables set FIsSameStruct =1 where ID='{T}' "}},
      {"DelSameStructTable", [&] { update_.DelSameStructTable(Dsn(), "{T}", "{S'x}"); },
       {pair_delete, "select *  From HRMS_SameStructTables where FTableID='{T}' ",
        "Update hrms_tables set FIsSameStruct =0 where ID='{T}' "}},
      {"SaveOrderFields",
       [&] {
         update_.SaveOrderFields(Dsn(), Dict({{"TableID", Variant("{T}")}, {"Size", Variant(1)}, {"FieldID1", Variant("{F}")},
                                              {"FieldName1", Variant("HRMS_UserField_3")}, {"Order1", Variant(2)}}));
       },
       {"DELETE FROM HRMS_TableRecordSequence WHERE TableID='{T}'",
        "SELECT sys_table_name from hrms_tables where id='{T}'",
        std::string("INSERT INTO HRMS_TableRecordSequence(TableID,sys_table_name,FieldID,sys_field_name_,index_,Order_) ") +
            "VALUES('" + "{T}" + "','" + "HRMS_UserTable_1" + "','" + "{F}" + "','" + "HRMS_UserField_3" + "'," + "1" +
            "," + "2" + ")"}},
      {"SaveLostDataTable",
       [&] {
         // An empty result means the adoption went through against the stub.
         EXPECT_EQ(update_.SaveLostDataTable(Dsn(), LostColumn("{T}", "HRMS_UserField_16", "备注", "文本")), "");
       },
       {"SELECT COUNT(*) AS CNT FROM hrms_fields where tableid='{T}' AND name='备注'",
        std::string("SELECT COUNT(*) AS CNT FROM syscolumns c INNER JOIN sysobjects o ON c.id=o.id ") +
            " INNER JOIN HRMS_Tables t ON o.name=t.sys_table_name " + " WHERE t.ID='{T}' AND c.name='HRMS_UserField_16'" +
            " AND NOT EXISTS(SELECT 1 FROM HRMS_Fields f " + " WHERE f.TableID='{T}' AND f.sys_field_name_=c.name)",
        std::string("INSERT HRMS_Fields(ID,Name,sys_field_name_,datatype,datalength,FWeisu,tableid,Remark,Built_in,Sequence_,islocked,ImpPaDisPlay) ") +
            "VALUES('" + "{NEW}" + "','" + "备注" + "','" + "HRMS_UserField_16" + "','" + "nvarchar" + "'," + "200" +
            "," + "0" + ",'" + "{T}" + "','" + "备注" + "',0,-1,0,0)",
        "INSERT HRMS_FieldCategoryMembers(FieldID,CategoryID) VALUES('{NEW}','{A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6}')",
        "INSERT HRMS_FieldCategoryMembers(FieldID,CategoryID) VALUES('{NEW}','{8B6C9D54-3C40-4F37-8D95-972DA66D59CA}')",
        "INSERT PUB_ReportFieldMembers(FieldID,ReportName,Status) VALUES('{NEW}','CustomEmpDetailInfo',1)",
        "INSERT PUB_ReportFieldMembers(FieldID,ReportName,Status) VALUES('{NEW}','CustomEmpDetailInfo',2)",
        "INSERT PUB_ReportFieldMembers(FieldID,ReportName,Status) VALUES('{NEW}','CustomEmpDetailInfo',4)",
        "select * from hrms_tablecategorymembers where (categoryid='{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}' and "
        "tableid='{T}')"}},
      {"GetAllPaTableInfo", [&] { update_.GetAllPaTableInfo(Dsn()); }, {all_tables}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    TearDown();
    SetUp();
    // Stub answers: the physical-name lookup returns HRMS_UserTable_1 and the column check returns
    // a count of 1, so SaveOrderFields and SaveLostDataTable get past their checks.
    Db().On("SELECT sys_table_name from hrms_tables", Rows({"sys_table_name"}, {{Variant("HRMS_UserTable_1")}}));
    Db().On("FROM syscolumns c", Rows({"CNT"}, {{Variant(1)}}));
    c.call();
    // Enlisted holds the statements sent in order; they are compared after the generated field
    // identifier is replaced with {NEW}.
    EXPECT_EQ(WithNewIdentifier(Db().Enlisted()), c.expected);
  }
}

VELMORA_INSTANTIATE_ON_BACKENDS(SameStructureTest);

}  // namespace
}  // namespace velmora::dictupdate::testing
