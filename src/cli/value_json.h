// Values between the command line's JSON and the component's Variants.
#ifndef VELMORA_CLI_VALUE_JSON_H_
#define VELMORA_CLI_VALUE_JSON_H_

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ado/session.h"
#include "velmora/variant.h"

namespace velmora::cli {

// A result as JSON: a result set as {"columns": [...], "rows": [[...], ...]} (every row, from
// the first), a dictionary as an object, a vector as an array, Booleans as true/false, dates as
// "yyyy-mm-dd hh:mm:ss", Empty, Null and a closed result set as null.
nlohmann::ordered_json VariantToJson(const Variant& value);

// A JSON argument as a Variant: an object becomes a HostDictionary, an array of objects a
// HostVector, numbers 32-bit integers when they fit and doubles otherwise. UsageError for an
// array holding anything but objects.
Variant JsonToVariant(const nlohmann::ordered_json& value);

// Writes JSON text as it is made, in large pieces, without building a document first: the
// output of a result of any size costs no more memory than a buffer. What it writes is byte for
// byte what the document's one-line dump (OutputMode::WriteJson) prints.
class JsonStream {
 public:
  explicit JsonStream(std::ostream& out);
  // Hands what is left to the stream; Flush first to see a failure.
  ~JsonStream();
  JsonStream(const JsonStream&) = delete;
  JsonStream& operator=(const JsonStream&) = delete;

  // VariantToJson(value), written.
  void Write(const Variant& value);
  void Write(const nlohmann::ordered_json& value);
  void WriteString(std::string_view text);
  // Punctuation and other text that is already JSON.
  void WriteRaw(std::string_view json) { buffer_.append(json); }
  void WriteRaw(char json) { buffer_.push_back(json); }
  // A held cell, written as Write(cell.ToVariant()) would write it.
  void Write(const ado::CellView& cell);
  // A result set row by row: Begin, Row for each row, End.
  void BeginResultSet(const std::vector<ado::ColumnInfo>& columns);
  // Row `row` of `rows`.
  void Row(const ado::RowStore& rows, std::size_t row);
  void EndResultSet() { WriteRaw("]}"); }
  void Flush();

 private:
  void WriteObject(const std::shared_ptr<Object>& object);
  void MaybeFlush();

  std::ostream& out_;
  std::string buffer_;
  bool first_row_ = true;
};

// One result document (an object whose member values are JSON) with its member "result" written
// from `result` instead of from the document, followed by a new line.
void WriteJsonLine(std::ostream& out, const nlohmann::ordered_json& document, const Variant& result);

}  // namespace velmora::cli

#endif  // VELMORA_CLI_VALUE_JSON_H_
