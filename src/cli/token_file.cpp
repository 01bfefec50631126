/*
 * Keeps the tokens file: a JSON object whose "tokens" array holds one entry per token, with its
 * id, SHA-256 digest, user, scope and creation time. Load parses and checks the whole file into
 * entries_. Add and Revoke change entries_ only in memory, so nothing reaches the disk until Save
 * rewrites the file from entries_. A token text is "vmt_", then 12 hex digits of id, an underscore
 * and 64 hex digits of secret, all taken from RAND_bytes. Find uses the id in a token text to pick
 * the candidate entries and compares the digest of the whole text.
 */
#include "cli/token_file.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace velmora::cli {
namespace {

// A token reads "vmt_<id>_<secret>": the id finds the entry, the digest of the whole text proves it.
constexpr std::string_view kTokenPrefix = "vmt_";
// 6 bytes give a 12-digit hex id, and 32 bytes give a 64-digit secret.
constexpr size_t kIdBytes = 6;
constexpr size_t kSecretBytes = 32;

std::string Hex(const unsigned char* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    // The high nibble comes first; for example, byte 0x3f gives "3f".
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xf];
  }
  return text;
}

std::string RandomHex(size_t count) {
  std::vector<unsigned char> bytes(count);
  // RAND_bytes returns 1 on success. Any other result means no usable randomness, so no token is
  // made.
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
    throw std::runtime_error("the system gave no random numbers to make a token from");
  }
  return Hex(bytes.data(), count);
}

std::string Digest(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("could not compute a token digest");
  }
  return Hex(digest, length);
}

std::string NowText() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  // The time is taken in UTC, which the listing's "created (UTC)" column relies on.
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

// The id part of a token text, or "" when the text is not a token's form.
std::string_view TokenId(std::string_view token) {
  if (token.substr(0, kTokenPrefix.size()) != kTokenPrefix) return {};
  token.remove_prefix(kTokenPrefix.size());
  size_t underscore = token.find('_');
  // For example, "vmt_" followed by 12 characters, "_" and 64 characters passes: the underscore
  // must sit at offset 12 and exactly 64 characters must follow it. The characters themselves are
  // not checked to be hex.
  if (underscore != kIdBytes * 2 || token.size() != underscore + 1 + kSecretBytes * 2) return {};
  return token.substr(0, underscore);
}

}  // namespace

std::string_view TokenScopeText(TokenScope scope) { return scope == TokenScope::kRead ? "read" : "maintain"; }

std::optional<TokenScope> ParseTokenScope(std::string_view text) {
  if (text == "read") return TokenScope::kRead;
  if (text == "maintain") return TokenScope::kMaintain;
  return std::nullopt;
}

TokenFile TokenFile::Load(const std::string& path, bool missing_ok) {
  std::ifstream in(path);
  if (!in) {
    // Only a file that does not exist counts as empty; any other open failure, such as denied
    // permission, still throws.
    if (missing_ok && errno == ENOENT) return {};
    throw std::runtime_error("cannot read the tokens file \"" + path + "\": " + std::strerror(errno));
  }
  // The parse does not throw; a syntax error yields a discarded value, which the check below
  // rejects.
  nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  const std::string bad = "\"" + path + "\" is not a tokens file (made by 'velmora token add')";
  if (document.is_discarded() || !document.is_object() || !document.contains("tokens") ||
      !document["tokens"].is_array()) {
    throw std::runtime_error(bad);
  }
  TokenFile file;
  for (const auto& item : document["tokens"]) {
    std::optional<TokenScope> scope;
    // scope is set only for an object item, and the checks that follow short-circuit on scope, so
    // value() is never called on a non-object.
    if (item.is_object() && item.value("scope", nlohmann::json()).is_string()) {
      scope = ParseTokenScope(item["scope"].get<std::string>());
    }
    bool well_formed = scope && item.value("id", nlohmann::json()).is_string() &&
                       item.value("digest", nlohmann::json()).is_string() &&
                       item.value("user", nlohmann::json()).is_number_integer();
    if (!well_formed) throw std::runtime_error(bad + ": an entry lacks its id, digest, user or scope");
    // Any malformed entry rejects the whole file rather than being skipped. A missing "created"
    // reads as an empty string.
    file.entries_.push_back({item["id"], item["digest"], item["user"].get<std::int32_t>(), *scope,
                             item.value("created", std::string())});
  }
  return file;
}

void TokenFile::Save(const std::string& path) const {
  nlohmann::ordered_json tokens = nlohmann::ordered_json::array();
  for (const auto& entry : entries_) {
    tokens.push_back({{"id", entry.id},
                      {"digest", entry.digest},
                      {"user", entry.user},
                      {"scope", TokenScopeText(entry.scope)},
                      {"created", entry.created}});
  }
  const std::string text = nlohmann::ordered_json{{"tokens", tokens}}.dump(2) + "\n";
  // Written beside the old file and renamed over it, so a reader sees the old file or the new one.
  const std::string temporary = path + ".new";
  // Mode 0600 limits the file to its owner, and O_TRUNC clears any .new file already at that path.
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write the tokens file \"" + path + "\": " + std::strerror(errno));
  // A short write counts as failure, and fsync pushes the bytes to disk before the rename makes
  // them visible.
  bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
  // errno is saved before close can overwrite it.
  int saved_errno = errno;
  close(fd);
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    // When the write succeeded, the failure came from rename, whose errno is the current one.
    if (written) saved_errno = errno;
    // The temporary file is removed on any failure, and the old file stays in place.
    unlink(temporary.c_str());
    throw std::runtime_error("cannot write the tokens file \"" + path + "\": " + std::strerror(saved_errno));
  }
}

std::string TokenFile::Add(std::int32_t user, TokenScope scope) {
  std::string id;
  // A new id is drawn until it is unused in this file, which keeps ids unique for Revoke and Find.
  do {
    id = RandomHex(kIdBytes);
  } while (std::any_of(entries_.begin(), entries_.end(), [&](const TokenEntry& entry) { return entry.id == id; }));
  std::string token = std::string(kTokenPrefix) + id + "_" + RandomHex(kSecretBytes);
  // Only the digest is stored; the returned text is the only copy of the token.
  entries_.push_back({id, Digest(token), user, scope, NowText()});
  return token;
}

bool TokenFile::Revoke(std::string_view id) {
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const TokenEntry& entry) { return entry.id == id; });
  if (found == entries_.end()) return false;
  entries_.erase(found);
  return true;
}

std::optional<TokenEntry> TokenFile::Find(std::string_view token) const {
  std::string_view id = TokenId(token);
  // A text that is not in token form is rejected before it is hashed.
  if (id.empty()) return std::nullopt;
  const std::string digest = Digest(token);
  for (const auto& entry : entries_) {
    // The id narrows the search. The lengths are checked first because CRYPTO_memcmp compares a
    // fixed number of bytes.
    if (entry.id != id || entry.digest.size() != digest.size()) continue;
    // Compared in constant time, so that the time taken tells nothing about the digest.
    if (CRYPTO_memcmp(entry.digest.data(), digest.data(), digest.size()) == 0) return entry;
  }
  return std::nullopt;
}

}  // namespace velmora::cli
