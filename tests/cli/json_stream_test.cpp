// The streamed JSON output against the document it replaces: byte for byte the same text.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "ado/recordset.h"
#include "cli/value_json.h"
#include "velmora/host_dictionary.h"

namespace velmora::cli {
namespace {

std::string Dumped(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Streamed(const Variant& value) {
  std::ostringstream out;
  {
    JsonStream stream(out);
    stream.Write(value);
  }
  return out.str();
}

std::shared_ptr<ado::Recordset> SampleRecordset(int rows) {
  auto recordset = ado::Recordset::Create();
  recordset->AppendField("ID", ado::DataType::kGuid, 38);
  recordset->AppendField("名称 \"x\"", ado::DataType::kVarWChar, 50);
  recordset->AppendField("Amount", ado::DataType::kCurrency, 8);
  recordset->Open();
  for (int i = 0; i < rows; ++i) {
    recordset->AddNew();
    recordset->SetValue(0, Variant("{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}"));
    recordset->SetValue(1, Variant("人事表 " + std::to_string(i)));
    recordset->SetValue(2, Variant(Currency{12345 * i}));
  }
  return recordset;
}

TEST(JsonStreamTest, WritesEveryKindOfValueAsTheDocumentDumpsIt) {
  Decimal wide;
  ASSERT_TRUE(Decimal::Parse("123456789012345678901234.5678", wide));
  Decimal cents;
  ASSERT_TRUE(Decimal::Parse("-12.50", cents));
  auto dictionary = HostDictionary::Create();
  dictionary->SetValue("Key", Variant("ViewTable"));
  dictionary->SetValue("Rows", Variant(std::static_pointer_cast<Object>(SampleRecordset(2))));
  auto vector = HostVector::Create();
  vector->Add(dictionary);
  auto closed = ado::Recordset::Create();
  const Variant values[] = {
      Variant(),
      Variant::Null(),
      Variant(true),
      Variant(false),
      Variant(std::numeric_limits<int16_t>::min()),
      Variant(std::numeric_limits<int32_t>::min()),
      Variant(0.1),
      Variant(100.0),
      Variant(1e21),
      Variant(-1e-7),
      Variant(-0.0),
      Variant(std::numeric_limits<double>::quiet_NaN()),
      Variant(Currency{-123456}),
      Variant(Currency{50000}),
      Variant(wide),
      Variant(cents),
      Variant(Date::FromParts(2024, 2, 29, 13, 5, 9)),
      Variant(""),
      Variant("plain text"),
      Variant("人事表 名称"),
      Variant("quote \" backslash \\ slash / tab \t new line \n return \r feed \f back \b"),
      Variant(std::string("control \x01\x1f delete \x7f nul ") + '\0' + "end"),
      Variant("lone continuation \x80 here"),
      Variant("cut short \xe4\xba"),
      Variant("overlong \xc0\x80 surrogate \xed\xa0\x80 beyond \xf5\x80\x80\x80 four \xf0\x9f\x98\x80"),
      Variant("\xe4\xba\xba\xff\xe4\xba\xba"),
      Variant(std::static_pointer_cast<Object>(dictionary)),
      Variant(std::static_pointer_cast<Object>(vector)),
      Variant(std::static_pointer_cast<Object>(closed)),
      Variant(std::shared_ptr<Object>()),
  };
  for (const Variant& value : values) {
    SCOPED_TRACE(Dumped(VariantToJson(value)));
    EXPECT_EQ(Streamed(value), Dumped(VariantToJson(value)));
  }
  // The same values held in a recordset, whose rows the stream writes from the held cells.
  auto held = ado::Recordset::Create();
  held->AppendField("Value", ado::DataType::kVarWChar, 0);
  held->Open();
  for (const Variant& value : values) {
    held->AddNew();
    held->SetValue(0, value);
  }
  const Variant rows(std::static_pointer_cast<Object>(held));
  EXPECT_EQ(Streamed(rows), Dumped(VariantToJson(rows)));
}

TEST(JsonStreamTest, WritesLargeResultSetsInPiecesAndLeavesTheCursorOnTheFirstRow) {
  auto recordset = SampleRecordset(3000);  // well past one piece of output
  recordset->MoveNext();
  std::string expected = Dumped(VariantToJson(Variant(std::static_pointer_cast<Object>(recordset))));
  recordset->MoveNext();
  EXPECT_EQ(Streamed(Variant(std::static_pointer_cast<Object>(recordset))), expected);
  EXPECT_EQ(recordset->Value(1).AsString(), "人事表 0");

  auto empty = SampleRecordset(0);
  EXPECT_EQ(Streamed(Variant(std::static_pointer_cast<Object>(empty))), R"({"columns":["ID","名称 \"x\"","Amount"],"rows":[]})");
  EXPECT_TRUE(empty->Eof());
}

TEST(JsonStreamTest, WritesTheResultIntoTheDocumentInItsPlace) {
  Variant result(std::static_pointer_cast<Object>(SampleRecordset(2)));
  nlohmann::ordered_json document = {{"result", nullptr}, {"dicts", {{{"Key", "x"}}}}, {"transaction", "none"}};
  nlohmann::ordered_json expected = document;
  expected["result"] = VariantToJson(result);
  std::ostringstream out;
  WriteJsonLine(out, document, result);
  EXPECT_EQ(out.str(), Dumped(expected) + "\n");
}

}  // namespace
}  // namespace velmora::cli
