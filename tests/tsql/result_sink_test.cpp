// Result sets handed to a sink row by row: the same sets as a held batch result, and the rows
// read before a failing statement.
#include <gtest/gtest.h>

#include "test_database.h"
#include "tsql/engine.h"

namespace velmora::tsql::testing {
namespace {

// Keeps what it is handed, as the held result would be.
class RecordingSink : public ResultSink {
 public:
  void BeginSet(const std::vector<ResultColumn>& columns) override {
    sets.emplace_back();
    sets.back().columns = columns;
    ended = false;
  }
  void Row(std::vector<Value>& row) override { sets.back().rows.push_back(std::move(row)); }
  void EndSet() override { ended = true; }

  std::vector<ResultSet> sets;
  bool ended = true;
};

class ResultSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session_.Execute("CREATE TABLE T (ID int NOT NULL, Name nvarchar(10) NULL, Amount decimal(10,2) NULL)");
    session_.Execute("insert into T values (1, N'一', 1.5), (2, NULL, NULL), (3, 'abc', 12.25)");
  }

  TestDatabase database_;
  Session session_ = Session::Open(database_.Path());
};

TEST_F(ResultSinkTest, HandsOverTheSetsABatchResultHolds) {
  const std::string batch =
      "select ID, Name, Amount from T order by Name; update T set ID = ID; "
      "select Name from T where ID = 1 union select Name from T where ID = 3; select ID from T where ID > 9";
  BatchResult held = session_.Execute(batch);
  RecordingSink sink;
  BatchResult streamed = session_.Execute(batch, sink);
  EXPECT_TRUE(streamed.sets.empty());
  EXPECT_EQ(streamed.rows_affected, held.rows_affected);
  ASSERT_EQ(sink.sets.size(), held.sets.size());
  for (std::size_t i = 0; i < held.sets.size(); ++i) {
    EXPECT_EQ(sink.sets[i].rows, held.sets[i].rows) << "set " << i;
    ASSERT_EQ(sink.sets[i].columns.size(), held.sets[i].columns.size());
    for (std::size_t c = 0; c < held.sets[i].columns.size(); ++c) {
      EXPECT_EQ(sink.sets[i].columns[c].name, held.sets[i].columns[c].name);
    }
  }
  EXPECT_TRUE(sink.ended);
  // The sink is for one batch only: the next one is held again.
  EXPECT_EQ(session_.Execute("select ID from T").sets.at(0).rows.size(), 3u);
}

TEST_F(ResultSinkTest, AFailingStatementLeavesTheRowsReadBeforeItWithTheSink) {
  RecordingSink sink;
  EXPECT_THROW(session_.Execute("select convert(int, Name) from T where ID > 1", sink), Error);
  ASSERT_EQ(sink.sets.size(), 1u);
  EXPECT_EQ(sink.sets[0].rows.size(), 1u);  // the Null of row 2; row 3 does not convert
  EXPECT_FALSE(sink.ended);
  EXPECT_EQ(session_.Execute("select count(*) from T").sets.at(0).rows.at(0).at(0).AsInteger(), 3);
}

}  // namespace
}  // namespace velmora::tsql::testing
