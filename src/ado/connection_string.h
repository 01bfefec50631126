// A connection string taken apart: "Key=Value;Key2={va;lue};..." with keys compared without
// regard to letter case, values optionally in braces or quotes.
#ifndef VELMORA_ADO_CONNECTION_STRING_H_
#define VELMORA_ADO_CONNECTION_STRING_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::ado {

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
  // The pairs in their order, as read.
  const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }
  // The pairs written back as "Key=Value;...", values with ";" or braces in braces.
  std::string ToString() const;

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
};

// `text` with the values of Password= and PWD= pairs replaced by "***". Works on connection
// strings and on statements that carry one inside a literal.
std::string MaskPasswords(std::string_view text);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_CONNECTION_STRING_H_
