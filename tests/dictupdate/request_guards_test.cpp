// Requests that name nothing, or carry what no statement can take, on the demonstration
// database: a blank or malformed identifier fails where the first statement that uses it is
// refused; a column size the database cannot take and a NUL character are refused before
// anything is written; keys are converted only where the call uses them; flags are written as
// 1 or 0.
#include <functional>
#include <string>
#include <vector>

#include "dictupdate/field_demo_database.h"
#include "dictupdate/fixture.h"
#include "velmora/dict_info.h"

namespace velmora::dictupdate::testing {
namespace {

// Runs each guard case on the demonstration database for every backend. Around each call it
// compares a snapshot of the data-dictionary rows before and after, so a refused request is shown
// to have written nothing. Everything gathers those rows, and NewField and SchoolEdit build the
// two base requests that cases override key by key. Refusals are caught with Raised and checked by
// error number, source or description. In the first two tests the report-bridge journal must also
// stay empty.
class RequestGuardsTest : public FieldDemoDatabase {
 protected:
  // Every row the calls below could change.
  std::vector<std::string> Everything() const {
    // Starts from the fixture's Snapshot and appends the rows of four more tables, so comparing
    // two results also catches changes to table entries, input options, category members and
    // same-structure pairs.
    auto all = Snapshot();
    for (const char* query : {"SELECT * FROM HRMS_Tables", "SELECT * FROM HRMS_Fields_InputOptions",
                              "SELECT * FROM HRMS_TableCategoryMembers", "SELECT * FROM HRMS_SameStructTables"}) {
      auto rows = Sorted(query);
      all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
  }
  // A new text field of the education table, with `values` over the defaults.
  static std::shared_ptr<HostDictionary> NewField(std::vector<std::pair<std::string, Variant>> values) {
    // The defaults describe a text field of length 20 on the education table, so a case need only
    // name the key it tests; the caller's keys are set with SetValue after the defaults are built.
    auto request = Dict({{"TableID", Variant(demo::kEducation)}, {"FieldName", Variant("新字段")},
                         {"DataTypeName", Variant("nvarchar")}, {"DataType", Variant(200)},
                         {"DataLength", Variant(20)}, {"Key", Variant("人事信息表")}});
    for (auto& [key, value] : values) request->SetValue(key, value);
    return request;
  }
  // An edit of the school field (a text column), with `values` over the defaults.
  static std::shared_ptr<HostDictionary> SchoolEdit(std::vector<std::pair<std::string, Variant>> values) {
    // Unlike NewField, this request carries EditType, FieldID and AllowNull, and starts from
    // length 50 instead of 20.
    auto request = Dict({{"EditType", Variant(2)}, {"TableID", Variant(demo::kEducation)},
                         {"FieldID", Variant(demo::kSchool)}, {"FieldName", Variant("毕业学校")},
                         {"DataTypeName", Variant("nvarchar")}, {"DataType", Variant(200)},
                         {"DataLength", Variant(50)}, {"AllowNull", Variant(1)}, {"Key", Variant("人事信息表")}});
    for (auto& [key, value] : values) request->SetValue(key, value);
    return request;
  }
};

TEST_P(RequestGuardsTest, BlankOrMalformedIdentifiersFailWhereTheirStatementRefusesThem) {
  const std::string education(demo::kEducation);
  const std::string school(demo::kSchool);
  // A fixed input-option identifier for DelUserFieldData, so only its second argument, the id
  // under test, varies.
  const std::string part_time_option = "{14AAABDA-F522-4253-9D0A-68F035EDA46B}";
  struct Case {
    const char* method;
    std::function<void(const std::string& id)> call;
  };
  // Created once, outside the loop, and shared by the last case.
  DictInfo info;
  // Each case feeds the id under test into one identifier slot of one method while every other
  // argument is valid, so a refusal points at that id.
  const Case cases[] = {
      {"SaveTableNameEdit",
       [&](const std::string& id) {
         update_.SaveTableNameEdit(Dsn(), Dict({{"TableID", Variant(id)}, {"TableName", Variant("新名")},
                                                {"Key", Variant("人事信息表")}}));
       }},
      {"DeleteTableInfo", [&](const std::string& id) { update_.DeleteTableInfo(Dsn(), id, "人事信息表"); }},
      {"DeleteFieldInfo", [&](const std::string& id) { update_.DeleteFieldInfo(Dsn(), id); }},
      {"UpdateFieldIsAllowNull, its field",
       [&](const std::string& id) {
         update_.UpdateFieldIsAllowNull(Dsn(), Dict({{"TableID", Variant(education)}, {"FieldID", Variant(id)}}));
       }},
      {"UpdateFieldIsAllowNull, its table",
       [&](const std::string& id) {
         update_.UpdateFieldIsAllowNull(Dsn(), Dict({{"TableID", Variant(id)}, {"FieldID", Variant(school)}}));
       }},
      {"DelUserFieldData", [&](const std::string& id) { update_.DelUserFieldData(Dsn(), part_time_option, id); }},
      {"SaveFieldRefSet",
       [&](const std::string& id) {
         update_.SaveFieldRefSet(Dsn(), Dict({{"FieldID", Variant(id)}, {"RefFieldID", Variant(demo::kCode)}}));
       }},
      {"DelFieldRefSet", [&](const std::string& id) { update_.DelFieldRefSet(Dsn(), id); }},
      {"SaveOrderFields",
       [&](const std::string& id) { update_.SaveOrderFields(Dsn(), Dict({{"TableID", Variant(id)}})); }},
      {"SaveFieldEdit, an edit",
       [&](const std::string& id) { update_.SaveFieldEdit(Dsn(), SchoolEdit({{"FieldID", Variant(id)}})); }},
      // An identifier that names no field leaves the field's table blank, and its lookup fails.
      {"DictInfo.ChkFieldDataIsExist",
       [&](const std::string& id) {
         // For the empty text the case looks up kNoSuchField instead; whitespace and malformed
         // text are passed to ChkFieldDataIsExist unchanged.
         info.ChkFieldDataIsExist(Dsn(), id.empty() ? std::string(demo::kNoSuchField) : id);
       }},
  };
  // Empty, whitespace-only and malformed text, each run through all 11 cases: 33 calls in all.
  for (const char* id : {"", "  ", "not-an-identifier"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.method) + " with \"" + id + "\"");
      // Taken per call, so each case is judged against the state the previous refused call left.
      const auto before = Everything();
      ComError error = Raised([&] { c.call(id); });
      // Checked through NativeError rather than Number: every case must end in this same native
      // code, and the description is printed on a mismatch to show which statement refused it.
      EXPECT_EQ(error.NativeError(), 8169) << error.Description();
      EXPECT_EQ(Everything(), before);
      EXPECT_TRUE(Journal().empty()) << "the report bridge is not told";
    }
  }
}

TEST_P(RequestGuardsTest, ColumnSizesTheDatabaseCannotTakeAreRefusedBeforeAnythingIsWritten) {
  // Shared message tails; each case appends the value as sent, so 1.5 and 99999999999 appear
  // exactly as given.
  const std::string text_range = "必须是整数，允许范围：1 ~ 4000，收到的值：";
  const std::string precision_range = "必须是整数，允许范围：1 ~ 38，收到的值：";
  struct Case {
    const char* name;
    std::shared_ptr<HostDictionary> request;
    std::string description;
  };
  // Builds a decimal request, with type code 5 next to the name decimal, where DataLength is
  // checked as precision (1 ~ 38) and DataWeiSu as scale from 0 up to the precision: 0 ~ 10 for
  // precision 10.
  auto decimal = [](Variant length, Variant scale) {
    return NewField({{"DataTypeName", Variant("decimal")}, {"DataType", Variant(5)}, {"DataLength", length},
                     {"DataWeiSu", scale}});
  };
  // For type 200 the length must be 1 ~ 4000: -1 and 0 fall below it, 4001 and 5000 above it, 1.5
  // is not whole and 99999999999 does not fit 32 bits. The unknown type code 77 is still held to
  // the text range, so 0 gets the text message. Both edits set IsDataLengthChanged, so their
  // lengths are checked too, with or without existing data.
  const Case cases[] = {
      {"negative length", NewField({{"DataLength", Variant(-1)}}), "\"DataLength\"" + text_range + "-1"},
      {"fractional length", NewField({{"DataLength", Variant("1.5")}}), "\"DataLength\"" + text_range + "1.5"},
      {"length beyond 32 bits", NewField({{"DataLength", Variant("99999999999")}}),
       "\"DataLength\"" + text_range + "99999999999"},
      {"length beyond the text limit", NewField({{"DataLength", Variant(4001)}}), "\"DataLength\"" + text_range + "4001"},
      {"length of an unknown type code", NewField({{"DataType", Variant(77)}, {"DataLength", Variant(0)}}),
       "\"DataLength\"" + text_range + "0"},
      {"precision beyond 38", decimal(Variant(39), Variant(2)), "\"DataLength\"" + precision_range + "39"},
      {"negative scale", decimal(Variant(10), Variant(-1)), "\"DataWeiSu\"必须是整数，允许范围：0 ~ 10，收到的值：-1"},
      {"scale above the precision", decimal(Variant(10), Variant(11)),
       "\"DataWeiSu\"必须是整数，允许范围：0 ~ 10，收到的值：11"},
      {"edit that widens the column", SchoolEdit({{"IsDataLengthChanged", Variant(true)}, {"DataLength", Variant(-1)}}),
       "\"DataLength\"" + text_range + "-1"},
      {"edit of a column that holds data",
       SchoolEdit({{"IsDataLengthChanged", Variant(true)}, {"IsExistData", Variant(true)},
                   {"DataLength", Variant(5000)}}),
       "\"DataLength\"" + text_range + "5000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = Everything();
    // Every case goes through SaveFieldEdit, so Source names that method even when the request is
    // for a new field.
    ComError error = Raised([&] { update_.SaveFieldEdit(Dsn(), c.request); });
    EXPECT_EQ(error.Number(), 5);
    EXPECT_EQ(error.Source(), "Velmora.DictUpdate::SaveFieldEdit");
    EXPECT_EQ(error.Description(), c.description);
    // Unchanged rows and an empty journal show the size check ran before any statement or bridge
    // call.
    EXPECT_EQ(Everything(), before);
    EXPECT_TRUE(Journal().empty());
  }
  // The same refusal through an EN connection gives the English wording, still ending with the
  // value as sent.
  ComError english = Raised([&] { update_.SaveFieldEdit(Dsn("EN"), NewField({{"DataLength", Variant(-1)}})); });
  EXPECT_EQ(english.Description(), "\"DataLength\" must be a whole number in the range 1 ~ 4000, but the value given is: -1");
}

TEST_P(RequestGuardsTest, KeysAreConvertedWhereTheCallUsesThemAndFlagsAreWrittenAsOneOrZero) {
  // An edit that changes no column never reads the type code or the column flags.
  EXPECT_FALSE(update_.SaveFieldEdit(Dsn(), SchoolEdit({{"DataType", Variant("")}, {"IsExistData", Variant("maybe")},
                                                        {"AllowNull", Variant(true)}})));
  // AllowNull true is stored as 1, although this call skipped the type code and column flags.
  EXPECT_EQ(Query("SELECT AllowNull FROM HRMS_Fields WHERE ID = '" + std::string(demo::kSchool) + "'"),
            std::vector<std::string>{"1"});
  // A new field reads them all, and the message names the key.
  const auto before = Everything();
  ComError blank_type = Raised([&] { update_.SaveFieldEdit(Dsn(), NewField({{"DataType", Variant("")}})); });
  EXPECT_NE(blank_type.Description().find("\"DataType\""), std::string::npos) << blank_type.Description();
  EXPECT_EQ(Everything(), before);

  // true and false are written as 1 and 0; the second field gets its own name so the two rows can
  // be told apart.
  EXPECT_FALSE(update_.SaveFieldEdit(Dsn(), NewField({{"AllowNull", Variant(true)}})));
  EXPECT_EQ(Query("SELECT AllowNull FROM HRMS_Fields WHERE Name = '新字段'"), std::vector<std::string>{"1"});
  EXPECT_FALSE(update_.SaveFieldEdit(Dsn(), NewField({{"FieldName", Variant("另一个")}, {"AllowNull", Variant(false)}})));
  EXPECT_EQ(Query("SELECT AllowNull FROM HRMS_Fields WHERE Name = '另一个'"), std::vector<std::string>{"0"});
}

TEST_P(RequestGuardsTest, ANulCharacterIsRefusedNamingItsKey) {
  // Built with an explicit length of 3, because a plain literal would end at the NUL and hold only
  // "a".
  const std::string nul("a\0b", 3);
  struct Case {
    const char* key;
    std::function<void()> call;
  };
  // One case per free-text key: a table name, a field name and a code value. Cols 1 makes Code1
  // the column that is read.
  const Case cases[] = {
      {"TableName", [&] { update_.CreateNewTable(Dsn(), Dict({{"TableName", Variant(nul)}})); }},
      {"FieldName", [&] { update_.SaveFieldEdit(Dsn(), NewField({{"FieldName", Variant(nul)}})); }},
      {"Code1",
       [&] {
         update_.SaveCountryCodeTableData(Dsn(), Dict({{"TableID", Variant(demo::kEducation)}, {"Cols", Variant(1)},
                                                       {"Code1", Variant(nul)}, {"DataType1", Variant(200)},
                                                       {"Value1", Variant("x")}}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto before = Everything();
    ComError error = Raised(c.call);
    // Only the key naming is checked, not the whole description, so the wording around it may
    // differ by method.
    EXPECT_NE(error.Description().find(std::string("\"") + c.key + "\" holds a NUL character"), std::string::npos)
        << error.Description();
    EXPECT_EQ(Everything(), before);
  }
}

// Instantiates the parameterised tests above on the backends the macro names.
VELMORA_INSTANTIATE_ON_BACKENDS(RequestGuardsTest);

}  // namespace
}  // namespace velmora::dictupdate::testing
