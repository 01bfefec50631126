#include "ado/connection_string.h"

#include <regex>

#include "ado/text_util.h"

namespace velmora::ado {
namespace {

// Reads a value that starts at `pos`: "{...}", "'...'", "\"...\"" or up to the next ";".
std::string ReadValue(std::string_view text, size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos < text.size() && (text[pos] == '{' || text[pos] == '"' || text[pos] == '\'')) {
    char close = text[pos] == '{' ? '}' : text[pos];
    size_t end = text.find(close, pos + 1);
    if (end == std::string_view::npos) end = text.size();
    std::string value(text.substr(pos + 1, end - pos - 1));
    pos = text.find(';', end);
    pos = pos == std::string_view::npos ? text.size() : pos + 1;
    return value;
  }
  size_t end = text.find(';', pos);
  if (end == std::string_view::npos) end = text.size();
  std::string value(TrimSpace(text.substr(pos, end - pos)));
  pos = end + 1;
  return value;
}

}  // namespace

ConnectionString::ConnectionString(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t equals = text.find('=', pos);
    if (equals == std::string_view::npos) break;
    std::string key(TrimSpace(text.substr(pos, equals - pos)));
    pos = equals + 1;
    std::string value = ReadValue(text, pos);
    if (key.empty()) continue;
    Set(key, std::move(value));
  }
}

std::string ConnectionString::Get(std::string_view key) const {
  for (const auto& [name, value] : pairs_) {
    if (EqualsNoCase(name, key)) return value;
  }
  return "";
}

bool ConnectionString::Has(std::string_view key) const {
  for (const auto& pair : pairs_) {
    if (EqualsNoCase(pair.first, key)) return true;
  }
  return false;
}

void ConnectionString::Set(std::string_view key, std::string value) {
  for (auto& [name, old] : pairs_) {
    if (EqualsNoCase(name, key)) {
      old = std::move(value);
      return;
    }
  }
  pairs_.emplace_back(std::string(key), std::move(value));
}

void ConnectionString::Remove(std::string_view key) {
  std::erase_if(pairs_, [key](const auto& pair) { return EqualsNoCase(pair.first, key); });
}

std::string ConnectionString::ToString() const {
  std::string out;
  for (const auto& [name, value] : pairs_) {
    if (!out.empty()) out += ';';
    bool brace = value.find_first_of(";{}=") != std::string::npos || value != TrimSpace(value);
    out += name + "=" + (brace ? "{" + value + "}" : value);
  }
  return out;
}

std::string MaskPasswords(std::string_view text) {
  static const std::regex kPassword(R"(((?:password|pwd)\s*=\s*)(\{[^}]*\}?|"[^"]*"?|[^;'"\s}]*))",
                                    std::regex::icase | std::regex::optimize);
  return std::regex_replace(std::string(text), kPassword, "$1***");
}

}  // namespace velmora::ado
