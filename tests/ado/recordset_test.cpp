#include "ado/recordset.h"

#include <gtest/gtest.h>

#include "ado/errors.h"
#include "ado/field.h"
#include "velmora/host_dictionary.h"

namespace velmora::ado {
namespace {

std::shared_ptr<Recordset> TwoRows() {
  auto rs = Recordset::Create();
  rs->AppendField("TableCategory", DataType::kVarWChar, 50);
  rs->AppendField("FieldCategory", DataType::kVarWChar, 50);
  rs->AppendField("tablecategory", DataType::kVarWChar, 50);  // duplicate names are kept
  rs->Open();
  const char* rows[][3] = {{"a1", "b1", "c1"}, {"a2", "b2", "c2"}};
  for (const auto& row : rows) {
    rs->AddNew();
    for (int i = 0; i < 3; ++i) rs->SetValue(i, row[i]);
    rs->Update();
  }
  rs->MoveFirst();
  return rs;
}

TEST(Recordset, InMemoryRowsWalkForwardAndBackToFirst) {
  auto rs = TwoRows();
  EXPECT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->FieldCount(), 3);
  EXPECT_EQ(rs->Value("FIELDCATEGORY"), Variant("b1"));
  EXPECT_EQ(rs->Value("tablecategory"), Variant("a1")) << "a name finds the first of duplicates";
  EXPECT_EQ(rs->Value(2), Variant("c1"));
  rs->MoveNext();
  EXPECT_EQ(rs->Value("TableCategory"), Variant("a2"));
  rs->MoveNext();
  EXPECT_TRUE(rs->Eof());
  rs->MoveFirst();
  EXPECT_FALSE(rs->Eof());
  EXPECT_EQ(rs->Value(0), Variant("a1"));
}

TEST(Recordset, ErrorsNameWhatIsWrong) {
  auto rs = TwoRows();
  try {
    rs->Value("Nope");
    FAIL();
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), kErrItemNotFound);
    EXPECT_NE(error.Description().find("Nope"), std::string::npos);
  }
  rs->MoveNext();
  rs->MoveNext();
  EXPECT_THROW(
      {
        try {
          rs->Value(0);
        } catch (const ComError& error) {
          EXPECT_EQ(error.Number(), kErrNoCurrentRecord);
          throw;
        }
      },
      ComError);
  EXPECT_THROW(rs->MoveNext(), ComError);
  rs->Close();
  EXPECT_THROW(rs->RecordCount(), ComError);
}

TEST(Recordset, EmptyResultIsAtEofAndBof) {
  auto rs = Recordset::FromResult(ResultSet{{{"ID", DataType::kGuid, 0}}, {}}, nullptr);
  EXPECT_TRUE(rs->Eof());
  EXPECT_TRUE(rs->Bof());
  EXPECT_EQ(rs->RecordCount(), 0);
}

TEST(Recordset, FieldStandsForItsCurrentValueInADictionary) {
  auto rs = TwoRows();
  auto field = rs->GetField("FieldCategory");
  EXPECT_EQ(field->Name(), "FieldCategory");
  auto dict = HostDictionary::Create();
  dict->SetValue("x", Variant(std::static_pointer_cast<Object>(field)));
  rs->MoveNext();
  EXPECT_EQ(dict->Value("x"), Variant("b1")) << "the value at the time it was stored";
  EXPECT_EQ(field->Value(), Variant("b2")) << "the field follows the cursor";
}

TEST(Recordset, LateBoundMembers) {
  auto rs = TwoRows();
  std::vector<Variant> none;
  EXPECT_EQ(rs->Invoke("recordcount", InvokeKind::kPropertyGet, none), Variant(int32_t{2}));
  std::vector<Variant> by_name{Variant("FieldCategory")};
  Variant field = rs->Invoke("Fields", InvokeKind::kPropertyGet, by_name);
  EXPECT_EQ(field.ToObject()->Invoke("Value", InvokeKind::kPropertyGet, none), Variant("b1"));
  rs->Invoke("MoveNext", InvokeKind::kMethod, none);
  EXPECT_EQ(field.ToObject()->Invoke("value", InvokeKind::kPropertyGet, none), Variant("b2"));
  EXPECT_EQ(rs->Invoke("EOF", InvokeKind::kPropertyGet, none), Variant(false));
  EXPECT_THROW(rs->Invoke("NoSuchThing", InvokeKind::kMethod, none), ComError);
}

}  // namespace
}  // namespace velmora::ado
