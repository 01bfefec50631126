#include "velmora/host_dictionary.h"

#include <gtest/gtest.h>

#include "velmora/com_error.h"

namespace velmora {
namespace {

// Stands for a value that changes, as a result-set field does.
class FakeField : public Object {
 public:
  explicit FakeField(Variant value) : value_(std::move(value)) {}
  std::string_view TypeName() const override { return "Field"; }
  bool DefaultValue(Variant& out) const override {
    out = value_;
    return true;
  }
  Variant value_;
};

TEST(HostDictionaryTest, KeysIgnoreCaseAndKeepFirstPlaceAndSpelling) {
  auto dict = HostDictionary::Create();
  dict->SetValue("TableID", "a");
  dict->SetValue("Name", "n");
  dict->SetValue("TABLEID", "b");
  EXPECT_EQ(dict->Value("tableid"), Variant("b"));
  EXPECT_EQ(dict->Keys(), (std::vector<std::string>{"TableID", "Name"}));
  EXPECT_EQ(dict->Count(), 2);
  EXPECT_TRUE(dict->Value("missing").IsEmpty());
  EXPECT_EQ(dict->GetValue("missing", -1), Variant(-1));
  EXPECT_EQ(dict->GetValue("NAME", -1), Variant("n"));
  dict->Remove("name");
  EXPECT_FALSE(dict->Exists("Name"));
}

TEST(HostDictionaryTest, FieldsAreStoredAsTheirValueAndObjectsByReference) {
  auto dict = HostDictionary::Create();
  auto field = std::make_shared<FakeField>(Variant(7));
  dict->SetValue("Field", Variant(std::shared_ptr<Object>(field)));
  field->value_ = Variant(8);
  EXPECT_EQ(dict->Value("Field"), Variant(7));

  auto inner = HostDictionary::Create();
  dict->SetValue("Inner", Variant(std::shared_ptr<Object>(inner)));
  inner->SetValue("k", "v");
  auto back = std::dynamic_pointer_cast<HostDictionary>(dict->Value("Inner").ToObject());
  EXPECT_EQ(back->Value("K"), Variant("v"));
}

TEST(HostDictionaryTest, LateBoundMembersWriteIntoTheSharedDictionary) {
  auto dict = HostDictionary::Create();
  std::vector<Variant> put{"TableID", "{X}"};
  dict->Invoke("value", InvokeKind::kPropertyPut, put);
  std::vector<Variant> get{"tableid", ""};
  EXPECT_EQ(dict->Invoke("GETVALUE", InvokeKind::kMethod, get), Variant("{X}"));
  std::vector<Variant> none;
  EXPECT_THROW(dict->Invoke("NoSuchMember", InvokeKind::kMethod, none), ComError);
}

TEST(HostVectorTest, ItemsCountFromOneAndOutsideIsError9) {
  auto list = HostVector::Create();
  auto first = HostDictionary::Create();
  list->Add(first);
  list->Add(HostDictionary::Create());
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Item(1), first);
  for (int32_t index : {0, 3}) {
    try {
      list->Item(index);
      ADD_FAILURE() << index;
    } catch (const ComError& e) {
      EXPECT_EQ(e.Number(), kErrSubscriptOutOfRange);
    }
  }
}

TEST(HostUtilityTest, ValueOrDefaultReplacesNullAndReadsFields) {
  EXPECT_EQ(HostUtility::ValueOrDefault(Variant::Null(), ""), Variant(""));
  EXPECT_EQ(HostUtility::ValueOrDefault(Variant(3), 0), Variant(3));
  auto null_field = std::make_shared<FakeField>(Variant::Null());
  EXPECT_EQ(HostUtility::ValueOrDefault(Variant(std::shared_ptr<Object>(null_field)), 0), Variant(0));
  auto field = std::make_shared<FakeField>(Variant("x"));
  EXPECT_EQ(HostUtility::ValueOrDefault(Variant(std::shared_ptr<Object>(field)), ""), Variant("x"));
}

}  // namespace
}  // namespace velmora
