#include "host/dispatch.h"

#include <gtest/gtest.h>

#include "velmora/com_error.h"

namespace velmora::host {
namespace {

// A class declared the way the public classes declare theirs.
class Counter : public Dispatchable<Counter> {
 public:
  static const DispatchTable<Counter>& Dispatch() {
    static const auto table =
        DispatchTable<Counter>()
            .Method("Add", {{"lngBy", ValueKind::kNumber}, {"strNote", ValueKind::kText, true}}, ValueKind::kNumber,
                    [](Counter& self, Args& a) {
                      self.total_ += a[0].ToLong();
                      if (!a[1].IsEmpty()) self.note_ = a[1].ToString();
                      return Variant(self.total_);
                    })
            .Method("Stamp", {{"dict", ValueKind::kDictionary}}, ValueKind::kBoolean,
                    [](Counter&, Args& a) {
                      ArgDictionary(a[0])->SetValue("TableID", "{NEW}");
                      a[0] = Variant("written back");
                      return Variant(false);
                    },
                    0x60030010)
            .Property("Total", ValueKind::kNumber, [](Counter& self, Args&) { return Variant(self.total_); })
            .Property(
                "Note", ValueKind::kText, [](Counter& self, Args&) { return Variant(self.note_); },
                [](Counter& self, Args& a) {
                  self.note_ = a.back().ToString();
                  return Variant();
                });
    return table;
  }
  std::string_view TypeName() const override { return "Counter"; }
  int32_t total_ = 0;
  std::string note_;
};

VELMORA_REGISTER_DISPATCH_CLASS("Test.Counter", Counter);

int ErrorNumber(const std::function<void()>& call) {
  try {
    call();
  } catch (const ComError& e) {
    return e.Number();
  }
  return 0;
}

TEST(DispatchTest, MembersByNameWithOptionalArgumentsAndProperties) {
  auto counter = CreateObject("Test.Counter");
  EXPECT_EQ(CallByName(counter, "add", InvokeKind::kMethod, {2}), Variant(2));
  EXPECT_EQ(CallByName(counter, "ADD", InvokeKind::kMethod, {"3", "hi"}), Variant(5));
  EXPECT_EQ(CallByName(counter, "Total", InvokeKind::kPropertyGet), Variant(5));
  EXPECT_EQ(CallByName(counter, "note", InvokeKind::kPropertyGet), Variant("hi"));
  PutProperty(counter, "Note", "there");
  EXPECT_EQ(CallByName(counter, "Note", InvokeKind::kMethod), Variant("there"));

  auto dict = HostDictionary::Create();
  Args args{Variant(std::shared_ptr<Object>(dict))};
  CallByName(counter, "Stamp", InvokeKind::kMethod, args);
  EXPECT_EQ(dict->Value("tableid"), Variant("{NEW}"));
  EXPECT_EQ(args[0], Variant("written back"));
}

TEST(DispatchTest, CallErrors) {
  auto counter = CreateObject("Test.Counter");
  EXPECT_EQ(ErrorNumber([&] { CallByName(counter, "Missing", InvokeKind::kMethod); }), kErrNoSuchMember);
  EXPECT_EQ(ErrorNumber([&] { PutProperty(counter, "Total", 1); }), kErrNoSuchMember);
  EXPECT_EQ(ErrorNumber([&] { CallByName(counter, "Add", InvokeKind::kMethod); }), kErrWrongArgumentCount);
  EXPECT_EQ(ErrorNumber([&] { CallByName(counter, "Add", InvokeKind::kMethod, {1, "a", "b"}); }),
            kErrWrongArgumentCount);
  EXPECT_EQ(ErrorNumber([&] { CallByName(counter, "Stamp", InvokeKind::kMethod, {"not a dictionary"}); }),
            kErrTypeMismatch);
  EXPECT_EQ(ErrorNumber([&] { CallByName(nullptr, "Add", InvokeKind::kMethod, {1}); }), kErrObjectNotSet);
}

TEST(DispatchTest, DescriptionsForTheCommandLine) {
  auto members = Registry::Instance().Describe("test.counter");
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0].dispid, kFirstDispatchId);
  EXPECT_EQ(members[1].dispid, 0x60030010);
  EXPECT_EQ(members[2].dispid, 0x60030011);
  EXPECT_EQ(members[0].params[1].name, "strNote");
  EXPECT_TRUE(members[0].params[1].optional);
  EXPECT_EQ(ValueKindText(members[1].params[0].kind), "dictionary");
  EXPECT_EQ(members[3].kind, MemberKind::kProperty);
  EXPECT_TRUE(members[3].writable);
  EXPECT_FALSE(members[2].writable);
}

}  // namespace
}  // namespace velmora::host
