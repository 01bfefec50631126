// The PostgreSQL text printed for representative statements, and the forms the printer refuses.
// What the text means is checked against a real server by the PostgreSQL tests of tests/ado.
#include <gtest/gtest.h>

#include "postgres_printing.h"
#include "test_database.h"
#include "tsql/engine.h"

namespace velmora::tsql::testing {
namespace {

class PostgresPrinterText : public ::testing::Test {
 protected:
  void SetUp() override {
    Session session = Session::Open(database_.Path());
    session.Execute(
        "CREATE TABLE [Emp] ([ID] [uniqueidentifier] NOT NULL, [Name] [nvarchar](20), [Code] char(2), "
        "[Pay] money, [Rate] decimal(10,2), [N] int, [Active] bit, [Born] datetime, "
        "PRIMARY KEY CLUSTERED ([ID]))");
    session.Execute("CREATE TABLE Dept (DeptID int, Name nvarchar(20))");
    tables_ = std::make_unique<FileTables>(database_.Path());
  }

  std::string Print(std::string_view tsql) { return PrintForPostgres(*tables_, tsql); }

  TestDatabase database_;
  std::unique_ptr<FileTables> tables_;
};

// Text compared and grouped without trailing blanks under the collation (a grouped text read as
// one of its group's values), NULLs first, LIKE lowered and matched byte for byte (a set through a
// regular expression), constants converted as the engine converts them, UPDATE and DELETE
// targets matched by ctid, char(n) padding kept, catalogue tables read from the engine's views.
TEST_F(PostgresPrinterText, PrintsStatements) {
  struct Case {
    const char* tsql;
    const char* postgres;
  };
  for (const Case& c : {
           Case{"select top 1 Name from Emp where Name = 'abc ' order by Name",
                "SELECT \"Emp\".\"Name\" AS \"Name\" FROM \"Emp\" AS \"Emp\" WHERE (rtrim(\"Emp\".\"Name\", ' ') "
                "COLLATE \"velmora\".\"ci\" = 'abc') ORDER BY 1 NULLS FIRST LIMIT 1"},
           Case{"select Name, count(*) from Emp group by Name order by Name",
                "SELECT max(\"Emp\".\"Name\" COLLATE \"C\") COLLATE \"velmora\".\"ci\" AS \"Name\", "
                "CAST(count(*) AS integer) AS "
                "\"c1\" FROM \"Emp\" AS \"Emp\" GROUP BY rtrim(\"Emp\".\"Name\", ' ') COLLATE \"velmora\".\"ci\" "
                "ORDER BY 1 NULLS FIRST"},
           Case{"select N from Emp where Name like 'a[b-d]%' and Code like 'X_'",
                "SELECT \"Emp\".\"N\" AS \"N\" FROM \"Emp\" AS \"Emp\" WHERE ((lower((\"Emp\".\"Name\") COLLATE "
                "\"velmora\".\"ci\") COLLATE \"C\" ~ lower('^a[b-d].*$' COLLATE \"velmora\".\"ci\") COLLATE \"C\") "
                "AND (lower((\"Emp\".\"Code\") COLLATE \"velmora\".\"ci\") COLLATE \"C\" LIKE lower('X_' COLLATE "
                "\"velmora\".\"ci\") COLLATE \"C\" OR rtrim(lower((\"Emp\".\"Code\") COLLATE \"velmora\".\"ci\"), ' ') "
                "COLLATE \"C\" LIKE lower('X_' COLLATE \"velmora\".\"ci\") COLLATE \"C\"))"},
           Case{"insert Emp (ID, Name, Pay, Born, Active) values "
                "('{6e1d1b8a-127d-4f92-ad56-3646a8cf0215}', 'x', '$1,000.50', '', 5)",
                "INSERT INTO \"Emp\" (\"ID\", \"Name\", \"Pay\", \"Born\", \"Active\") VALUES "
                "(CAST('6E1D1B8A-127D-4F92-AD56-3646A8CF0215' AS uuid), 'x', 1000.5000, CAST('1900-01-01 "
                "00:00:00.000' AS timestamp(3)), 1)"},
           Case{"update e set e.Name = d.Name from Emp e inner join Dept d on d.DeptID = e.N where "
                "d.Name = 'q'",
                "UPDATE \"Emp\" AS \"__vm_target\" SET \"Name\" = \"d\".\"Name\" FROM \"Emp\" AS \"e\" INNER JOIN "
                "\"Dept\" AS \"d\" ON (\"d\".\"DeptID\" = \"e\".\"N\") WHERE \"e\".ctid = \"__vm_target\".ctid AND "
                "((rtrim(\"d\".\"Name\", ' ') COLLATE \"velmora\".\"ci\" = 'q'))"},
           Case{"delete d from Dept d inner join Emp e on e.N = d.DeptID where e.Pay / 3 > Rate * 2",
                "DELETE FROM \"Dept\" AS \"__vm_target\" USING \"Dept\" AS \"d\" INNER JOIN \"Emp\" AS \"e\" ON "
                "(\"e\".\"N\" = \"d\".\"DeptID\") WHERE \"d\".ctid = \"__vm_target\".ctid AND ((CAST(trunc(\"e\".\"Pay\" "
                "/ 3, 4) AS double precision) > (\"e\".\"Rate\" * 2)))"},
           Case{"insert into Dept (DeptID, Name) select N, Code from Emp",
                "INSERT INTO \"Dept\" (\"DeptID\", \"Name\") SELECT CAST(\"s\".\"c0\" AS integer), rpad(\"s\".\"c1\", "
                "2) FROM (SELECT \"Emp\".\"N\" AS \"N\", \"Emp\".\"Code\" AS \"Code\" FROM \"Emp\" AS \"Emp\") AS "
                "\"s\"(\"c0\", \"c1\")"},
           Case{"select name from sysobjects where xtype = 'U'",
                "SELECT \"sysobjects\".\"name\" AS \"name\" FROM \"velmora\".\"sysobjects\" AS \"sysobjects\" WHERE "
                "(rtrim(\"sysobjects\".\"xtype\", ' ') COLLATE \"velmora\".\"ci\" = 'U')"},
       }) {
    EXPECT_EQ(Print(c.tsql), c.postgres) << c.tsql;
  }
}

// What has no faithful PostgreSQL form is refused with a message that names it.
TEST_F(PostgresPrinterText, RefusesWhatItCannotPrintFaithfully) {
  struct Case {
    const char* tsql;
    const char* message;
  };
  for (const Case& c : {
           Case{"select N from Emp where Name like Code escape '!'", "LIKE ... ESCAPE with a pattern computed"},
           Case{"select N from Emp where Name like 'a%' escape Code", "LIKE ... ESCAPE"},
           Case{"select top 10 percent N from Emp", "TOP ... PERCENT"},
           Case{"select convert(nvarchar(30), cast(N as float)) from Emp", "Converting float to nvarchar"},
       }) {
    try {
      Print(c.tsql);
      ADD_FAILURE() << "printed: " << c.tsql;
    } catch (const Error& error) {
      EXPECT_EQ(error.Number(), kEngineError) << c.tsql;
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("cannot be run on PostgreSQL"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace velmora::tsql::testing
