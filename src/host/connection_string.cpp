#include "host/connection_string.h"

#include "host/number_text.h"
#include "host/text_case.h"

namespace velmora::host {
namespace {

// The end of a quoted value whose opening quote stands at `open`: the next lone `quote`
// (a doubled one belongs to the value), or the end of the text. `value` receives the content.
std::size_t QuotedEnd(std::string_view text, std::size_t open, char quote, std::string& value) {
  std::size_t pos = open + 1;
  while (pos < text.size()) {
    if (text[pos] != quote) {
      value += text[pos++];
    } else if (pos + 1 < text.size() && text[pos + 1] == quote) {
      value += quote;
      pos += 2;
    } else {
      return pos;
    }
  }
  return pos;
}

// Reads the value that starts at `pos` (after the "=") into `pair`; returns where the next pair
// starts.
std::size_t ReadValue(std::string_view text, std::size_t pos, ConnectionPair& pair) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  pair.value_begin = pos;
  char first = pos < text.size() ? text[pos] : '\0';
  std::size_t end;
  if (first == '{') {
    end = text.find('}', pos + 1);
    if (end == std::string_view::npos) end = text.size();
    pair.value = std::string(text.substr(pos + 1, end - pos - 1));
  } else if (first == '"' || first == '\'') {
    end = QuotedEnd(text, pos, first, pair.value);
  } else {
    end = text.find(';', pos);
    if (end == std::string_view::npos) end = text.size();
    pair.value = std::string(TrimBlanks(text.substr(pos, end - pos)));
    pair.inner_end = pair.value_end = end;
    return end + 1;
  }
  pair.opening = first;
  pair.inner_end = end;
  // Whatever stands between the closing brace or quote and the next ";" is dropped.
  end = text.find(';', end);
  pair.value_end = end == std::string_view::npos ? text.size() : end;
  return pair.value_end + 1;
}

}  // namespace

std::vector<ConnectionPair> ReadConnectionPairs(std::string_view text) {
  std::vector<ConnectionPair> pairs;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t equals = text.find('=', pos);
    if (equals == std::string_view::npos) break;
    ConnectionPair pair;
    pair.key = std::string(TrimBlanks(text.substr(pos, equals - pos)));
    pos = ReadValue(text, equals + 1, pair);
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

ConnectionString::ConnectionString(std::string_view text) {
  for (ConnectionPair& pair : ReadConnectionPairs(text)) {
    if (!pair.key.empty()) Set(pair.key, std::move(pair.value));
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
    bool brace = value.find_first_of(";{}=") != std::string::npos || value != TrimBlanks(value);
    out += name + "=" + (brace ? "{" + value + "}" : value);
  }
  return out;
}

bool NamesPassword(std::string_view key) {
  key = TrimBlanks(key);
  std::size_t last_word = key.find_last_of(" \t;:'\"([{,");
  std::string_view word = last_word == std::string_view::npos ? key : key.substr(last_word + 1);
  return EqualsNoCase(word, "Password") || EqualsNoCase(word, "Pwd");
}

std::string MaskPasswords(std::string_view text) {
  std::string out;
  std::size_t copied = 0;  // text before this offset is in `out` already
  for (const ConnectionPair& pair : ReadConnectionPairs(text)) {
    if (NamesPassword(pair.key)) {
      out.append(text.substr(copied, pair.value_begin - copied)).append("***");
      copied = pair.value_end;
    } else if (pair.opening != '\0' && pair.value.find('=') != std::string::npos) {
      std::size_t inner = pair.value_begin + 1;
      out.append(text.substr(copied, inner - copied)).append(MaskPasswords(text.substr(inner, pair.inner_end - inner)));
      copied = pair.inner_end;
    }
  }
  return out.append(text.substr(copied));
}

}  // namespace velmora::host
