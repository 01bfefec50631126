/*
 * Reads datetime and smalldatetime text into the stored 'yyyy-mm-dd hh:mm:ss.mmm' form, converts
 * that form to and from a float count of days since 1900-01-01, and writes it in CONVERT's default
 * style. Every path that produces a stored value ends in Settle, which rounds the time of day to
 * what the type holds, carries a full day over into the date and checks the type's range. Dates
 * become day numbers through DayNumber and go back through SetDate, with 1900-01-01 as day 0.
 * ParseDateTime first decides whether the text opens with a time, then reads the date part and
 * hands the rest to ParseTime; both fill one DateParts whose defaults stand for 1900-01-01 at
 * midnight.
 */
#include "tsql/types/date_time.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "tsql/parser/token.h"
#include "tsql/types/conversion.h"

namespace velmora::tsql {
namespace {

constexpr long long kMillisecondsPerDay = 86400000;
// A datetime's time of day counts 1/300 seconds.
constexpr long long kTicksPerDay = 86400LL * 300;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr std::array kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Indexing by month - 1 needs a month from 1 to 12; ParseDateTime checks that before it calls
  // this.
  return month == 2 && IsLeap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// The defaults are 1900-01-01 00:00:00.000, so any part the text leaves out keeps the value the
// server uses for it.
struct DateParts {
  int year = 1900, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Days since 1900-01-01 of a valid civil date.
long long DayNumber(int year, int month, int day) {
  // The year is counted from March, so February and its leap day come last, and a 400-year era is
  // always 146,097 days. As a check, 1900-01-01 gives y 1899, era 4, yoe 299, doy 306 and doe
  // 109,513, and 4 × 146,097 + 109,513 − 719,468 + 25,567 = 0.
  long long y = year - (month <= 2 ? 1 : 0);
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + 25567;  // 1970-01-01 is day 25,567
}

// The civil date of a day number (see DayNumber) into `d`.
void SetDate(long long days, DateParts& d) {
  // This is the inverse of DayNumber. The day is shifted to the March-based count and split into
  // 400-year eras. mp counts months from March (0) to February (11), so months 1 and 2 belong to
  // the following civil year.
  long long z = days - 25567 + 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
}

// This expects 0 ≤ milliseconds < one day, which Settle ensures. For example, 45,296,789 gives
// 12:34:56.789.
void SetTime(long long milliseconds, DateParts& d) {
  d.hour = static_cast<int>(milliseconds / 3600000);
  d.minute = static_cast<int>(milliseconds / 60000 % 60);
  d.second = static_cast<int>(milliseconds / 1000 % 60);
  d.millisecond = static_cast<int>(milliseconds % 1000);
}

std::string FormatDate(const DateParts& d) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year, d.month,
                d.day, d.hour, d.minute, d.second, d.millisecond);
  return buffer;
}

// A day number and a time of day in milliseconds, rounded to what `type` holds and checked
// against its range; nullopt outside it.
std::optional<std::string> Settle(long long days, long long milliseconds, TypeId type) {
  // first stays at day 0, 1900-01-01, which is the lower bound for smalldatetime.
  long long first = 0;
  long long last = 0;
  if (type == TypeId::kSmallDateTime) {
    // Up to the next minute from 29.999 seconds on.
    long long minutes = milliseconds / 60000 + (milliseconds % 60000 >= 29999 ? 1 : 0);
    // For example, 12:00:29.998 stays at 12:00 and 12:00:29.999 becomes 12:01. 23:59:30 becomes
    // 24:00, and the carry below turns that into the next day.
    milliseconds = minutes * 60000;
    last = DayNumber(2079, 6, 6);
  } else {
    // To the nearest 1/300 second, half up; shown as the nearest millisecond.
    long long ticks = (milliseconds * 3 + 5) / 10;
    // For example, 2 ms is 1 tick, shown as 3 ms. 5 ms is 2 ticks, shown as 7 ms. 999 ms is 300
    // ticks, a whole second shown as 1000 ms, so 23:59:59.999 reaches a full day.
    milliseconds = (ticks * 10 + 1) / 3;
    first = DayNumber(1753, 1, 1);
    last = DayNumber(9999, 12, 31);
  }
  // Rounding can reach exactly one day. The carry comes before the range check, so a datetime of
  // 9999-12-31 23:59:59.999 falls outside the range and gives nullopt.
  if (milliseconds >= kMillisecondsPerDay) {
    ++days;
    milliseconds -= kMillisecondsPerDay;
  }
  if (days < first || days > last) return std::nullopt;
  DateParts d;
  SetDate(days, d);
  SetTime(milliseconds, d);
  return FormatDate(d);
}

// Reads up to `max_digits` digits into `out`; returns the count read.
int ReadDigits(std::string_view& text, int& out, int max_digits) {
  int count = 0;
  out = 0;
  // Digits beyond max_digits stay in `text`, so the caller sees them as trailing text.
  while (!text.empty() && count < max_digits && std::isdigit(static_cast<unsigned char>(text[0]))) {
    out = out * 10 + (text[0] - '0');
    text.remove_prefix(1);
    ++count;
  }
  return count;
}

// An AM or PM at the end of `text` (after optional blanks), taken off; 'A', 'P' or 0.
char TakeMeridiem(std::string_view& text) {
  // Only the end of the text is looked at. On success, `text` keeps what came before the letters,
  // trimmed, so '3 PM' leaves '3'.
  std::string_view rest = TrimBlanks(text);
  if (rest.size() < 2 || (rest.back() != 'M' && rest.back() != 'm')) return 0;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[rest.size() - 2])));
  if (letter != 'A' && letter != 'P') return 0;
  text = TrimBlanks(rest.substr(0, rest.size() - 2));
  return letter;
}

// hh[:mm[:ss[.fff|:ms]]] with an optional AM or PM, or hh AM/PM alone. Milliseconds after a
// period are a fraction (".5" is 500 ms); after a colon a count (":5" is 5 ms).
DateTextResult ParseTime(std::string_view text, DateParts& d) {
  text = TrimBlanks(text);
  // An empty time is midnight, which is what the DateParts defaults already hold.
  if (text.empty()) return DateTextResult::kValid;
  char meridiem = TakeMeridiem(text);
  if (ReadDigits(text, d.hour, 2) == 0) return DateTextResult::kNotADate;
  if (!text.empty() && text[0] == ':') {
    text.remove_prefix(1);
    // Minutes must have exactly two digits, so '1:5' is not a time.
    if (ReadDigits(text, d.minute, 2) != 2) return DateTextResult::kNotADate;
    if (!text.empty() && text[0] == ':') {
      text.remove_prefix(1);
      if (ReadDigits(text, d.second, 2) != 2) return DateTextResult::kNotADate;
      if (!text.empty() && (text[0] == '.' || text[0] == ':')) {
        bool fraction = text[0] == '.';
        text.remove_prefix(1);
        // A colon before the milliseconds takes up to three digits as a plain count, so ':5' is 5
        // ms.
        int digits = ReadDigits(text, d.millisecond, 3);
        if (digits == 0) return DateTextResult::kNotADate;
        // '.5' is scaled to 50 and then 500. '.1239' gives 123 ms, because digits past the third
        // are skipped, not rounded.
        if (fraction) {
          while (digits++ < 3) d.millisecond *= 10;
          while (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) text.remove_prefix(1);
        }
      }
    }
  } else if (!meridiem) {
    // A bare hour with no colon is only a time when AM or PM followed it.
    return DateTextResult::kNotADate;
  }
  // Anything left over, such as letters or a fourth field, makes the text unreadable (241) rather
  // than out of range.
  if (!text.empty()) return DateTextResult::kNotADate;
  if (meridiem) {
    // 12 AM is hour 0, 12 PM stays 12, and 1 PM is 13. An hour such as 13 PM is out of range.
    if (d.hour > 12) return DateTextResult::kOutOfRange;
    if (d.hour == 12) d.hour = 0;
    if (meridiem == 'P') d.hour += 12;
  }
  return d.hour < 24 && d.minute < 60 && d.second < 60 ? DateTextResult::kValid
                                                        : DateTextResult::kOutOfRange;
}

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && text[0] == ' ') text.remove_prefix(1);
}

// An English month name, whole or its first three letters, in any case, taken off `text`;
// 0 when the word there is none.
int TakeMonthName(std::string_view& text) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "january", "february", "march", "april", "may", "june", "july",
      "august", "september", "october", "november", "december"};
  std::size_t length = 0;
  while (length < text.size() && IsLetter(text[length])) ++length;
  std::string_view word = text.substr(0, length);
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    // Only the three-letter abbreviation or the full name matches: 'Sept' matches neither, and
    // 'may' is both for May. The word runs over all adjacent letters, so 'Janx' fails.
    if ((length == 3 || length == kNames[i].size()) && length <= kNames[i].size() &&
        EqualsIgnoreCase(word, kNames[i].substr(0, length))) {
      text.remove_prefix(length);
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// "Apr 15 1996", "April 15, 1996", "15 Apr 1996", "15 April, 1996": the forms CONVERT writes
// a date in ("Jan  1 1900 12:00AM") and their like.
bool ParseAlphabeticDate(std::string_view& text, DateParts& d) {
  // This is only reached after StartsAlphabetic has accepted the text, so `text` is not empty.
  bool month_first = IsLetter(text[0]);
  if (month_first && !(d.month = TakeMonthName(text))) return false;
  SkipBlanks(text);
  if (ReadDigits(text, d.day, 2) == 0) return false;
  SkipBlanks(text);
  if (!month_first && !(d.month = TakeMonthName(text))) return false;
  if (!text.empty() && text[0] == ',') text.remove_prefix(1);
  SkipBlanks(text);
  // The year takes exactly four digits. It must end the text or be followed by a space before the
  // time.
  return ReadDigits(text, d.year, 4) == 4 && (text.empty() || text[0] == ' ');
}

// True when `text` starts with a month name, or a day and then a month name.
bool StartsAlphabetic(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  // More than two leading digits must be a year, so the text is left to the numeric forms.
  if (at > 2) return false;
  if (at > 0) {
    // A day must be followed by a space before the month name.
    if (at == text.size() || text[at] != ' ') return false;
    while (at < text.size() && text[at] == ' ') ++at;
  }
  return at < text.size() && IsLetter(text[at]);
}

// yyyymmdd, yyyy-mm-dd, mm/dd/yyyy or mm/dd/yy (separators '-', '/' or '.'), or a form with
// the month's name.
bool ParseDatePart(std::string_view& text, DateParts& d) {
  if (StartsAlphabetic(text)) return ParseAlphabeticDate(text, d);
  int first = 0;
  int first_digits = ReadDigits(text, first, 8);
  // Eight digits in a row are split by value, so 19001231 is year 1900, month 12, day 31.
  if (first_digits == 8) {  // yyyymmdd
    d.year = first / 10000;
    d.month = first / 100 % 100;
    d.day = first % 100;
    return true;
  }
  if (text.empty() || (text[0] != '-' && text[0] != '/' && text[0] != '.')) return false;
  char separator = text[0];
  text.remove_prefix(1);
  int second = 0;
  int third = 0;
  // The same separator must follow the second number, so '1-2/3' is rejected.
  if (ReadDigits(text, second, 2) == 0 || text.empty() || text[0] != separator) return false;
  text.remove_prefix(1);
  int third_digits = ReadDigits(text, third, 4);
  if (first_digits == 4) {  // yyyy-mm-dd
    d.year = first;
    d.month = second;
    d.day = third;
  } else if (third_digits == 4 || third_digits == 2) {  // mm/dd/yyyy
    d.month = first;
    d.day = second;
    d.year = third_digits == 2 ? (third < 50 ? 2000 + third : 1900 + third) : third;
  } else {
    return false;
  }
  return true;
}

// True when `text` starts with a time rather than a date: digits then ':' or AM/PM.
bool StartsWithTime(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  // Three or more digits cannot be an hour.
  if (digits == 0 || digits > 2) return false;
  if (digits < text.size() && text[digits] == ':') return true;
  std::string_view rest = text.substr(digits);
  // '3PM' and '3 PM' start with a time. '10' alone does not, so it goes on to be read as a date,
  // and is rejected there.
  return TakeMeridiem(rest) && rest.empty();
}

}  // namespace

DateTimeText ParseDateTime(std::string_view text, TypeId type) {
  text = TrimBlanks(text);
  DateParts d;
  // Empty text skips both the date and the time, giving 1900-01-01 00:00:00.000.
  if (!text.empty() && !StartsWithTime(text)) {
    if (!ParseDatePart(text, d)) return {};
    // One 'T' or one space may come between the date and the time; ParseTime trims any further
    // blanks.
    if (!text.empty() && (text[0] == 'T' || text[0] == ' ')) text.remove_prefix(1);
  }
  DateTextResult time = ParseTime(text, d);
  if (time == DateTextResult::kNotADate) return {};
  // The date's parts are checked only here, after the time, so a bad day paired with an unreadable
  // time gives kNotADate rather than kOutOfRange.
  if (time == DateTextResult::kOutOfRange || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > DaysInMonth(d.year, d.month)) {
    return {DateTextResult::kOutOfRange, {}};
  }
  long long milliseconds = ((d.hour * 60LL + d.minute) * 60 + d.second) * 1000 + d.millisecond;
  // Settle returns nullopt for days outside the type's range, such as a datetime in 1752 or a
  // smalldatetime in 2080.
  std::optional<std::string> stored = Settle(DayNumber(d.year, d.month, d.day), milliseconds, type);
  if (!stored) return {DateTextResult::kOutOfRange, {}};
  return {DateTextResult::kValid, std::move(*stored)};
}

std::optional<std::string> DateTimeFromDays(double days, TypeId type) {
  // The bound keeps the floored value inside long long for the cast; Settle does the real range
  // check.
  if (!std::isfinite(days) || std::fabs(days) > 1e7) return std::nullopt;
  // floor keeps the fraction in [0, 1) for negative values too, so -0.25 is day -1 at 18:00, which
  // is 1899-12-31.
  double whole = std::floor(days);
  auto milliseconds = static_cast<long long>(std::llround((days - whole) * static_cast<double>(kMillisecondsPerDay)));
  if (type != TypeId::kSmallDateTime) {
    // The fraction goes to the nearest 1/300 second directly, not through milliseconds.
    long long ticks = std::llround((days - whole) * static_cast<double>(kTicksPerDay));
    // A fraction can round up to a full day of ticks, which Settle carries into the next date.
    // ticks * 10 / 3 truncates, and Settle's rounding maps it back to the same tick.
    milliseconds = ticks * 10 / 3;
  }
  return Settle(static_cast<long long>(whole), milliseconds, type);
}

std::optional<double> DateTimeDays(std::string_view stored) {
  DateParts d;
  // All seven fields must be read, and only the month is range checked here.
  if (std::sscanf(std::string(stored).c_str(), "%d-%d-%d %d:%d:%d.%d", &d.year, &d.month, &d.day, &d.hour,
                  &d.minute, &d.second, &d.millisecond) != 7 ||
      d.month < 1 || d.month > 12) {
    return std::nullopt;
  }
  long long milliseconds = ((d.hour * 60LL + d.minute) * 60 + d.second) * 1000 + d.millisecond;
  // For example, 1900-01-01 12:00:00.000 gives 0.5.
  return static_cast<double>(DayNumber(d.year, d.month, d.day)) +
         static_cast<double>(milliseconds) / static_cast<double>(kMillisecondsPerDay);
}

std::string DateTimeToDefaultText(std::string_view stored) {
  static constexpr std::array kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  // Three fields are enough: a date with no time shows 12:00AM, because hour and minute stay 0.
  // Fewer fields or a bad month return the text unchanged.
  if (std::sscanf(std::string(stored).c_str(), "%d-%d-%d %d:%d", &year, &month, &day, &hour,
                  &minute) < 3 || month < 1 || month > 12) {
    return std::string(stored);
  }
  // Hour 0 becomes 12AM, 12 becomes 12PM, and 13 becomes 1PM.
  int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char buffer[48];
  // %2d pads the day and the hour with a space, as in "Jan  1 1900 12:00AM".
  std::snprintf(buffer, sizeof buffer, "%s %2d %04d %2d:%02d%s", kMonths[static_cast<std::size_t>(month - 1)],
                day, year, hour12, minute, hour < 12 ? "AM" : "PM");
  return buffer;
}

std::string CurrentDateTime() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // std::tm holds whole seconds, so the milliseconds come from the clock's count since the epoch.
  long long milliseconds = ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 +
                           duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  long long days = DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  // Settle rounds to 1/300 second. The fallback to 1900-01-01 is used only when the result is
  // outside datetime's range.
  return Settle(days, milliseconds, TypeId::kDateTime).value_or(FormatDate(DateParts{}));
}

}  // namespace velmora::tsql
