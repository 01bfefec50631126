// Setting and clearing a field's table and view references on the demonstration database, the
// refusal while the column holds data, and the statements each method sends.
#include <functional>

#include "dictupdate/field_demo_database.h"
#include "dictupdate/fixture.h"

namespace velmora::dictupdate::testing {
namespace {

// Of appends the field id and closing quote to this prefix; the resulting row joins these twelve
// columns with "|" in this order, which is the layout the expected table-reference strings follow.
constexpr const char* kTableReference =
    "SELECT RefFieldID, RefShowFieldID, FBusinessTypeID, FRefTableName, FRefTableNameAS, FRefFieldName, "
    "FRefShowFieldName, FRefShowFieldName_CHT, FRefShowFieldName_EN, FToteFieldName1, FToteFieldName2, "
    "FToteFieldName3 FROM HRMS_Fields WHERE ID = '";
// The four view-reference columns, read the same way, so the expected strings hold four values.
constexpr const char* kViewReference =
    "SELECT FRefViewFieldID, FRefViewFieldName, FRefViewName, FRefViewNameAS FROM HRMS_Fields WHERE ID = '";

// Drops the first and last characters, turning a braced id such as "{B0000000-...-00000000000B}"
// into the unbraced form the demonstration database returns; it expects an id of at least two
// characters.
std::string Bare(std::string_view id) { return std::string(id.substr(1, id.size() - 2)); }

class FieldReferencesTest : public FieldDemoDatabase {
 protected:
  // The part-time job title, whose column is emptied so that its reference may change.
  void SetUp() override {
    FieldDemoDatabase::SetUp();
    // A skipped test has no database, so nothing may be executed on it.
    if (IsSkipped()) return;
    // The table reference is refused while the column holds any value, even an empty text, so
    // every row of the part-time title column is set to NULL first.
    Execute("UPDATE HRMS_UserTable_4 SET HRMS_UserField_15 = NULL");
  }
  // The row of `query` for `field`, identifiers as the database shows them (without braces).
  std::string Of(const char* query, std::string_view field = demo::kPartTimeTitle) const {
    // Query joins each row's columns with "|"; only the first row is kept, and a field with no row
    // yields "".
    auto rows = Query(query + std::string(field) + "'");
    return rows.empty() ? "" : rows[0];
  }
  // Points the part-time title at the code and code-name fields of HRMS_UserTable_3; the
  // apostrophe in the alias "o'level" checks that the quote survives the round trip unchanged.
  std::shared_ptr<HostDictionary> CodeReference(const char* business) const {
    return Dict({{"FieldID", Variant(demo::kPartTimeTitle)}, {"RefFieldID", Variant(demo::kCode)},
                    {"RefShowFieldID", Variant(demo::kCodeName)}, {"RefBusinessTypeID", Variant(business)},
                    {"RefTableSQLName", Variant("HRMS_UserTable_3")}, {"RefTableSQLNameAS", Variant("o'level")},
                    {"RefFieldSQLName", Variant("HRMS_UserField_10")}, {"RefShowFieldSQLName", Variant("HRMS_UserField_11")},
                    {"RefShowFieldSQLName_CHT", Variant("c")}, {"RefShowFieldSQLName_EN", Variant("e")},
                    {"ToteFieldName1", Variant("t1")}, {"ToteFieldName2", Variant("t2")}, {"ToteFieldName3", Variant("t3")}});
  }
};

TEST_P(FieldReferencesTest, TableReferenceIsStoredToldAndClearedWithoutTouchingTheViewReference) {
  struct Case {
    const char* business;
    const char* stored_business;
  };
  // A blank business id of two spaces is stored as NULL, and a braced id comes back without its
  // braces.
  for (const Case& c : {Case{"  ", "NULL"}, Case{"{B0000000-0000-0000-0000-00000000000B}", "B0000000-0000-0000-0000-00000000000B"}}) {
    SCOPED_TRACE(c.business);
    // Each case starts on a fresh database, so the journal holds only this case's lines.
    TearDown();
    SetUp();
    // A view reference is stored first, so the table-reference changes can be shown to leave it
    // alone.
    update_.SaveFieldViewRef(Dsn(), Dict({{"RefFieldID", Variant(demo::kPartTimeTitle)},
                                             {"RefViewFieldID", Variant("{287246B3-BCCF-4C3D-87E8-BF0B83FA302E}")},
                                             {"RefViewFieldName", Variant("Name")}, {"ViewSQLName", Variant("V_EmpBaseInfo")},
                                             {"ViewSQLNameAs", Variant("v")}}));
    const std::string view = Of(kViewReference);

    // A successful save returns false here.
    EXPECT_FALSE(update_.SaveFieldRefSet(Dsn(), CodeReference(c.business)));
    // Both ids come back unbraced, and the alias keeps its single apostrophe.
    EXPECT_EQ(Of(kTableReference), Bare(demo::kCode) + "|" + Bare(demo::kCodeName) + "|" +
                                       c.stored_business +
                                       "|HRMS_UserTable_3|o'level|HRMS_UserField_10|HRMS_UserField_11|c|e|t1|t2|t3");
    EXPECT_EQ(Of(kViewReference), view);

    EXPECT_FALSE(update_.DelFieldRefSet(Dsn(), std::string(demo::kPartTimeTitle)));
    // Clearing sets the three ids to NULL and the nine name columns to empty text.
    EXPECT_EQ(Of(kTableReference), "NULL|NULL|NULL|||||||||");
    EXPECT_EQ(Of(kViewReference), view);

    // Both changes tell the bridge about the table and ask nothing more of it.
    const std::string told = "GetRefAndIssuedReport|zh-CHS|" + DemoConnectString() + "|" +
                             std::string(demo::kPartTime);
    // Two identical lines, one for the save and one for the clear, each carrying the language, the
    // connection string and the part-time table.
    EXPECT_EQ(Journal(), (std::vector<std::string>{told, told}));
  }
}

// A refused change raises a ComError, leaves the database as it was and tells the bridge nothing.
TEST_P(FieldReferencesTest, TableReferenceCannotChangeWhileTheColumnHoldsAValue) {
  struct Case {
    const char* name;
    const char* value;  // stored in the one row's column first; nullptr leaves it empty
    std::string field;
    bool clear;
    std::string description;
  };
  const std::string title(demo::kPartTimeTitle);
  // A stored empty text counts as a value just as '顾问' does, for both setting and clearing; the
  // missing field raises its own message instead.
  const Case cases[] = {
      {"set over a value", "'顾问'", title, false, "数据库已经存在记录，不能修改其引用关系！"},
      {"set over an empty text", "''", title, false, "数据库已经存在记录，不能修改其引用关系！"},
      {"clear over a value", "'顾问'", title, true, "数据库已经存在记录，不能取消其引用关系！"},
      {"clear over an empty text", "''", title, true, "数据库已经存在记录，不能取消其引用关系！"},
      {"set on no such field", nullptr, std::string(demo::kNoSuchField), false, "本字段已经从系统中删除！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // The value is an SQL literal with its quotes.
    if (c.value) Execute(std::string("UPDATE HRMS_UserTable_4 SET HRMS_UserField_15 = ") + c.value);
    const auto before = Snapshot();
    // The request's FieldID is replaced, so the missing-field case asks about that field rather
    // than the part-time title.
    auto request = CodeReference("");
    request->SetValue("FieldID", Variant(c.field));
    // Raised runs the call and returns the ComError it throws.
    ComError error = Raised([&] {
      if (c.clear) {
        update_.DelFieldRefSet(Dsn(), c.field);
      } else {
        update_.SaveFieldRefSet(Dsn(), request);
      }
    });
    // Number 5 with an empty source for every refusal; only the description tells them apart.
    EXPECT_EQ(error.Number(), 5);
    EXPECT_EQ(error.Source(), "");
    EXPECT_EQ(error.Description(), c.description);
    // Neither the table reference nor anything else has changed.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(Journal().empty());
  }
}

TEST_P(FieldReferencesTest, WithoutTheReportBridgeTheTableReferenceIsRolledBack) {
  // The bridge's registry key is left with no entry, so telling the bridge fails and the table
  // update must be undone.
  Bridge({}, false);
  const auto before = Snapshot();
  Raised([&] { update_.SaveFieldRefSet(Dsn(), CodeReference("")); });
  EXPECT_EQ(Snapshot(), before);
}

// The view reference is not guarded by the column's contents, unlike the table reference.
TEST_P(FieldReferencesTest, ViewReferenceChangesWhateverTheColumnHolds) {
  // The referee column holds names, and its field refers to the employee view.
  EXPECT_EQ(Of(kViewReference, demo::kReferee), "287246B3-BCCF-4C3D-87E8-BF0B83FA302E|Name|V_EmpBaseInfo|witness_view");
  // Clearing leaves a NULL id and three empty names.
  EXPECT_FALSE(update_.DelFieldViewRef(Dsn(), std::string(demo::kReferee)));
  EXPECT_EQ(Of(kViewReference, demo::kReferee), "NULL|||");
  // The apostrophe in "Na'me" is stored as a single quote.
  EXPECT_FALSE(update_.SaveFieldViewRef(
      Dsn(), Dict({{"RefFieldID", Variant(demo::kReferee)}, {"RefViewFieldID", Variant(demo::kCodeName)},
                      {"RefViewFieldName", Variant("Na'me")}, {"ViewSQLName", Variant("V_Other")},
                      {"ViewSQLNameAs", Variant("other_view")}})));
  // The view field id is stored unbraced.
  EXPECT_EQ(Of(kViewReference, demo::kReferee), Bare(demo::kCodeName) + "|Na'me|V_Other|other_view");

  const auto before = Snapshot();
  // A blank field id and an empty id change no row, raise nothing and tell the bridge nothing.
  EXPECT_FALSE(update_.SaveFieldViewRef(Dsn(), Dict({{"RefFieldID", Variant("  ")}, {"ViewSQLName", Variant("x")}})));
  EXPECT_FALSE(update_.DelFieldViewRef(Dsn(), ""));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(Journal().empty());
}

// The statements of one representative call of each method, as the recording database saw them.
class FieldReferencesStatementTest : public DictUpdateTest {};

// Runs on the recording database, which answers from canned rows and records each statement sent
// inside the call.
TEST_F(FieldReferencesStatementTest, EachMethodSendsItsStatementsInOrder) {
  const std::string f = "{F0000000-0000-0000-0000-00000000000F}";
  // The guard counts non-NULL values in the referenced column, which is why an empty text blocks a
  // change.
  const std::string count = "SELECT COUNT(*) AS RCount FROM HRMS_UserTable_9 WHERE [HRMS_UserField_90] IS NOT NULL";
  struct Case {
    const char* name;
    std::function<void(DictUpdate&)> call;
    std::vector<std::string> statements;
  };
  const Case cases[] = {
      {"SaveFieldRefSet",
       [&](DictUpdate& u) {
         // With no business key, FBusinessTypeID is written as Null, and the apostrophe in "it's"
         // is doubled in the statement.
         u.SaveFieldRefSet(Dsn(), Dict({{"FieldID", Variant(f)}, {"RefFieldID", Variant("{R}")},
                                        {"RefShowFieldID", Variant("{S}")}, {"RefTableSQLName", Variant("T")},
                                        {"RefTableSQLNameAS", Variant("it's")}, {"RefFieldSQLName", Variant("F")},
                                        {"RefShowFieldSQLName", Variant("N")}, {"RefShowFieldSQLName_CHT", Variant("N2")},
                                        {"RefShowFieldSQLName_EN", Variant("N3")}, {"ToteFieldName1", Variant("a")},
                                        {"ToteFieldName2", Variant("b")}, {"ToteFieldName3", Variant("c")}}));
       },
       {"SELECT t.sys_table_name AS TName ,f.sys_field_name_ AS FName FROM HRMS_tables t INNER JOIN HRMS_Fields f ON "
        "t.id=f.TableID WHERE f.ID='" + f + "'",
        count,
        "Update HRMS_Fields set RefFieldID='{R}',  RefShowFieldID='{S}',  FBusinessTypeID=Null,  FRefTableName='T',  "
        "FRefTableNameAS='it''s',  FRefFieldName='F',  FRefShowFieldName='N',  FRefShowFieldName_CHT='N2',  "
        "FRefShowFieldName_EN='N3',  FToteFieldName1='a',  FToteFieldName2='b',  FToteFieldName3='c'  where id ='" + f + "'",
        "SELECT a.ID, a.Name ,a.Name_CHT ,a.Name_EN ,a.sys_field_name_,a.TableID  From HRMS_Fields a  Where a.id ='" + f +
            "'"}},
      {"SaveFieldRefSet with a business type",
       [&](DictUpdate& u) {
         // Keys left out are written as empty texts, and the business id keeps its braces.
         u.SaveFieldRefSet(Dsn(), Dict({{"FieldID", Variant(f)}, {"RefBusinessTypeID", Variant("{B}")}}));
       },
       {"SELECT t.sys_table_name AS TName ,f.sys_field_name_ AS FName FROM HRMS_tables t INNER JOIN HRMS_Fields f ON "
        "t.id=f.TableID WHERE f.ID='" + f + "'",
        count,
        "Update HRMS_Fields set RefFieldID='',  RefShowFieldID='',  FBusinessTypeID='{B}',  FRefTableName='',  "
        "FRefTableNameAS='',  FRefFieldName='',  FRefShowFieldName='',  FRefShowFieldName_CHT='',  "
        "FRefShowFieldName_EN='',  FToteFieldName1='',  FToteFieldName2='',  FToteFieldName3=''  where id ='" + f + "'",
        "SELECT a.ID, a.Name ,a.Name_CHT ,a.Name_EN ,a.sys_field_name_,a.TableID  From HRMS_Fields a  Where a.id ='" + f +
            "'"}},
      {"DelFieldRefSet",
       [&](DictUpdate& u) { u.DelFieldRefSet(Dsn(), f); },
       {"SELECT t.sys_table_name AS TName,f.sys_field_name_ AS FName FROM HRMS_tables t INNER JOIN HRMS_Fields f ON "
        "t.id=f.TableID WHERE f.ID='" + f + "'",
        count,
        "SELECT a.ID, a.Name ,a.Name_EN ,a.Name_CHT ,a.sys_field_name_,a.TableID ,RefShowFieldID  From HRMS_Fields a  "
        "Where a.id ='" + f + "'",
        "Update HRMS_Fields set RefFieldID=null,RefShowFieldID=null,FBusinessTypeID=null,  "
        "FRefFieldName='',FRefShowFieldName='',FRefShowFieldName_CHT='',FRefShowFieldName_EN='',  "
        "FRefTableName='',FRefTableNameAS='',FToteFieldName1='',FToteFieldName2='', FToteFieldName3=''  where id ='" + f +
            "'"}},
      {"SaveFieldViewRef",
       [&](DictUpdate& u) {
         u.SaveFieldViewRef(Dsn(), Dict({{"RefFieldID", Variant(f)}, {"RefViewFieldID", Variant("{V}")},
                                         {"RefViewFieldName", Variant("N")}, {"ViewSQLName", Variant("V_x")},
                                         {"ViewSQLNameAs", Variant("vx")}}));
       },
       {"Update HRMS_Fields set  FRefViewFieldID='{V}',  FRefViewFieldName='N',  FRefViewName='V_x',  "
        "FRefViewNameAS='vx'  where ID='" + f + "' "}},
      {"DelFieldViewRef",
       [&](DictUpdate& u) { u.DelFieldViewRef(Dsn(), f); },
       {"Update HRMS_Fields set  FRefViewFieldID=Null,  FRefViewFieldName='',  FRefViewName='',  FRefViewNameAS=''  "
        "where ID='" + f + "' "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // The first lookup names the table and column that the count statement reads.
    Db().On("AS TName", Rows({"TName", "FName"}, {{Variant("HRMS_UserTable_9"), Variant("HRMS_UserField_90")}}));
    // A count of 0 lets the change go ahead.
    Db().On("AS RCount", Rows({"RCount"}, {{Variant(0)}}));
    // The field row lookup gives the TableID that the bridge is told about.
    Db().On("From HRMS_Fields a", Rows({"TableID"}, {{Variant("{70000000-0000-0000-0000-000000000007}")}}));
    c.call(update_);
    // The report bridge reads the report list inside the call's transaction; that read is its own.
    std::vector<std::string> ours = Db().Enlisted();
    // Statements reading the report list belong to the bridge, so they are dropped before
    // comparing.
    std::erase_if(ours, [](const std::string& sql) { return sql.find("FROM PUB_ReportTableMembers m") != std::string::npos; });
    EXPECT_EQ(ours, c.statements);
    // Each call ends in exactly one commit.
    EXPECT_EQ(Db().Outcomes(), std::vector<std::string>{"commit"});
    // A table reference is told to the bridge, a view reference is not.
    EXPECT_EQ(JournalOps().size(), std::string_view(c.name).find("View") == std::string_view::npos ? 1u : 0u);
  }
}

// Runs each FieldReferencesTest on every backend.
VELMORA_INSTANTIATE_ON_BACKENDS(FieldReferencesTest);

}  // namespace
}  // namespace velmora::dictupdate::testing
