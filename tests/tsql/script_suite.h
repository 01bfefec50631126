// The engine's behaviour as tests/tsql/scripts/*.test files pin it down, as one suite that
// every backend runs: each file on a fresh database of the backend. A test program gives its
// backend and instantiates the suite once:
//   INSTANTIATE_TEST_SUITE_P(Embedded, ScriptTest, ::testing::ValuesIn(Scripts(backend)), ScriptName);
// This header defines the suite's test: include it from one file of a test program only.
//
// A file is a list of blocks separated by blank lines; '#' starts a comment line.
//   statement ok            the batch that follows runs without error
//   statement error NNNN    the batch fails with server error NNNN (and, when a "----" line
//                           follows the batch, with the message on the next line)
//   script ok               the text that follows is a script with GO lines
//   query                   the batch returns the rows after "----" (values joined by '|',
//                           NULL for null, (empty) for empty text; rows of all result sets
//                           in order)
//   query names             as query, the first expected line being the column names
//   halt                    the rest of the file does not run (with onlyif: on that backend);
//                           a file halted before its first block is reported skipped
// Batch lines are joined with CR LF, as the component sends them. "{DB}" in an expected row or
// message stands for the database's name. A linked server reaches another database, which
// each backend names its own way; in a batch
//   {LINK_SOURCE}           is the data source sp_addlinkedserver gives it,
//   {LINK_DB}               the database a four-part name reads through it,
//   {LINK_USER}, {LINK_PASSWORD}  the login sp_addlinkedsrvlogin maps to.
//
// Before its directive a block may name the backends it runs on, and where it runs:
//   skipif NAME             the block does not run on the backend NAME ("embedded", "postgres")
//   onlyif NAME             the block runs on the backend NAME only
//   in linked database      the block runs in the database {LINK_DB} names (the source of the
//                           rows a four-part name reads), not in the test's own
// A skipif, and an onlyif halt, must be followed by a comment line saying what that backend
// does instead, so that every difference between the backends is written down where it shows.
#ifndef VELMORA_TESTS_TSQL_SCRIPT_SUITE_H_
#define VELMORA_TESTS_TSQL_SCRIPT_SUITE_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tsql/engine.h"

namespace velmora::tsql::testing {

// How a linked server made in a test's database reaches the database it reads.
struct ScriptLink {
  std::string source;  // the data source of sp_addlinkedserver
  std::string database;
  std::string user;
  std::string password;
};

// A fresh database of one backend, for one file, removed afterwards.
class ScriptDatabase {
 public:
  virtual ~ScriptDatabase() = default;
  // The session on the database the blocks run in.
  virtual Session& Engine() = 0;
  // The database's name, as messages give it.
  virtual std::string Name() const = 0;
  // What a linked server needs to read the linked database, and a session on that database
  // (which may be this one).
  virtual ScriptLink Link() = 0;
  virtual Session& LinkedEngine() = 0;
};

// A backend the scripts run on.
class ScriptBackend {
 public:
  virtual ~ScriptBackend() = default;
  // Its name in skipif and onlyif lines.
  virtual std::string_view Name() const = 0;
  // Why the backend cannot be reached now (no server), or nullopt.
  virtual std::optional<std::string> Unavailable() const { return std::nullopt; }
  virtual std::unique_ptr<ScriptDatabase> NewDatabase() = 0;
};

struct Script {
  ScriptBackend* backend = nullptr;
  std::string file;
};

inline void PrintTo(const Script& script, std::ostream* out) {
  *out << script.file << " on " << script.backend->Name();
}

struct ScriptBlock {
  std::string directive;
  std::string batch;
  std::vector<std::string> expected;
  std::vector<std::string> skip_on;  // backends of skipif lines
  std::vector<std::string> only_on;  // backends of onlyif lines
  std::string reason;                // the comment lines after a skipif or onlyif
  bool in_linked = false;            // runs in the linked database
  int line = 0;
};

inline std::vector<ScriptBlock> ReadScriptBlocks(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<ScriptBlock> blocks;
  std::string line;
  int number = 0;
  ScriptBlock current;
  bool in_expected = false;
  bool started = false;  // the block has a line other than a comment
  auto flush = [&] {
    if (!current.directive.empty()) {
      blocks.push_back(current);
    } else if (started) {
      ADD_FAILURE() << file.filename().string() << ":" << current.line << ": skipif or onlyif without a directive";
    }
    current = ScriptBlock{};
    in_expected = false;
    started = false;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      flush();
      continue;
    }
    if (current.directive.empty()) {
      bool conditioned = !current.skip_on.empty() || !current.only_on.empty();
      if (!started) current.line = number;
      if (line[0] == '#') {
        if (conditioned) {
          std::size_t text = std::min(line.find_first_not_of("# "), line.size());
          current.reason += (current.reason.empty() ? "" : " ") + line.substr(text);
        }
        continue;
      }
      started = true;
      if (line.starts_with("skipif ")) {
        current.skip_on.push_back(line.substr(7));
      } else if (line.starts_with("onlyif ")) {
        current.only_on.push_back(line.substr(7));
      } else if (line == "in linked database") {
        current.in_linked = true;
      } else {
        current.directive = line;
        current.line = number;
      }
    } else if (line == "----") {
      in_expected = true;
    } else if (in_expected) {
      current.expected.push_back(line);
    } else {
      current.batch += (current.batch.empty() ? "" : "\r\n") + line;
    }
  }
  flush();
  return blocks;
}

inline std::string ScriptRowText(const std::vector<Value>& row) {
  std::string out;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i) out += "|";
    std::string text = row[i].ToString();
    out += row[i].IsNull() ? "NULL" : text.empty() ? "(empty)" : text;
  }
  return out;
}

inline std::vector<std::string> ScriptRows(const BatchResult& result, bool names) {
  std::vector<std::string> rows;
  for (const ResultSet& set : result.sets) {
    if (names) {
      std::string header;
      for (std::size_t i = 0; i < set.columns.size(); ++i) header += (i ? "|" : "") + set.columns[i].name;
      rows.push_back(header);
    }
    for (const auto& row : set.rows) rows.push_back(ScriptRowText(row));
  }
  return rows;
}

// `text` with every `name` replaced by `value`.
inline std::string ReplaceAll(std::string text, std::string_view name, const std::string& value) {
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
    text.replace(at, name.size(), value);
  }
  return text;
}

inline void RunScriptBlock(ScriptDatabase& database, const ScriptBlock& block) {
  SCOPED_TRACE("block at line " + std::to_string(block.line) + ": " + block.batch);
  std::string batch = block.batch;
  if (batch.find("{LINK_") != std::string::npos) {
    ScriptLink link = database.Link();
    batch = ReplaceAll(batch, "{LINK_SOURCE}", link.source);
    batch = ReplaceAll(batch, "{LINK_DB}", link.database);
    batch = ReplaceAll(batch, "{LINK_USER}", link.user);
    batch = ReplaceAll(batch, "{LINK_PASSWORD}", link.password);
  }
  Session& session = block.in_linked ? database.LinkedEngine() : database.Engine();
  if (block.directive == "statement ok") {
    EXPECT_NO_THROW(session.Execute(batch));
  } else if (block.directive == "script ok") {
    EXPECT_NO_THROW(session.ExecuteScript(batch));
  } else if (block.directive.starts_with("statement error ")) {
    int expected = std::stoi(block.directive.substr(16));
    try {
      session.Execute(batch);
      ADD_FAILURE() << "expected error " << expected;
    } catch (const Error& error) {
      EXPECT_EQ(error.Number(), expected) << error.what();
      if (!block.expected.empty()) {
        EXPECT_EQ(error.what(), ReplaceAll(block.expected.front(), "{DB}", database.Name()));
      }
    }
  } else if (block.directive == "query" || block.directive == "query names") {
    try {
      std::vector<std::string> expected;
      for (const std::string& row : block.expected) expected.push_back(ReplaceAll(row, "{DB}", database.Name()));
      EXPECT_EQ(ScriptRows(session.Execute(batch), block.directive == "query names"), expected);
    } catch (const Error& error) {
      ADD_FAILURE() << "error " << error.Number() << ": " << error.what();
    }
  } else {
    ADD_FAILURE() << "unknown directive: " << block.directive;
  }
}

class ScriptTest : public ::testing::TestWithParam<Script> {};

TEST_P(ScriptTest, Runs) {
  ScriptBackend& backend = *GetParam().backend;
  if (std::optional<std::string> why = backend.Unavailable()) GTEST_SKIP() << *why;
  std::vector<ScriptBlock> blocks = ReadScriptBlocks(GetParam().file);
  std::unique_ptr<ScriptDatabase> database;
  for (const ScriptBlock& block : blocks) {
    const std::string name(backend.Name());
    auto named = [&](const std::vector<std::string>& names) {
      return std::find(names.begin(), names.end(), name) != names.end();
    };
    bool explained = !block.reason.empty();
    if (!block.skip_on.empty() && !explained) {
      ADD_FAILURE() << "line " << block.line << ": a skipif needs a comment line saying what happens instead";
    }
    if (named(block.skip_on) || (!block.only_on.empty() && !named(block.only_on))) continue;
    if (block.directive == "halt") {
      if (!explained) ADD_FAILURE() << "line " << block.line << ": a halt needs a comment line saying why";
      if (!database) GTEST_SKIP() << "the file does not run on " << name << ": " << block.reason;
      std::cout << "the rest of the file from line " << block.line << " does not run on " << name << ": "
                << block.reason << "\n";
      return;
    }
    if (!database) database = backend.NewDatabase();
    RunScriptBlock(*database, block);
  }
}

// Every script file, on `backend`.
inline std::vector<Script> Scripts(ScriptBackend& backend) {
  std::vector<Script> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(VELMORA_SOURCE_DIR "/tests/tsql/scripts")) {
    if (entry.path().extension() == ".test") scripts.push_back(Script{&backend, entry.path().string()});
  }
  std::sort(scripts.begin(), scripts.end(), [](const Script& a, const Script& b) { return a.file < b.file; });
  return scripts;
}

// A script's test name: its file's stem.
inline std::string ScriptName(const ::testing::TestParamInfo<Script>& info) {
  std::string name = std::filesystem::path(info.param.file).stem().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

}  // namespace velmora::tsql::testing

#endif  // VELMORA_TESTS_TSQL_SCRIPT_SUITE_H_
