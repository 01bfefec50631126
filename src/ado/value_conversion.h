// Turning a database's text form of a value into the value that a field reads as, by the
// field's data type: identifiers as braced upper-case text, bits as Booleans, dates as Date,
// decimals and money exact, integers as integers.
#ifndef VELMORA_ADO_VALUE_CONVERSION_H_
#define VELMORA_ADO_VALUE_CONVERSION_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "ado/data_type.h"
#include "ado/row_store.h"
#include "velmora/variant.h"

namespace velmora::ado {

// Appends to `out` the value of `text` read from a column of type `type`. Text that does not
// read as the type (a malformed date, a non-number) is appended as a String rather than failing.
void AppendFromText(DataType type, std::string_view text, RowStore& out);

// Appends the value of an integer read from a column of type `type`, without a text round trip
// for the integer and bit types: Boolean for bit, a 16-bit integer for the small types, a 32-bit
// integer where it fits, else an exact decimal. Other types as AppendFromText of its digits.
void AppendFromInteger(DataType type, int64_t number, RowStore& out);

// An identifier as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": braces added when missing,
// letters upper-cased. Text that is not an identifier comes back unchanged.
std::string FormatGuid(std::string_view text);
// The bytes of an identifier that FormatGuid would format; false for any other text.
bool ParseGuid(std::string_view text, GuidBytes& out);
// The 38 characters of FormatGuid's form of `bytes`, written to `out`.
void WriteGuid(const GuidBytes& bytes, char* out);

// "yyyy-mm-dd", "yyyy-mm-dd hh:mm[:ss[.fff]]" (a "T" may stand for the blank) as a Date;
// false when `text` is not such a date.
bool ParseDateText(std::string_view text, Date& out);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_VALUE_CONVERSION_H_
