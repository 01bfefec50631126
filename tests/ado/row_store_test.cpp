// The compact store of a recordset's rows: every value reads back exactly as it was put, whether
// appended or set over another, and the conversions from a database's text fill it as a field
// reads them.
#include "ado/row_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "ado/value_conversion.h"
#include "velmora/host_dictionary.h"

namespace velmora::ado {
namespace {

double DoubleOfBits(uint64_t bits) { return std::bit_cast<double>(bits); }

Decimal DecimalOf(std::string_view text) {
  Decimal value;
  EXPECT_TRUE(Decimal::Parse(text, value)) << text;
  return value;
}

// Exact identity, doubles (and dates) compared bit for bit so that NaNs and -0 count.
void ExpectSame(const Variant& actual, const Variant& expected) {
  ASSERT_EQ(actual.Type(), expected.Type());
  if (expected.Type() == VarType::kDouble) {
    EXPECT_EQ(std::bit_cast<uint64_t>(actual.AsDouble()), std::bit_cast<uint64_t>(expected.AsDouble()));
  } else if (expected.Type() == VarType::kDate) {
    EXPECT_EQ(std::bit_cast<uint64_t>(actual.AsDate().serial), std::bit_cast<uint64_t>(expected.AsDate().serial));
  } else {
    EXPECT_EQ(actual, expected);
  }
}

std::vector<Variant> EveryKindOfValue() {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  return {
      Variant(),
      Variant::Null(),
      Variant(true),
      Variant(false),
      Variant(std::numeric_limits<int16_t>::min()),
      Variant(std::numeric_limits<int16_t>::max()),
      Variant(std::numeric_limits<int32_t>::min()),
      Variant(std::numeric_limits<int32_t>::max()),
      Variant(0.0),
      Variant(-0.0),
      Variant(1e300),
      Variant(-kInfinity),
      Variant(std::numeric_limits<double>::quiet_NaN()),
      Variant(DoubleOfBits(0xFFF8'0000'0000'0000)),  // the NaN that 0.0 / 0.0 gives
      Variant(DoubleOfBits(0xFFFB'0000'0000'0001)),  // a NaN with a payload
      Variant(Currency{0}),
      Variant(Currency{-123456}),
      Variant(Currency{std::numeric_limits<int64_t>::max()}),
      Variant(Currency{std::numeric_limits<int64_t>::min()}),
      Variant(DecimalOf("0")),
      Variant(DecimalOf("-12.50")),
      Variant(DecimalOf("4398046511103")),   // the widest mantissa kept in the cell
      Variant(DecimalOf("-4398046511104")),
      Variant(DecimalOf("4398046511104")),
      Variant(DecimalOf("123456789012345678901234.5678")),
      Variant(DecimalOf("0.0000000000000000000000000001")),
      Variant(Date::FromParts(2024, 2, 29, 13, 5, 9.5)),
      Variant(Date{-657434}),
      Variant(""),
      Variant("人事表 名称"),
      Variant(std::string(127, 'a')),
      Variant(std::string(128, 'b')),
      Variant(std::string(5000, 'e')),   // longer than the first blocks
      Variant(std::string(20000, 'c')),  // longer than a quarter block: a block of its own
      Variant(std::string(70000, 'd')),
      Variant(std::string("nul \0 inside", 12)),
      Variant("{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}"),
      Variant(std::static_pointer_cast<Object>(HostDictionary::Create())),
      Variant(std::shared_ptr<Object>()),
  };
}

TEST(RowStoreTest, ReadsBackEveryValueAppendedOrSet) {
  const std::vector<Variant> values = EveryKindOfValue();
  // Column 0 appended in order; column 1 set over Nulls in reverse, then set again over what
  // it held, so that every kind replaces another.
  RowStore store(2);
  for (const Variant& value : values) {
    store.Append(value);
    store.AppendNull();
  }
  ASSERT_EQ(store.RowCount(), values.size());
  for (size_t row = 0; row < values.size(); ++row) store.SetValue(row, 1, values[row]);
  for (size_t row = 0; row < values.size(); ++row) store.SetValue(row, 1, values[values.size() - 1 - row]);
  for (size_t row = 0; row < values.size(); ++row) {
    SCOPED_TRACE(row);
    ExpectSame(store.Value(row, 0), values[row]);
    ExpectSame(store.Value(row, 1), values[values.size() - 1 - row]);
    CellView cell = store.Cell(row, 0);
    EXPECT_EQ(cell.Type(), values[row].Type());
    if (cell.Type() == VarType::kString) {
      EXPECT_EQ(cell.AsText(), values[row].AsString());
    }
  }
}

TEST(RowStoreTest, DoublesAndDatesShareAColumnAndRepeatedTextStaysApart) {
  RowStore store(1);
  store.AppendDate(Date{45000.25});
  store.AppendDouble(45000.25);
  store.AppendDouble(1.5);
  store.AppendText("same");
  store.AppendText("same");
  store.AppendGuid({0x7C, 0x6C, 0x2C, 0xA8, 0xBC, 0xD9, 0x44, 0xD1, 0xAE, 0xA2, 0x35, 0x32, 0x4B, 0xDA, 0xC0, 0x59});
  ExpectSame(store.Value(0, 0), Variant(Date{45000.25}));
  ExpectSame(store.Value(1, 0), Variant(45000.25));
  ExpectSame(store.Value(2, 0), Variant(1.5));
  EXPECT_EQ(store.Cell(5, 0).AsText(), "{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}");
  store.SetValue(3, 0, Variant("changed"));
  EXPECT_EQ(store.Value(3, 0), Variant("changed"));
  EXPECT_EQ(store.Value(4, 0), Variant("same")) << "a text stored once for two rows changes in one only";

  store.Clear();
  EXPECT_EQ(store.RowCount(), 0u);
  store.AppendText("after");
  store.AppendNullRow();
  EXPECT_EQ(store.RowCount(), 2u);
  EXPECT_EQ(store.Value(0, 0), Variant("after"));
  EXPECT_TRUE(store.Value(1, 0).IsNull());
}

TEST(RowStoreTest, DatabaseTextFillsCellsAsTheFieldTypeReadsIt) {
  const struct {
    DataType type;
    std::string_view text;
    Variant expected;
  } cases[] = {
      {DataType::kVarWChar, " 12 ", Variant(" 12 ")},
      {DataType::kGuid, "7c6c2ca8-bcd9-44d1-aea2-35324bdac059", Variant("{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}")},
      {DataType::kGuid, " {7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059} ", Variant("{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}")},
      {DataType::kGuid, "not an identifier", Variant("not an identifier")},
      {DataType::kBoolean, " TRUE ", Variant(true)},
      {DataType::kBoolean, "0", Variant(false)},
      {DataType::kBoolean, " maybe ", Variant("maybe")},
      {DataType::kSmallInt, "-7", Variant(int16_t{-7})},
      {DataType::kInteger, "+12", Variant(int32_t{12})},
      {DataType::kBigInt, "9999999999", Variant(DecimalOf("9999999999"))},
      {DataType::kInteger, "1.5", Variant(1.5)},
      {DataType::kInteger, "x", Variant("x")},
      {DataType::kDouble, "2.5e3", Variant(2500.0)},
      {DataType::kDecimal, "-12.50", Variant(DecimalOf("-12.50"))},
      {DataType::kNumeric, "1e3", Variant(1000.0)},
      {DataType::kCurrency, "12.5", Variant(Currency{125000})},
      {DataType::kCurrency, "1.23456", Variant(Currency{12346})},
      {DataType::kDate, "2024-02-29 13:05:09.500", Variant(Date::FromParts(2024, 2, 29, 13, 5, 9.5))},
      {DataType::kDate, "2024-02-30x", Variant("2024-02-30x")},
  };
  RowStore store(1);
  for (const auto& c : cases) AppendFromText(c.type, c.text, store);
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(cases[row].text);
    ExpectSame(store.Value(row, 0), cases[row].expected);
  }
}

}  // namespace
}  // namespace velmora::ado
