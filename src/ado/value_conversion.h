// Turning a database's text form of a value into the Variant that a field reads as, by the
// field's data type: identifiers as braced upper-case text, bits as Booleans, dates as Date,
// decimals and money exact, integers as integers.
#ifndef VELMORA_ADO_VALUE_CONVERSION_H_
#define VELMORA_ADO_VALUE_CONVERSION_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "ado/data_type.h"
#include "velmora/variant.h"

namespace velmora::ado {

// The Variant for `text` read from a column of type `type`. Text that does not read as the
// type (a malformed date, a non-number) comes back as a String rather than failing.
Variant ValueFromText(DataType type, std::string_view text);

// The Variant for an integer read from a column of type `type`, without a text round trip for
// the integer and bit types: Boolean for bit, a 16-bit integer for the small types, a 32-bit
// integer where it fits, else an exact decimal. Other types as ValueFromText of its digits.
Variant ValueFromInteger(DataType type, int64_t number);

// An identifier as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": braces added when missing,
// letters upper-cased. Text that is not an identifier comes back unchanged.
std::string FormatGuid(std::string_view text);

// "yyyy-mm-dd", "yyyy-mm-dd hh:mm[:ss[.fff]]" (a "T" may stand for the blank) as a Date;
// false when `text` is not such a date.
bool ParseDateText(std::string_view text, Date& out);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_VALUE_CONVERSION_H_
