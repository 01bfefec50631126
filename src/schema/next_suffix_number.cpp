#include "schema/next_suffix_number.h"

#include <memory>
#include <vector>

#include "ado/connection.h"
#include "ado/recordset.h"

namespace velmora::schema {
namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`, and its UTF-16 units.
struct CharSize {
  size_t bytes;
  size_t units;
};

CharSize SizeOfChar(unsigned char lead) {
  if (lead < 0x80) return {1, 1};
  if (lead >= 0xF0) return {4, 2};
  if (lead >= 0xE0) return {3, 1};
  if (lead >= 0xC0) return {2, 1};
  return {1, 1};  // a stray continuation byte counts as one character
}

size_t Utf16Units(std::string_view text) {
  size_t units = 0;
  for (size_t at = 0; at < text.size();) {
    const CharSize size = SizeOfChar(static_cast<unsigned char>(text[at]));
    at += size.bytes;
    units += size.units;
  }
  return units;
}

}  // namespace

std::string NextSuffixStatement(std::string_view column, std::string_view prefix,
                                std::string_view table, bool user_tables_only) {
  std::string statement = "SELECT ";
  statement.append(column).append(" FROM ").append(table).append(" WHERE ");
  statement.append(column).append(" LIKE '");
  for (char c : prefix) {
    statement += c;
    if (c == '\'') statement += '\'';
  }
  statement += "%'";
  if (user_tables_only) statement += " AND xtype='U'";
  return statement;
}

std::string_view SuffixAfterPrefix(std::string_view value, std::string_view prefix) {
  const size_t wanted = Utf16Units(prefix);
  size_t units = 0;
  size_t at = 0;
  while (units < wanted && at < value.size()) {
    const CharSize size = SizeOfChar(static_cast<unsigned char>(value[at]));
    at += size.bytes;
    units += size.units;
  }
  // A count that splits a character leaves half of it in front: no number can start there.
  if (at >= value.size() || units > wanted) return {};
  return value.substr(at);
}

int32_t NextSuffixFromValues(std::span<const Variant> values, std::string_view prefix) {
  int32_t largest = 0;
  for (const Variant& value : values) {
    const std::string name = value.ToString();
    const Variant part{SuffixAfterPrefix(name, prefix)};
    if (!part.IsNumeric()) continue;
    const int32_t number = part.ToInteger();
    if (number > largest) largest = number;
  }
  return largest + 1;
}

int32_t NextSuffixNumber(ado::Connection& connection, std::string_view column, std::string_view prefix,
                         std::string_view table, bool user_tables_only) {
  const std::shared_ptr<ado::Recordset> rows =
      connection.Execute(NextSuffixStatement(column, prefix, table, user_tables_only));
  std::vector<Variant> values;
  if (rows) {
    for (; !rows->Eof(); rows->MoveNext()) values.push_back(rows->Value(0));
  }
  return NextSuffixFromValues(values, prefix);
}

}  // namespace velmora::schema
