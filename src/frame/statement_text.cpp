#include "frame/statement_text.h"

#include <algorithm>
#include <regex>

#include "ado/text_util.h"
#include "velmora/com_error.h"

namespace velmora::frame {
namespace {

// `text` with each `c` doubled. A NUL character would end the statement early wherever it
// stands, so a text holding one is refused.
std::string Doubled(std::string_view text, char c) {
  if (text.find('\0') != std::string_view::npos) {
    throw ComError(kErrInvalidProcedureCall, "",
                   "The value \"" + std::string(text.substr(0, text.find('\0'))) +
                       "...\" holds a NUL character (code 0), which no statement can carry.");
  }
  std::string out;
  out.reserve(text.size() + 2);
  for (char ch : text) {
    out += ch;
    if (ch == c) out += c;
  }
  return out;
}

[[noreturn]] void RaiseNotANumber(const std::string& shown) {
  throw ComError(kErrTypeMismatch, "", "Type mismatch: \"" + shown + "\" is not a number.");
}

}  // namespace

std::string SqlText(std::string_view text) { return Doubled(text, '\''); }

std::string SqlBracketText(std::string_view name) { return Doubled(name, ']'); }

std::string SqlIdentifier(std::string_view name) { return "[" + SqlBracketText(name) + "]"; }

std::string SqlName(std::string_view name) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  bool plain = !name.empty() && !digit(name.front()) &&
               std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c); });
  return plain ? std::string(name) : SqlIdentifier(name);
}

std::string SqlNumber(const Variant& value) {
  switch (value.Type()) {
    case VarType::kInteger: return std::to_string(value.AsInteger());
    case VarType::kLong: return std::to_string(value.AsLong());
    case VarType::kBoolean: return value.AsBool() ? "1" : "0";
    case VarType::kDecimal: return value.AsDecimal().ToString();
    case VarType::kCurrency:
    case VarType::kDouble: return value.ToDecimal().ToString();
    case VarType::kString: break;
    default: RaiseNotANumber(value.IsNull() ? "Null" : value.ToString());
  }
  static const std::regex kPlainNumber(R"(-?\d+(\.\d+)?)");
  std::string text(ado::TrimSpace(value.AsString()));
  if (!std::regex_match(text, kPlainNumber)) RaiseNotANumber(value.AsString());
  return text;
}

}  // namespace velmora::frame
