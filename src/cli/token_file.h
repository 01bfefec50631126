// The tokens file of `velmora serve`: who may call the server. Each entry maps a bearer token to
// the host user number its calls run as and to a scope. The file holds only a digest of each
// token (SHA-256 of the token text): a token is shown once, when it is made, and cannot be read
// back from the file. Tokens are 256 random bits, so a plain digest is enough to keep them: there
// is nothing to guess from it.
#ifndef VELMORA_CLI_TOKEN_FILE_H_
#define VELMORA_CLI_TOKEN_FILE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cli {

// What a token lets its holder call.
enum class TokenScope {
  kRead,      // the query methods only
  kMaintain,  // every method
};

std::string_view TokenScopeText(TokenScope scope);
// The scope named `text` ("read", "maintain"), or nothing.
std::optional<TokenScope> ParseTokenScope(std::string_view text);

struct TokenEntry {
  std::string id;      // public: names the token in listings, logs and `revoke`
  std::string digest;  // SHA-256 of the whole token, lower-case hex
  std::int32_t user = 0;
  TokenScope scope = TokenScope::kRead;
  std::string created;  // yyyy-mm-dd hh:mm:ss UTC
};

class TokenFile {
 public:
  // Reads `path`. A missing file reads as no tokens when `missing_ok`; anything that is not a
  // tokens file raises std::runtime_error saying what is wrong with it.
  static TokenFile Load(const std::string& path, bool missing_ok = false);
  // Writes the file in full (readable by its owner only), replacing the old one at once.
  void Save(const std::string& path) const;

  // Makes a token for `user` with `scope`, keeps its entry, and returns the token text, which
  // exists nowhere else.
  std::string Add(std::int32_t user, TokenScope scope);
  // Forgets the token `id`; false when there is none.
  bool Revoke(std::string_view id);
  // The entry of `token`, or nothing when the file does not hold it.
  std::optional<TokenEntry> Find(std::string_view token) const;

  const std::vector<TokenEntry>& Entries() const { return entries_; }

 private:
  std::vector<TokenEntry> entries_;
};

}  // namespace velmora::cli

#endif  // VELMORA_CLI_TOKEN_FILE_H_
