// T-SQL printed for PostgreSQL means what it means on the embedded database: each statement is
// bound against an embedded file, run there as it is, printed for PostgreSQL, run on a real
// server holding the same tables and rows, and the rows of both are compared. Needs a server
// (see postgres_server.h); skips loudly without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ado/connection.h"
#include "ado/postgres_server.h"
#include "ado/recordset.h"
#include "ado/scratch_database.h"
#include "tsql/binder/function_registry.h"
#include "tsql/engine.h"
#include "tsql/postgres_printing.h"
#include "velmora/com_error.h"

namespace velmora::ado {
namespace {

// A value as both sides can be compared on: numbers without the zeros their scale adds (the
// server's types are the provider's business), bits as 1 and 0.
std::string Comparable(const Variant& value) {
  // Each type is turned into text both sides can agree on. Integers and text fall through to
  // ToString. Numbers with a scale are cut back, so 10.5000 and 10.50 both become 10.5.
  switch (value.Type()) {
    case VarType::kNull: return "NULL";
    // A boolean becomes 1 or 0, the same text that ToString gives for an integer 1 or 0 on the
    // other side.
    case VarType::kBoolean: return value.ToBool() ? "1" : "0";
    case VarType::kDouble:
    case VarType::kCurrency:
    case VarType::kDecimal: {
      std::string text = value.ToString();
      // Zeros are cut only after a decimal point. So 100 stays 100, while 20.00 loses its zeros,
      // then its point, and ends as 20.
      if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
      }
      return text;
    }
    default: return value.ToString();
  }
}

// Reads the recordset to its end and makes one string per row, so two result sets compare as
// vectors of strings. A null recordset gives no rows.
std::vector<std::string> Rows(const std::shared_ptr<Recordset>& rs) {
  std::vector<std::string> rows;
  if (!rs) return rows;
  for (; !rs->Eof(); rs->MoveNext()) {
    std::string row;
    // The fields' Comparable forms are joined by " | ", with no separator before the first field.
    for (int32_t i = 0; i < rs->FieldCount(); ++i) row += (i ? " | " : "") + Comparable(rs->Value(i));
    rows.push_back(std::move(row));
  }
  return rows;
}

// Identifiers whose server order (last group first) differs from their byte order.
std::string Guid(int n) {
  char text[40];
  // For n = 3 this gives 00000003-0000-0000-0000-000000000061, since the last group is 100 - 3 =
  // 97 in hex. The first group rises with n while the last falls, so ordering by either group
  // gives opposite orders. With n up to 18, the last group stays positive.
  std::snprintf(text, sizeof text, "%08X-0000-0000-0000-%012X", n, 100 - n);
  return text;
}

// Makes one embedded file and one server database for the whole suite, fills them with the same
// rows, and compares each statement's rows on the two. The state is static and shared by every
// test, so rows changed by one test are seen by the tests that run after it.
class PostgresPrinted : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::optional<std::string> server = testing::PostgresServer();
    // Without a server nothing is made and server_ stays null, which SetUp turns into a skip of
    // every test.
    if (!server) return;
    server_ = new testing::ScratchPostgresDatabase(*server);
    file_ = new testing::ScratchDatabase();
    tsql::Session::Open(file_->Path());  // creates the file
    embedded_ = Connection::Create();
    embedded_->Open(file_->ConnectString());
    postgres_ = Connection::Create();
    postgres_->Open(server_->ConnectString());
    // The same tables on both sides: T-SQL on the file, the printer's column types on the server.
    embedded_->Execute(
        "CREATE TABLE [People] ([ID] [uniqueidentifier] NOT NULL, [Name] [nvarchar](20), [Code] char(4), "
        "[Pay] money, [Rate] decimal(10,2), [N] int, [Active] bit, [Born] datetime, [DeptID] int, "
        "PRIMARY KEY CLUSTERED ([ID]) ON [PRIMARY]) ON [PRIMARY]");
    embedded_->Execute("CREATE TABLE Dept (DeptID int, Name nvarchar(20))");
    // The schema and its collation come first, because the view and the tables below name the
    // collation "velmora"."ci".
    postgres_->Execute("CREATE SCHEMA velmora; " + tsql::postgres::CreateCollationStatement());
    // What the engine's catalogue views give object_name and object_id.
    postgres_->Execute(
        "CREATE VIEW velmora.sysobjects AS SELECT 1 AS id, CAST('People' AS varchar(128)) COLLATE "
        "\"velmora\".\"ci\" AS name");
    // Mirrors the embedded People with these server types: uuid for uniqueidentifier,
    // numeric(19,4) for money, smallint for bit and timestamp(3) for datetime. Text columns use
    // the ci collation.
    postgres_->Execute(
        "CREATE TABLE \"People\" (\"ID\" uuid NOT NULL PRIMARY KEY, "
        "\"Name\" varchar(20) COLLATE \"velmora\".\"ci\", \"Code\" char(4) COLLATE \"velmora\".\"ci\", "
        "\"Pay\" numeric(19,4), \"Rate\" numeric(10,2), \"N\" integer, \"Active\" smallint, "
        "\"Born\" timestamp(3), \"DeptID\" integer)");
    postgres_->Execute("CREATE TABLE \"Dept\" (\"DeptID\" integer, \"Name\" varchar(20) COLLATE \"velmora\".\"ci\")");
    // The rows hold names equal but for case or trailing blanks, and an accented and an unaccented
    // e. They also hold digits, Han text, a NULL name and LIKE's special characters. Money is
    // given as text, and dates come in several spellings, one of them empty.
    const char* rows[] = {
        "'abc', 'S', 10.5, 1.25, 1, 1, '2024-01-31', 1",
        "'ABC', 'C', 20, 2.5, 2, 0, '2024-02-29 13:45:10.5', 1",
        "'abc  ', 'T', '0.3333', 3.75, 3, 1, '', 2",
        "'ABD', 'S', -5.25, 0, 4, 0, '1999-12-31 23:59:59', 2",
        "'é', 'S', 100, 10.01, 5, 1, '2000-01-01', 3",
        "'e', 'S', '$1,000.50', NULL, 6, 0, NULL, 3",
        "'Zed', 'S', NULL, 7.7, 7, 1, '20240601 08:00', NULL",
        "'10', 'S', 1, 1, 8, 1, '2024/03/01', 1",
        "'9', 'S', 2, 2, 9, 0, '2024-03-02', 1",
        "'123', 'S', 3, 3, 10, 0, '2024-03-03', 2",
        "'_x', 'S', 4, 4, 11, 1, '2024-03-04', 2",
        "'阿', 'S', 5, 5, 12, 1, '2024-03-05', 3",
        "'李四', 'S', 6, 6, 13, 0, '2024-03-06', 3",
        "'王五', 'S', 7, 7, 14, 0, '2024-03-07', 3",
        "'张三', 'S', 8, 8, 15, 1, '2024-03-08', NULL",
        "'中国', 'S', 9, 9, 16, 1, '2024-03-09', NULL",
        "NULL, 'S', 1.5, 1.5, 17, 0, '2024-03-10', 1",
        "'a[b]%', 'S', 2.5, 2.5, 18, 1, '2024-03-11', 2",
    };
    // n runs from 1 to 18, one Guid per row, written in braced form. Each INSERT goes through
    // Both, so the server's rows are made by printed statements.
    int n = 1;
    for (const char* row : rows) {
      Both("INSERT People (ID, Name, Code, Pay, Rate, N, Active, Born, DeptID) VALUES ('{" + Guid(n++) + "}', " +
           row + ")");
    }
    // The name 'abc' also appears in People and one Dept name is NULL, for the join, EXISTS and IN
    // tests.
    for (const char* row : {"1, 'abc'", "2, 'Finance'", "3, '财务部'", "4, NULL"}) {
      Both("insert into Dept values (" + std::string(row) + ")");
    }
  }
  static void TearDownTestSuite() {
    // The connections are released before the scratch objects they were opened on are deleted.
    // With no server all four are null, and resetting or deleting them does nothing.
    embedded_.reset();
    postgres_.reset();
    delete server_;
    server_ = nullptr;
    delete file_;
    file_ = nullptr;
  }
  void SetUp() override {
    if (!server_) GTEST_SKIP() << testing::kNoPostgres;
  }

  static std::string Printed(const std::string& tsql) {
    // Binds against the embedded file's tables, so the printer works from the column types
    // declared there, not the server's. A new FileTables is opened for each statement.
    tsql::testing::FileTables tables(file_->Path());
    return tsql::testing::PrintForPostgres(tables, tsql);
  }

  // Runs a statement that changes data on both sides.
  static void Both(const std::string& tsql) {
    // The embedded side runs first. If it throws, the printed statement is never sent, so a
    // statement the engine refuses changes neither side.
    embedded_->Execute(tsql);
    postgres_->Execute(Printed(tsql));
  }

  // The rows of `tsql` on both sides, in order when `ordered`, else sorted.
  static void ExpectSameRows(const std::string& tsql, bool ordered) {
    std::string printed;
    try {
      // A statement the printer refuses fails only that statement, reported with its T-SQL, and
      // the test goes on.
      printed = Printed(tsql);
    } catch (const std::exception& error) {
      ADD_FAILURE() << tsql << "\n  not printed: " << error.what();
      return;
    }
    // This runs before the server does. An engine error here is not caught and ends the test.
    std::vector<std::string> expected = Rows(embedded_->Execute(tsql));
    std::vector<std::string> actual;
    try {
      // Only a ComError from the server is caught; it is reported with the printed text and the
      // server's description.
      actual = Rows(postgres_->Execute(printed));
    } catch (const ComError& error) {
      ADD_FAILURE() << tsql << "\n  printed: " << printed << "\n  failed: " << error.Description();
      return;
    }
    // Sorting keeps duplicates, so unordered results must still agree in count. For example, two
    // rows of 1 on one side and one on the other differ.
    if (!ordered) {
      std::sort(expected.begin(), expected.end());
      std::sort(actual.begin(), actual.end());
    }
    EXPECT_EQ(actual, expected) << tsql << "\n  printed: " << printed;
  }

  // Ordered statements are checked before unordered ones. A failure in one doesn't stop the rest.
  static void ExpectSame(std::initializer_list<const char*> ordered, std::initializer_list<const char*> unordered) {
    for (const char* tsql : ordered) ExpectSameRows(tsql, true);
    for (const char* tsql : unordered) ExpectSameRows(tsql, false);
  }

  // Made in SetUpTestSuite and freed in TearDownTestSuite. It stays null when there is no server.
  static testing::ScratchPostgresDatabase* server_;
  static testing::ScratchDatabase* file_;
  // Both connections stay open for the whole suite, and every statement of every test goes through
  // them.
  static std::shared_ptr<Connection> embedded_;
  static std::shared_ptr<Connection> postgres_;
};

testing::ScratchPostgresDatabase* PostgresPrinted::server_ = nullptr;
testing::ScratchDatabase* PostgresPrinted::file_ = nullptr;
std::shared_ptr<Connection> PostgresPrinted::embedded_;
std::shared_ptr<Connection> PostgresPrinted::postgres_;

// Digits, Latin without regard to case but with regard to accents, then Han by pinyin; NULL
// first; trailing blanks ignored; identifiers in the server's order.
TEST_F(PostgresPrinted, CollationOrderAndEquality) {
  // The first list compares rows in order, checking sort order. The second compares sorted rows,
  // checking equality and ranges. For example, Name = 'ABC' must match abc, ABC and abc with
  // trailing blanks on both sides.
  ExpectSame(
      {
          "select Name from People where Code = 'S' order by Name",
          "select Name from People where Code = 'S' order by Name desc",
          "select top 3 Name from People where Code = 'S' order by Name",
          "select ID from People order by ID",
          "select distinct top 5 ID from People order by ID desc",
          "select N from People where Code = 'S' order by Name + '', N",
          "select ID from People union select ID from People where N < 3 order by ID",
          "select Name from People where Code = 'S' union select Name from Dept where DeptID = 2 order by Name",
      },
      {
          "select count(*) from People where Name = 'ABC'",
          "select N from People where Name = 'e '",
          "select N from People where Name in ('ABC', 'zed')",
          "select N from People where Name > 'abc' and Name < 'zzz'",
          "select N from People where Name between 'ABC' and 'ABD'",
          "select N from People where Code = 't'",
          "select N from People p where exists (select * from Dept d where d.Name = p.Name)",
          "select N from People where Name in (select upper(Name) from Dept)",
          "select case Name when 'ABC' then 'yes' else 'no' end from People",
      });
}

TEST_F(PostgresPrinted, LikeIgnoresCaseAndTrailingBlanks) {
  // Only unordered checks. Wildcards, bracket sets, negated sets, a bracketed underscore, an
  // ESCAPE character and a concatenated pattern must pick the same rows on both sides.
  ExpectSame({}, {
                     "select N from People where Name like 'a%'",
                     "select N from People where Name like 'A_C'",
                     "select N from People where Name like 'abc'",
                     "select N from People where Name like '[a-b]%'",
                     "select N from People where Name like '%[^a-z]'",
                     "select N from People where Name like '[_]x'",
                     "select N from People where Name like 'a[[]b]!%' escape '!'",
                     "select N from People where Name like '张%'",
                     "select N from People where Name not like '%e%'",
                     "select N from People where Name like 'e'",
                     "select N from People where Name like '%' + 'b' + '%'",
                 });
}

TEST_F(PostgresPrinted, GroupingDistinctAndUnionMergeCase) {
  // Groups and DISTINCT merge names that differ only by case or trailing blanks, so the number of
  // groups must agree as well as the rows.
  ExpectSame(
      {
          "select lower(Name) as L, count(*) as C from People where Code <> 'T' group by lower(Name) order by L",
          "select DeptID, count(*), sum(Pay), min(Name), max(Name) from People where Code = 'S' group by DeptID "
          "order by DeptID",
          "select Name as FName, N from People where N < 5 union all select Name, DeptID from Dept order by Fname, N",
          "select distinct Name, DeptID from People where Code = 'S' order by Name desc, DeptID",
      },
      {
          "select count(*) from (select distinct Name from People) d",
          "select count(*) from (select distinct Name, Code + '' as C, DeptID from People) d",
          "select distinct lower(Name), DeptID from People where Code = 'S'",
          "select count(*) from People group by Name having count(*) > 1",
          "select count(*) from (select Name, count(*) as C from People group by Name) g",
          "select count(*) from People group by Code + '', Name + '' having count(*) > 1",
          "select count(distinct Name) from People where Code <> 'T'",
          "select count(*) from (select Name from People where Code <> 'T' union select Name from Dept) u",
          "select Name from People where N > 15 union all select Name from Dept",
          "select Name, '' BusinessName, convert(nvarchar(40), ID) as X from People where N < 3 "
          "union select Name, 'b', convert(nvarchar(40), '') from Dept order by name",
      });
  // A UNION ALL longer than the embedded database's compound limit.
  std::string chain = "select N from People where N = 0";
  // Joins 600 parts with CR LF. Since i % 20 asks for N from 0 to 19 and rows hold 1 to 18, some
  // parts return nothing and others repeat rows.
  for (int i = 1; i <= 600; ++i) chain += "\r\nUNION ALL select N from People where N = " + std::to_string(i % 20);
  // Compared sorted, since UNION ALL without ORDER BY fixes no order.
  ExpectSameRows(chain, false);
}

TEST_F(PostgresPrinted, NumbersMoneyAndDecimals) {
  // Covers money, decimal and integer arithmetic, aggregates, casts and conversions to text,
  // compared after Comparable has cut trailing zeros.
  ExpectSame({}, {
                     "select Pay * Rate, Pay / 3, Rate * 2, Pay + Rate, Rate / 4, N / 2, N % 3, -N from People",
                     "select sum(Pay), avg(Pay), min(Rate), max(Rate), avg(N), sum(N), sum(distinct DeptID), "
                     "count(distinct DeptID), avg(distinct Rate) from People",
                     "select cast(Pay as int), cast(Rate as int), cast(Pay as decimal(10,1)), round(Rate, 1), "
                     "abs(Pay), cast(Rate as money) from People",
                     "select convert(nvarchar(20), Pay), convert(nvarchar(20), Rate), convert(nvarchar(20), N) from People",
                     "select N from People where Pay > 5 and Rate < 8",
                     "select N, Active from People where Active = 1",
                     "select coalesce(Rate, 0), isnull(Pay, 0), nullif(N, 3) from People",
                 });
}

TEST_F(PostgresPrinted, DatesAndIdentifiers) {
  // The texts of Guid(3) and Guid(4) appear in braced form and with a trailing blank. The row with
  // an empty Born tests how '' compares as a datetime.
  ExpectSame({"select Born from People where Born > '2000-01-01' order by Born, N"},
             {
                 "select N from People where Born = ''",
                 "select Born + 1, Born - 2, year(Born), month(Born), day(Born) from People",
                 "select convert(nvarchar(40), Born) from People",
                 "select count(*) from People where getdate() > Born",
                 "select N from People where ID = '{00000003-0000-0000-0000-000000000061}'",
                 "select N from People where ID = '00000004-0000-0000-0000-000000000060 '",
                 "select N from People where ID > '00000004-0000-0000-0000-000000000060'",
                 "select convert(nvarchar(40), ID) from People",
                 "select count(*) from People where ID in (select ID from People where N > 10)",
                 "select len(convert(nvarchar(40), newid()))",
             });
}

TEST_F(PostgresPrinted, TextFunctionsAndConcatenation) {
  // The left join gives a NULL Dept name for rows with a NULL DeptID, so concatenation with NULL
  // is compared too.
  ExpectSame({}, {
                     "select p.Name + '-' + Code, p.Name + '(' + d.Name + ')' from People p left join Dept d "
                     "on d.DeptID = p.DeptID",
                     "select len(Name), charindex('B', Name), substring(Name, 2, 2), left(Name, 2), right(Name, 2) "
                     "from People",
                     "select upper(Name), lower(Name), ltrim(rtrim('  ' + Name + '  ')), isnull(Name, '?') from People",
                     "select replace(Name, 'B', 'x'), replace(rtrim(ltrim(Name)), '', '') from People",
                     "select fcn = isnull(count(*), 0) from People",
                 });
}

// Forms the dictionary's statements use: ISNULL against '' and 0 across types, scalar and IN
// subqueries, derived tables, GUID lists in either text form, NOT over OR, REPLACE of any type.
TEST_F(PostgresPrinted, FormsTheDictionaryUses) {
  // ISNULL against '' and 0 mixes text with datetime and money columns. The GUID list mixes a
  // braced Guid(1) with a bare Guid(2).
  ExpectSame({"select a.Name from (select distinct DeptID, Name from People where Code = 'S') a "
              "where a.DeptID = 2 order by a.Name"},
             {
                 "select N from People where isnull(Name, '') <> '' and isnull(Born, '') <> '' "
                 "and isnull(Pay, 0) <> 0",
                 "select N from People where Name = (select Name from Dept where DeptID = 2)",
                 "select N from People where DeptID not in (select DeptID from Dept where Name like '%a%')",
                 "select N from People where ID in ('{00000001-0000-0000-0000-000000000063}', "
                 "'00000002-0000-0000-0000-000000000062')",
                 "select N from People where not (Name = 'abc' or Pay > 5) and not Rate is null",
                 "select replace(rtrim(ltrim(ID)), '', ''), replace(N, '', '') from People",
                 "select d.DeptID, c.Total from Dept d inner join (select DeptID, count(*) as Total from People "
                 "group by DeptID) c on c.DeptID = d.DeptID where c.Total > 2",
             });
  // IF's condition.
  for (const char* condition : {"exists (select * from People where Name = 'ZED')",
                                "not exists (select 1 from People where Name = 'nobody')",
                                "(select count(*) from People where Name like 'a%') > 3"}) {
    // Each condition is compared in order without ExpectSameRows, so a printing failure here
    // throws and ends the test.
    std::string tsql = std::string("if ") + condition + " select 1 else select 0";
    std::vector<std::string> expected = Rows(embedded_->Execute(tsql));
    std::string printed = Printed(tsql);
    EXPECT_EQ(Rows(postgres_->Execute(printed)), expected) << tsql << "\n  printed: " << printed;
  }
}

// Each function of the engine, with its fewest and its most arguments of text, integers and
// money, runs on the server as printed, or is refused with the server's own error (SUM of text,
// a text that is not a date). ABS of text is left out: the engine types it as text where the
// server makes it a float, and the printer refuses it.
TEST_F(PostgresPrinted, EveryFunctionSpellingRuns) {
  // Calls each registered function with its fewest and most arguments, for each of three argument
  // kinds. When both counts are equal, the same call runs twice.
  for (const tsql::FunctionInfo& info : tsql::AllFunctions()) {
    for (const char* arg : {"'1'", "1", "cast(1 as money)"}) {
      if (info.name == "abs" && arg[0] == '\'') continue;
      for (int count : {info.min_args, info.max_args}) {
        // A function marked star and called with no arguments gets *, as in count(*). With
        // max_args 2 and the text argument, the call is built as name('1', '1').
        std::string args = info.star && count == 0 ? "*" : "";
        for (int i = 0; i < count; ++i) args += std::string(i ? ", " : "") + arg;
        std::string call = "select " + std::string(info.name) + "(" + args + ")";
        std::string printed;
        try {
          printed = Printed(call);
        } catch (const tsql::Error& error) {
          // A refusal passes as long as its number is not kEngineError. Only tsql::Error is
          // caught; any other exception ends the test.
          EXPECT_NE(error.Number(), tsql::kEngineError) << call << ": " << error.what();
          continue;
        }
        // Checks only that the server accepts the printed call, not what it returns.
        EXPECT_NO_THROW(postgres_->Execute(printed)) << call << "\n  printed: " << printed;
      }
    }
  }
}

// Changes made by printed statements leave the same rows behind.
TEST_F(PostgresPrinted, ChangesLeaveTheSameRows) {
  // Each change runs on both sides, and later changes build on the rows earlier ones left.
  Both("update People set Rate = Rate * 2 where Name = 'abc'");
  // 'FINANCE' must match the Dept name Finance on both sides for this update to touch any rows.
  Both("update p set p.Name = d.Name + 'x' from People p inner join Dept d on d.DeptID = p.DeptID "
       "where d.Name = 'FINANCE'");
  // Removes Zed, whose name matches 'z%' regardless of case.
  Both("delete from People where Name like 'z%'");
  // Copies the People rows with N from 16 to 18 into Dept; the next statement deletes the copy
  // with DeptID 17.
  Both("insert into Dept (DeptID, Name) select N, Name from People where N > 15");
  Both("delete d from Dept d inner join People p on p.N = d.DeptID where p.N = 17");
  // Both tables are read back in full, in order, so any difference a change left behind shows.
  ExpectSame({"select N, Name, Rate from People order by N", "select DeptID, Name from Dept order by DeptID, Name"},
             {});
}

}  // namespace
}  // namespace velmora::ado
