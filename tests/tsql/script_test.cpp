// Runs every tests/tsql/scripts/*.test file on a fresh database.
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
// Batch lines are joined with CR LF, as the component sends them. "{DIR}" in a batch stands
// for the test's database folder (for linked-server files).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_database.h"
#include "tsql/engine.h"

namespace velmora::tsql::testing {
namespace {

struct Block {
  std::string directive;
  std::string batch;
  std::vector<std::string> expected;
  int line = 0;
};

std::vector<Block> ReadBlocks(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<Block> blocks;
  std::string line;
  int number = 0;
  Block current;
  bool in_expected = false;
  auto flush = [&] {
    if (!current.directive.empty()) blocks.push_back(current);
    current = Block{};
    in_expected = false;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      flush();
      continue;
    }
    if (current.directive.empty()) {
      if (line[0] == '#') continue;
      current.directive = line;
      current.line = number;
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

std::string RowText(const std::vector<Value>& row) {
  std::string out;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i) out += "|";
    std::string text = row[i].ToString();
    out += row[i].IsNull() ? "NULL" : text.empty() ? "(empty)" : text;
  }
  return out;
}

std::vector<std::string> Rows(const BatchResult& result, bool names) {
  std::vector<std::string> rows;
  for (const ResultSet& set : result.sets) {
    if (names) {
      std::string header;
      for (std::size_t i = 0; i < set.columns.size(); ++i) header += (i ? "|" : "") + set.columns[i].name;
      rows.push_back(header);
    }
    for (const auto& row : set.rows) rows.push_back(RowText(row));
  }
  return rows;
}

std::string Expand(std::string batch, const TestDatabase& database) {
  std::string folder = std::filesystem::path(database.Path()).parent_path().string();
  for (std::size_t at = batch.find("{DIR}"); at != std::string::npos; at = batch.find("{DIR}", at)) {
    batch.replace(at, 5, folder);
  }
  return batch;
}

void RunBlock(Session& session, const Block& block, const TestDatabase& database) {
  SCOPED_TRACE("block at line " + std::to_string(block.line) + ": " + block.batch);
  std::string batch = Expand(block.batch, database);
  if (block.directive == "statement ok") {
    EXPECT_NO_THROW(session.Execute(batch));
  } else if (block.directive == "script ok") {
    EXPECT_NO_THROW(session.ExecuteScript(batch));
  } else if (block.directive.rfind("statement error ", 0) == 0) {
    int expected = std::stoi(block.directive.substr(16));
    try {
      session.Execute(batch);
      ADD_FAILURE() << "expected error " << expected;
    } catch (const Error& error) {
      EXPECT_EQ(error.Number(), expected) << error.what();
      if (!block.expected.empty()) {
        EXPECT_EQ(error.what(), block.expected.front());
      }
    }
  } else if (block.directive == "query" || block.directive == "query names") {
    try {
      EXPECT_EQ(Rows(session.Execute(batch), block.directive == "query names"), block.expected);
    } catch (const Error& error) {
      ADD_FAILURE() << "error " << error.Number() << ": " << error.what();
    }
  } else {
    ADD_FAILURE() << "unknown directive: " << block.directive;
  }
}

class ScriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScriptTest, Runs) {
  TestDatabase database;
  Session session = Session::Open(database.Path(), {});
  for (const Block& block : ReadBlocks(GetParam())) RunBlock(session, block, database);
}

std::vector<std::string> ScriptFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(VELMORA_SOURCE_DIR "/tests/tsql/scripts")) {
    if (entry.path().extension() == ".test") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTest, ::testing::ValuesIn(ScriptFiles()),
                         [](const ::testing::TestParamInfo<std::string>& param_info) {
                           std::string name = std::filesystem::path(param_info.param).stem().string();
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace velmora::tsql::testing
