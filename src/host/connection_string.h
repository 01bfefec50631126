// Connection strings: "Key=Value;Key2={va;lue};Key3='it''s'" with keys compared without regard
// to letter case. A value in braces ends at the first "}"; a value in single or double quotes
// ends at the next lone quote of its kind (a doubled one stands for itself); any other value
// ends at the next ";". One parser serves whoever reads a connection string and whoever hides
// the passwords in one, so that both see the same pairs.
#ifndef VELMORA_HOST_CONNECTION_STRING_H_
#define VELMORA_HOST_CONNECTION_STRING_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::host {

// One pair as the parser read it, with where its value stands in the text.
struct ConnectionPair {
  std::string key;             // blanks trimmed
  std::string value;           // braces or quotes removed; blanks trimmed when it had none
  std::size_t value_begin = 0;  // the value's first character (its brace or quote, if any)
  std::size_t inner_end = 0;    // its closing brace or quote (the end of the text when none)
  std::size_t value_end = 0;    // just past the pair: its ";" or the end of the text
  char opening = '\0';          // '{', '"' or '\'' when the value stood in one
};

// Every pair of `text` in order, pairs with an empty key included.
std::vector<ConnectionPair> ReadConnectionPairs(std::string_view text);

class ConnectionString {
 public:
  ConnectionString() = default;
  explicit ConnectionString(std::string_view text);

  // The value under `key` (braces and quotes removed), or "" when absent.
  std::string Get(std::string_view key) const;
  bool Has(std::string_view key) const;
  // Replaces or appends a pair.
  void Set(std::string_view key, std::string value);
  void Remove(std::string_view key);
  // The pairs in their order, as read; a later pair with the same key replaced the earlier value.
  const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }
  // The pairs written back as "Key=Value;...", values with ";" or braces in braces.
  std::string ToString() const;

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
};

// True when `key` names a password: its last word is "Password" or "PWD" (letter case ignored),
// as in "Password", "Pwd", "Jet OLEDB:Database Password".
bool NamesPassword(std::string_view key);

// `text` with the whole value of every pair whose key names a password replaced by "***",
// quotes and braces included; a value in braces or quotes under another key is masked as a
// connection string in turn (a properties string carrying a connection string). Everything
// else stays as it was. For connection strings, properties strings and messages.
std::string MaskPasswords(std::string_view text);

}  // namespace velmora::host

#endif  // VELMORA_HOST_CONNECTION_STRING_H_
