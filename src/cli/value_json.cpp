/*
 * Converts between Variants and JSON for the command line in two ways. VariantToJson builds a
 * whole nlohmann document, recursing through ObjectToJson for recordsets, HostDictionary,
 * HostVector and objects with a default value; JsonToVariant does the reverse for arguments.
 * JsonStream writes the same text straight into a buffer that it hands to the stream in pieces of
 * about 64 KiB. It escapes strings itself and uses the nlohmann dump only for values it does not
 * handle directly, so a large result set is never built as a document. WriteJsonLine streams one
 * result document, taking its "result" member from a live Variant.
 */
#include "cli/value_json.h"

#include <unicode/utf8.h>

#include <charconv>
#include <limits>

#include "ado/field.h"
#include "ado/recordset.h"
#include "cli/subcommand.h"
#include "velmora/host_dictionary.h"

namespace velmora::cli {
namespace {

nlohmann::ordered_json RecordsetToJson(ado::Recordset& recordset) {
  // A closed recordset becomes JSON null.
  if (!recordset.IsOpen()) return nullptr;
  nlohmann::ordered_json columns = nlohmann::ordered_json::array();
  for (int32_t i = 0; i < recordset.FieldCount(); ++i) columns.push_back(recordset.Column(i).name);
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  // The walk starts at the first row whatever the cursor's position, and reads each row through
  // the cursor.
  for (recordset.MoveFirst(); !recordset.Eof(); recordset.MoveNext()) {
    nlohmann::ordered_json row = nlohmann::ordered_json::array();
    for (int32_t i = 0; i < recordset.FieldCount(); ++i) row.push_back(VariantToJson(recordset.Value(i)));
    rows.push_back(std::move(row));
  }
  // After the walk reaches Eof, the cursor is put back on the first row when there is one.
  if (recordset.RecordCount() > 0) recordset.MoveFirst();
  return {{"columns", columns}, {"rows", rows}};
}

nlohmann::ordered_json ObjectToJson(const std::shared_ptr<Object>& object) {
  if (!object) return nullptr;
  if (auto recordset = std::dynamic_pointer_cast<ado::Recordset>(object)) return RecordsetToJson(*recordset);
  if (auto dictionary = std::dynamic_pointer_cast<HostDictionary>(object)) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const std::string& key : dictionary->Keys()) out[key] = VariantToJson(dictionary->Value(key));
    return out;
  }
  if (auto vector = std::dynamic_pointer_cast<HostVector>(object)) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // HostVector items are counted from 1 up to Count inclusive.
    for (int32_t i = 1; i <= vector->Count(); ++i) out.push_back(VariantToJson(Variant(std::static_pointer_cast<Object>(vector->Item(i)))));
    return out;
  }
  Variant value;
  // Any other object prints as its default value when it has one, and otherwise as {"object": its
  // type name}.
  if (object->DefaultValue(value)) return VariantToJson(value);
  return {{"object", std::string(object->TypeName())}};
}

// An exact decimal as a JSON number (a double when it has a fraction).
nlohmann::ordered_json DecimalToJson(const std::string& text) { return nlohmann::ordered_json::parse(text, nullptr, false); }

std::string Dump(const nlohmann::ordered_json& value) {
  // The dump is compact, leaves non-ASCII text unescaped, and replaces invalid UTF-8 instead of
  // throwing.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// How much the stream gathers before handing it on.
constexpr std::size_t kFlushSize = 1 << 16;

// Appends `text` as a JSON string; false (nothing appended) when it is not well-formed UTF-8,
// which the document's dump replaces in its own way.
bool AppendEscaped(std::string& out, std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  const std::size_t start = out.size();
  out.push_back('"');
  int32_t plain = 0;  // start of the bytes not yet appended
  for (int32_t i = 0; i < length;) {
    uint8_t byte = bytes[i];
    // U8_NEXT checks a multi-byte sequence and moves i past it. Valid sequences stay in the
    // pending run and are copied unchanged.
    if (byte >= 0x80) {
      UChar32 c = 0;
      U8_NEXT(bytes, i, length, c);
      // U8_NEXT yields a negative code point for a malformed sequence, so the output is cut back
      // to where this string began and the caller can fall back.
      if (c < 0) {
        out.resize(start);
        return false;
      }
      continue;
    }
    // Printable ASCII other than quote and backslash needs no escape and stays in the pending run.
    if (byte >= 0x20 && byte != '"' && byte != '\\') {
      ++i;
      continue;
    }
    // The pending run of plain bytes is copied out before the escape is written.
    out.append(text.data() + plain, static_cast<std::size_t>(i - plain));
    switch (byte) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        out.append("\\u00");
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0xF]);
      }
    }
    // The next pending run starts just after the escaped byte.
    plain = ++i;
  }
  out.append(text.data() + plain, static_cast<std::size_t>(length - plain));
  out.push_back('"');
  return true;
}

template <typename Integer>
void AppendInteger(std::string& out, Integer value) {
  // 24 characters are enough for any 64-bit integer in decimal, which needs at most 20 including
  // the sign.
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

}  // namespace

// A quarter extra is reserved because a row can push the buffer past kFlushSize before MaybeFlush
// runs.
JsonStream::JsonStream(std::ostream& out) : out_(out) { buffer_.reserve(kFlushSize + kFlushSize / 4); }

// Writes whatever is left; a failing stream is not reported from here.
JsonStream::~JsonStream() { out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size())); }

void JsonStream::Flush() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

// It is called after whole values and rows, so pieces are handed on only at those boundaries.
void JsonStream::MaybeFlush() {
  if (buffer_.size() >= kFlushSize) Flush();
}

void JsonStream::WriteString(std::string_view text) {
  // Invalid UTF-8 goes through the nlohmann dump, which replaces the bad bytes, so such strings
  // come out as the document's dump writes them.
  if (!AppendEscaped(buffer_, text)) buffer_.append(Dump(std::string(text)));
}

void JsonStream::Write(const nlohmann::ordered_json& value) {
  buffer_.append(Dump(value));
  MaybeFlush();
}

void JsonStream::Write(const Variant& value) {
  // Common scalar types are written directly, and the types left over, such as Double, Currency
  // and Decimal, go through VariantToJson.
  switch (value.Type()) {
    case VarType::kEmpty:
    case VarType::kNull: return WriteRaw("null");
    case VarType::kBoolean: return WriteRaw(value.AsBool() ? "true" : "false");
    case VarType::kInteger: return AppendInteger(buffer_, value.AsInteger());
    case VarType::kLong: return AppendInteger(buffer_, value.AsLong());
    case VarType::kString: return WriteString(value.AsString());
    case VarType::kDate: return WriteString(value.AsDate().ToString());
    case VarType::kObject: return WriteObject(value.ToObject());
    default: return Write(VariantToJson(value));  // numbers with a fraction, as the document prints them
  }
}

// Common types are read from the held cell directly; only the remaining types are converted to a
// Variant.
void JsonStream::Write(const ado::CellView& cell) {
  switch (cell.Type()) {
    case VarType::kEmpty:
    case VarType::kNull: return WriteRaw("null");
    case VarType::kBoolean: return WriteRaw(cell.AsBool() ? "true" : "false");
    case VarType::kInteger: return AppendInteger(buffer_, cell.AsInteger());
    case VarType::kLong: return AppendInteger(buffer_, cell.AsLong());
    case VarType::kString: return WriteString(cell.AsText());
    case VarType::kDate: return WriteString(cell.AsDate().ToString());
    default: return Write(cell.ToVariant());
  }
}

void JsonStream::WriteObject(const std::shared_ptr<Object>& object) {
  // Recordsets are tested before the null check, which is harmless because dynamic_pointer_cast of
  // a null pointer gives null and control falls through to the next check.
  if (auto recordset = std::dynamic_pointer_cast<ado::Recordset>(object)) {
    if (!recordset->IsOpen()) return WriteRaw("null");
    std::vector<ado::ColumnInfo> columns;
    for (int32_t i = 0; i < recordset->FieldCount(); ++i) columns.push_back(recordset->Column(i));
    BeginResultSet(columns);
    // Rows are read by index from HeldRows, not through the cursor, covering indexes 0 to
    // RecordCount - 1.
    const auto count = static_cast<std::size_t>(recordset->RecordCount());
    for (std::size_t row = 0; row < count; ++row) Row(recordset->HeldRows(), row);
    EndResultSet();
    // Where the whole document would leave the cursor: on the first row.
    if (count > 0) recordset->MoveFirst();
    return;
  }
  if (!object) return WriteRaw("null");
  if (auto dictionary = std::dynamic_pointer_cast<HostDictionary>(object)) {
    WriteRaw('{');
    bool first = true;
    for (const std::string& key : dictionary->Keys()) {
      if (!first) WriteRaw(',');
      first = false;
      WriteString(key);
      WriteRaw(':');
      Write(dictionary->Value(key));
    }
    return WriteRaw('}');
  }
  if (auto vector = std::dynamic_pointer_cast<HostVector>(object)) {
    WriteRaw('[');
    for (int32_t i = 1; i <= vector->Count(); ++i) {
      if (i > 1) WriteRaw(',');
      Write(Variant(std::static_pointer_cast<Object>(vector->Item(i))));
    }
    return WriteRaw(']');
  }
  Variant value;
  // With no default value, the object falls back to ObjectToJson, which writes it as {"object":
  // type name}.
  if (object->DefaultValue(value)) return Write(value);
  Write(ObjectToJson(object));
}

// Opens the object and its rows array and resets first_row_ so Row knows when to add a comma. Row
// calls and EndResultSet must follow before any other output.
void JsonStream::BeginResultSet(const std::vector<ado::ColumnInfo>& columns) {
  WriteRaw("{\"columns\":[");
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) WriteRaw(',');
    WriteString(columns[i].name);
  }
  WriteRaw("],\"rows\":[");
  first_row_ = true;
}

// The number of cells per row comes from rows.ColumnCount, and the buffer is handed on after any
// row that fills it.
void JsonStream::Row(const ado::RowStore& rows, std::size_t row) {
  if (!first_row_) WriteRaw(',');
  first_row_ = false;
  WriteRaw('[');
  for (std::size_t i = 0; i < rows.ColumnCount(); ++i) {
    if (i > 0) WriteRaw(',');
    Write(rows.Cell(row, i));
  }
  WriteRaw(']');
  MaybeFlush();
}

// Members keep the document's order, and each value comes from the document except "result", which
// is streamed from `result`. The stream's destructor writes out the buffer when the function
// returns.
void WriteJsonLine(std::ostream& out, const nlohmann::ordered_json& document, const Variant& result) {
  JsonStream stream(out);
  stream.WriteRaw('{');
  bool first = true;
  for (const auto& [key, value] : document.items()) {
    if (!first) stream.WriteRaw(',');
    first = false;
    stream.WriteString(key);
    stream.WriteRaw(':');
    if (key == "result") {
      stream.Write(result);
    } else {
      stream.Write(value);
    }
  }
  stream.WriteRaw("}\n");
}

nlohmann::ordered_json VariantToJson(const Variant& value) {
  switch (value.Type()) {
    case VarType::kEmpty:
    case VarType::kNull: return nullptr;
    case VarType::kBoolean: return value.AsBool();
    case VarType::kInteger: return value.AsInteger();
    case VarType::kLong: return value.AsLong();
    case VarType::kDouble: return value.AsDouble();
    // Currency is first converted to an exact decimal, and both cases then go through that
    // decimal's text.
    case VarType::kCurrency: return DecimalToJson(value.ToDecimal().ToString());
    case VarType::kDecimal: return DecimalToJson(value.AsDecimal().ToString());
    case VarType::kDate: return value.AsDate().ToString();
    case VarType::kString: return value.AsString();
    case VarType::kObject: return ObjectToJson(value.ToObject());
  }
  // This is reached only for a type not handled by the cases above.
  return nullptr;
}

Variant JsonToVariant(const nlohmann::ordered_json& value) {
  switch (value.type()) {
    case nlohmann::ordered_json::value_t::null: return Variant::Null();
    case nlohmann::ordered_json::value_t::boolean: return Variant(value.get<bool>());
    case nlohmann::ordered_json::value_t::string: return Variant(value.get<std::string>());
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned: {
      // Integers in the int32 range become 32-bit values, and others become doubles; for example,
      // 5 stays an integer while 3000000000 becomes a double.
      if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
          value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
        return Variant(static_cast<int32_t>(value.get<int64_t>()));
      }
      return Variant(value.get<double>());
    }
    case nlohmann::ordered_json::value_t::number_float: return Variant(value.get<double>());
    case nlohmann::ordered_json::value_t::object: {
      auto dictionary = HostDictionary::Create();
      for (const auto& [key, item] : value.items()) dictionary->SetValue(key, JsonToVariant(item));
      return Variant(std::static_pointer_cast<Object>(dictionary));
    }
    case nlohmann::ordered_json::value_t::array: {
      auto vector = HostVector::Create();
      for (const auto& item : value) {
        // Only objects are accepted, so each item converts to a HostDictionary for the vector.
        if (!item.is_object()) throw UsageError("a list argument must hold JSON objects only, as in [{\"Key\": \"x\"}]");
        vector->Add(std::dynamic_pointer_cast<HostDictionary>(JsonToVariant(item).ToObject()));
      }
      return Variant(std::static_pointer_cast<Object>(vector));
    }
    // Reached for JSON types not listed above.
    default: throw UsageError("this JSON value cannot be passed to a method");
  }
}

}  // namespace velmora::cli
