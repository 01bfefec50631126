#include "dictinfo/rows.h"

#include "ado/text_util.h"
#include "schema/text_compare.h"
#include "velmora/com_error.h"

namespace velmora::dictinfo {

std::shared_ptr<ado::Recordset> Run(ado::Connection& connection, std::string_view sql) {
  std::shared_ptr<ado::Recordset> rows = connection.Execute(sql);
  if (rows) return rows;
  rows = ado::Recordset::Create();
  rows->Open();
  return rows;
}

bool HasRow(const ado::Recordset& rows) { return !rows.Eof(); }

std::string Text(const ado::Recordset& rows, std::string_view field) { return rows.Value(field).ToString(); }

std::string TextOrEmpty(const ado::Recordset& rows, std::string_view field) {
  return HostUtility::ValueOrDefault(rows.Value(field), Variant("")).ToString();
}

bool CountAboveZero(const ado::Recordset& rows, std::string_view field) { return rows.Value(field).ToDouble() > 0; }

bool IsBlank(std::string_view text) { return schema::TrimBlanks(text).empty(); }

std::string TrimmedUpper(std::string_view text) { return ado::ToUpperAscii(schema::TrimBlanks(text)); }

std::string Lower(std::string_view text) { return ado::ToLowerAscii(text); }

std::string ReadKey(const std::shared_ptr<HostDictionary>& dict, std::string_view key) {
  if (!dict) {
    throw ComError(kErrObjectNotSet, "Velmora",
                   "Object variable not set: the request dictionary was not given (key \"" + std::string(key) + "\").");
  }
  return dict->GetValue(key, Variant("")).ToString();
}

std::string_view NameColumn(std::string_view language) {
  if (language == "CHT") return "Name_CHT";
  if (language == "EN") return "Name_EN";
  return "Name";
}

std::string BracketText(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    out += c;
    if (c == ']') out += ']';
  }
  return out;
}

}  // namespace velmora::dictinfo
