#include "tsql/conversion.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "tsql/decimal_number.h"

namespace tsql {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr std::array kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

struct DateParts {
  int year = 1900, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

std::string FormatDate(const DateParts& d) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year, d.month,
                d.day, d.hour, d.minute, d.second, d.millisecond);
  return buffer;
}

// Reads digits into `out`; returns the count read.
int ReadDigits(std::string_view& text, int& out, int max_digits) {
  int count = 0;
  out = 0;
  while (!text.empty() && count < max_digits && std::isdigit(static_cast<unsigned char>(text[0]))) {
    out = out * 10 + (text[0] - '0');
    text.remove_prefix(1);
    ++count;
  }
  return count;
}

bool ParseTime(std::string_view text, DateParts& d) {
  text = TrimBlanks(text);
  if (text.empty()) return true;
  if (ReadDigits(text, d.hour, 2) == 0 || text.empty() || text[0] != ':') return false;
  text.remove_prefix(1);
  if (ReadDigits(text, d.minute, 2) != 2) return false;
  if (!text.empty() && text[0] == ':') {
    text.remove_prefix(1);
    if (ReadDigits(text, d.second, 2) != 2) return false;
    if (!text.empty() && (text[0] == '.' || text[0] == ':')) {
      text.remove_prefix(1);
      int fraction = 0;
      int digits = ReadDigits(text, fraction, 3);
      if (digits == 0) return false;
      while (digits++ < 3) fraction *= 10;
      while (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) text.remove_prefix(1);
      d.millisecond = fraction;
    }
  }
  text = TrimBlanks(text);
  if (text.size() == 2 && (text[1] == 'M' || text[1] == 'm')) {
    bool pm = text[0] == 'P' || text[0] == 'p';
    if (!pm && text[0] != 'A' && text[0] != 'a') return false;
    if (d.hour > 12) return false;
    if (d.hour == 12) d.hour = 0;
    if (pm) d.hour += 12;
    text = {};
  }
  return text.empty() && d.hour < 24 && d.minute < 60 && d.second < 60;
}

bool ParseDatePart(std::string_view& text, DateParts& d) {
  int first = 0;
  int first_digits = ReadDigits(text, first, 8);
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

}  // namespace

std::optional<std::string> CanonicalGuid(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
    text = text.substr(1, 36);
  }
  if (text.size() != 36) return std::nullopt;
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash) {
      if (out[i] != '-') return std::nullopt;
    } else if (!std::isxdigit(static_cast<unsigned char>(out[i]))) {
      return std::nullopt;
    } else {
      out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
    }
  }
  return out;
}

std::string NewGuid() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uint64_t high = generator();
  std::uint64_t low = generator();
  high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;   // variant
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%08X-%04X-%04X-%04X-%012llX",
                static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xFFFF),
                static_cast<unsigned>(high & 0xFFFF), static_cast<unsigned>(low >> 48),
                static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return buffer;
}

std::optional<std::string> ParseDateTime(std::string_view text) {
  text = TrimBlanks(text);
  DateParts d;
  if (text.empty()) return FormatDate(d);
  if (!ParseDatePart(text, d)) return std::nullopt;
  if (!text.empty() && (text[0] == 'T' || text[0] == ' ')) text.remove_prefix(1);
  if (!ParseTime(text, d)) return std::nullopt;
  if (d.year < 1753 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > DaysInMonth(d.year, d.month)) {
    return std::nullopt;
  }
  return FormatDate(d);
}

std::string DateTimeFromDays(double days) {
  DateParts d;
  auto whole = static_cast<long long>(std::floor(days));
  auto milliseconds = static_cast<long long>(std::llround((days - static_cast<double>(whole)) * 86400000.0));
  // Civil date from days since 1900-01-01 (25,567 days before 1970-01-01).
  long long z = whole - 25567 + 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
  d.hour = static_cast<int>(milliseconds / 3600000);
  d.minute = static_cast<int>(milliseconds / 60000 % 60);
  d.second = static_cast<int>(milliseconds / 1000 % 60);
  d.millisecond = static_cast<int>(milliseconds % 1000);
  return FormatDate(d);
}

std::string DateTimeToDefaultText(std::string_view stored) {
  static constexpr std::array kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  if (std::sscanf(std::string(stored).c_str(), "%d-%d-%d %d:%d", &year, &month, &day, &hour,
                  &minute) < 3 || month < 1 || month > 12) {
    return std::string(stored);
  }
  int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s %2d %04d %2d:%02d%s", kMonths[month - 1], day, year,
                hour12, minute, hour < 12 ? "AM" : "PM");
  return buffer;
}

std::string CurrentDateTime() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  DateParts d;
  d.year = local.tm_year + 1900;
  d.month = local.tm_mon + 1;
  d.day = local.tm_mday;
  d.hour = local.tm_hour;
  d.minute = local.tm_min;
  d.second = local.tm_sec;
  d.millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return FormatDate(d);
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    if (value > (INT64_MAX - (c - '0')) / 10) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

std::optional<double> ParseNumber(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return std::nullopt;
  std::size_t i = 0;
  if (text[i] == '-' || text[i] == '+') ++i;
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  }
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool exponent = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, exponent = true;
    if (!exponent) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  return std::strtod(std::string(text).c_str(), nullptr);
}

std::string FormatNumber(double value, const SqlType& type) {
  char buffer[64];
  if (type.id == TypeId::kDecimal || type.id == TypeId::kNumeric || type.id == TypeId::kMoney ||
      type.id == TypeId::kSmallMoney) {
    return DecimalToText(DecimalOfDouble(value), type.scale);
  }
  if (IsInteger(type.id) || type.id == TypeId::kBit) {
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string Utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == count) return std::string(text.substr(0, i));
      ++seen;
    }
  }
  return std::string(text);
}

}  // namespace tsql
