// velmora init's temporary files: a build killed half way leaves its hidden file behind, and the
// next init of the same target removes it, but never the file of a build still running.
#include "cli/database_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Files(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(DatabaseFileTest, InitRemovesWhatKilledBuildsLeftAndKeepsThoseStillRunning) {
  char pattern[] = "/tmp/velmora-init-stale-XXXXXX";
  fs::path folder = mkdtemp(pattern);
  pid_t ended = fork();  // a process number that no longer runs
  ASSERT_GE(ended, 0);
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const std::string dead = ".hr.db.new-" + std::to_string(ended) + "-a1b2c3";
  const std::string running = ".hr.db.new-" + std::to_string(getpid()) + "-d4e5f6";
  for (const std::string& name : {dead, dead + "-wal", running, std::string(".hr.db.new-Q1w2E3"),
                                  std::string(".other.db.new-1-x")}) {
    std::ofstream(folder / name) << "half made";
  }
  CreateDatabaseFile((folder / "hr.db").string(), {});
  EXPECT_EQ(Files(folder), (std::set<std::string>{"hr.db", running, ".other.db.new-1-x"}));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace velmora::cli
