// datetime and smalldatetime values as the engine stores them, TEXT 'yyyy-mm-dd hh:mm:ss.mmm',
// and the text forms the server reads them from. A datetime is held in steps of 1/300 second
// and shown rounded to the millisecond (so its last digit is 0, 3 or 7), from 1753-01-01 to
// 9999-12-31; a smalldatetime to the minute, from 1900-01-01 to 2079-06-06.
#ifndef VELMORA_TSQL_TYPES_DATE_TIME_H_
#define VELMORA_TSQL_TYPES_DATE_TIME_H_

#include <optional>
#include <string>
#include <string_view>

#include "tsql/types/sql_type.h"

namespace velmora::tsql {

enum class DateTextResult {
  kValid,
  kNotADate,    // not a form the server reads: error 241
  kOutOfRange,  // a form it reads whose parts (or the value, once rounded) are out of range: 242
};

struct DateTimeText {
  DateTextResult result = DateTextResult::kNotADate;
  std::string stored;  // when valid
};

// Text to the stored form of `type` (datetime or smalldatetime). '' is 1900-01-01; a time
// alone is that time on 1900-01-01. A datetime rounds to the nearest 1/300 second; a
// smalldatetime rounds up to the next minute from 29.999 seconds on.
DateTimeText ParseDateTime(std::string_view text, TypeId type);

// Days since 1900-01-01, with a fraction for the time, to the stored form of `type`; nullopt
// when the value falls outside the type's range.
std::optional<std::string> DateTimeFromDays(double days, TypeId type);

// A stored datetime as days since 1900-01-01 with the time as their fraction (what it converts
// to as a float); nullopt when `stored` is not in the stored form.
std::optional<double> DateTimeDays(std::string_view stored);

// The stored datetime form as CONVERT(nvarchar, d) writes it: "Jan  1 1900 12:00AM".
std::string DateTimeToDefaultText(std::string_view stored);

// The current local time as a stored datetime.
std::string CurrentDateTime();

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_TYPES_DATE_TIME_H_
