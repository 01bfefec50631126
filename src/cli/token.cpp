// velmora token add FILE --user N --scope read|maintain | list FILE | revoke FILE ID: the bearer
// tokens that `velmora serve` accepts. `add` prints the new token once; the file keeps only its
// digest, so a lost token is revoked and replaced, never recovered.
#include <charconv>

#include "cli/output_mode.h"
#include "cli/subcommand.h"
#include "cli/table_writer.h"
#include "cli/token_file.h"

namespace velmora::cli {
namespace {

class TokenCommand : public Subcommand {
 public:
  // The action and file are required. The id, --user and --scope are optional here and are checked
  // for each action in Run.
  void Configure(OptionSet& options) override {
    options.Add("action", action_, "add, list or revoke").Required();
    options.Add("file", file_, "The tokens file (made by the first 'add')").Required();
    options.Add("id", id_, "revoke: the id of the token to revoke, as 'list' shows it");
    options.Add("--user", user_, "add: the host user number the token's calls run as");
    options.Add("--scope", scope_, "add: read (the query methods) or maintain (every method)");
    options.Footer(
        "Examples:\n"
        "  velmora token add tokens.json --user 1 --scope maintain\n"
        "  velmora token list tokens.json\n"
        "  velmora token revoke tokens.json 3f9a1c2b7d4e");
    mode_.AddOptions(options);
  }

  int Run(const Streams& streams) override {
    if (action_ == "add") return Add(streams);
    // These flags are rejected before list or revoke runs, so a flag meant for add is never
    // silently ignored.
    if (!user_.empty() || !scope_.empty()) throw UsageError("--user and --scope belong to 'velmora token add'");
    if (action_ == "list") return List(streams);
    if (action_ == "revoke") return Revoke(streams);
    throw UsageError("'" + action_ + "' is not a token action: use add, list or revoke");
  }

 private:
  int Add(const Streams& streams) const {
    // The id is positional, so a stray third word after "add" ends up here and is rejected.
    if (!id_.empty()) throw UsageError("'velmora token add' takes no id; the new token's id is printed");
    if (user_.empty()) throw UsageError("'velmora token add' needs --user N, the host user number its calls run as");
    std::int32_t user = 0;
    // from_chars must consume the whole text. For example, "12x" stops early and fails, and a
    // value outside the int32 range fails with an error code.
    auto [end, ec] = std::from_chars(user_.data(), user_.data() + user_.size(), user);
    if (ec != std::errc() || end != user_.data() + user_.size()) {
      throw UsageError("--user must be a whole number, not '" + user_ + "'");
    }
    std::optional<TokenScope> scope = ParseTokenScope(scope_);
    if (!scope) throw UsageError("--scope must be read or maintain" + (scope_.empty() ? "" : ", not '" + scope_ + "'"));
    // The file is loaded with missing_ok set, so the first add creates the tokens file instead of
    // failing.
    TokenFile file = Load(true);
    std::string token = file.Add(user, *scope);
    file.Save(file_);
    // TokenFile::Add appends its entry, so the new token's id is read back from the last entry.
    const TokenEntry& entry = file.Entries().back();
    // The token text is printed only here. The file keeps only its digest, so list cannot show it
    // later.
    if (!mode_.Tables(streams)) {
      OutputMode::WriteJson(streams, {{"id", entry.id}, {"token", token}, {"user", user},
                                      {"scope", TokenScopeText(*scope)}});
      return 0;
    }
    streams.out << "token " << entry.id << " for user " << user << ", scope " << TokenScopeText(*scope)
                << " (shown this once; the file keeps only its digest):\n"
                << token << '\n';
    return 0;
  }

  int List(const Streams& streams) const {
    if (!id_.empty()) throw UsageError("'velmora token list' takes only the file");
    // List and revoke require the file to exist; a missing file is reported as a usage error
    // through Load.
    TokenFile file = Load(false);
    if (!mode_.Tables(streams)) {
      nlohmann::ordered_json tokens = nlohmann::ordered_json::array();
      for (const auto& entry : file.Entries()) {
        tokens.push_back({{"id", entry.id}, {"user", entry.user}, {"scope", TokenScopeText(entry.scope)},
                          {"created", entry.created}});
      }
      OutputMode::WriteJson(streams, {{"tokens", tokens}});
      return 0;
    }
    std::vector<std::vector<std::string>> rows;
    for (const auto& entry : file.Entries()) {
      rows.push_back({entry.id, std::to_string(entry.user), std::string(TokenScopeText(entry.scope)), entry.created});
    }
    // The empty indent starts the table at the left margin, unlike WriteTable's default two
    // spaces.
    WriteTable(streams.out, {"id", "user", "scope", "created (UTC)"}, rows, "");
    return 0;
  }

  int Revoke(const Streams& streams) const {
    if (id_.empty()) throw UsageError("'velmora token revoke' needs the token's id, as 'velmora token list' shows it");
    TokenFile file = Load(false);
    // An unknown id throws before Save is reached, so the file on disk is left unchanged.
    if (!file.Revoke(id_)) {
      throw UsageError("\"" + file_ + "\" holds no token " + id_ + "; 'velmora token list " + file_ + "' lists them");
    }
    file.Save(file_);
    if (!mode_.Tables(streams)) {
      OutputMode::WriteJson(streams, {{"revoked", id_}});
    } else {
      streams.out << "token " << id_ << " revoked\n";
    }
    return 0;
  }

  // TokenFile reports unreadable or malformed files as runtime_error. They are rethrown as
  // UsageError so they are reported like bad arguments.
  TokenFile Load(bool missing_ok) const {
    try {
      return TokenFile::Load(file_, missing_ok);
    } catch (const std::runtime_error& problem) {
      throw UsageError(problem.what());
    }
  }

  std::string action_;
  std::string file_;
  std::string id_;
  std::string user_;
  std::string scope_;
  OutputMode mode_;
};

VELMORA_CLI_SUBCOMMAND("token", "Manage the bearer tokens of 'velmora serve': add, list, revoke", TokenCommand);

}  // namespace
}  // namespace velmora::cli
