// velmora backup: a consistent copy, also while another connection writes to the file.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "cli/command_test.h"
#include "tsql/engine.h"

namespace velmora::cli {
namespace {

class BackupTest : public CommandTest {};

TEST_F(BackupTest, CopiesCommittedDataButNotAnOpenTransaction) {
  std::string db = MakeDatabase("hr.db");
  std::string copy = Path("copy.db").string();
  tsql::Session writer = tsql::Session::Open(db);
  writer.Begin();
  writer.Execute("DELETE FROM HRMS_Fields_InputOptions");
  ASSERT_EQ(Run({"backup", db, copy}), 0) << err_.str();
  writer.Rollback();
  const std::string count = "SELECT count(*) FROM HRMS_Fields_InputOptions";
  EXPECT_EQ(Query(copy, count), Query(db, count));
  EXPECT_NE(Query(copy, count), std::vector<std::string>{"0"});

  EXPECT_EQ(Run({"backup", db, copy}), kExitUsage) << "an existing copy is kept";
  EXPECT_NE(err_.str().find("--force"), std::string::npos) << err_.str();
  EXPECT_EQ(Run({"backup", db, copy, "--force"}), 0) << err_.str();
  EXPECT_EQ(Run({"backup", db, db, "--force"}), kExitUsage);
  EXPECT_EQ(Run({"backup", Path("none.db").string(), Path("x.db").string()}), kExitUsage);
  EXPECT_FALSE(std::filesystem::exists(Path("x.db")));
}

TEST_F(BackupTest, TheCopyIsOneSnapshotWhileAnotherConnectionKeepsWriting) {
  std::string db = MakeDatabase("hr.db");
  Exec(db, "CREATE TABLE pairs (batch int NOT NULL, side int NOT NULL)");
  // Each transaction adds two rows of one batch: a consistent copy holds both or neither.
  std::atomic<bool> stop = false;
  std::atomic<int> written = 0;
  std::thread writer([&] {
    tsql::Session session = tsql::Session::Open(db);
    for (int batch = 1; !stop && batch < 100000; ++batch) {
      session.Begin();
      session.Execute("INSERT INTO pairs VALUES (" + std::to_string(batch) + ", 1)");
      session.Execute("INSERT INTO pairs VALUES (" + std::to_string(batch) + ", 2)");
      session.Commit();
      written = batch;
    }
  });
  while (written < 20) std::this_thread::yield();
  for (int i = 0; i < 3; ++i) {
    std::string copy = Path("copy" + std::to_string(i) + ".db").string();
    ASSERT_EQ(Run({"backup", db, copy}), 0) << err_.str();
    EXPECT_EQ(Query(copy, "SELECT count(*) FROM pairs GROUP BY batch HAVING count(*) <> 2"), std::vector<std::string>{});
    EXPECT_NE(Query(copy, "SELECT count(*) FROM pairs"), std::vector<std::string>{"0"});
    EXPECT_EQ(Query(copy, "SELECT count(*) FROM Hm_Employees"), Query(db, "SELECT count(*) FROM Hm_Employees"));
  }
  stop = true;
  writer.join();
}

}  // namespace
}  // namespace velmora::cli
