// Fills a benchmark table with 100,000 numbered rows (10,000 in a small run) in one statement:
// a table of the ten digits crossed five times.
#ifndef VELMORA_BENCH_NUMBERED_ROWS_H_
#define VELMORA_BENCH_NUMBERED_ROWS_H_

#include <string>

#include "run_size.h"
#include "tsql/engine.h"

namespace velmora::bench {

// The row number as an expression over the digit tables a..e of NumberedRowsSource().
inline const std::string kRowNumber = "(a.n * 10000 + b.n * 1000 + c.n * 100 + d.n * 10 + e.n)";

// Creates the Digits table the numbered rows come from.
inline void CreateDigits(tsql::Session& session) {
  session.Execute("CREATE TABLE Digits (n int NOT NULL)");
  for (int i = 0; i < 10; ++i) session.Execute("INSERT INTO Digits (n) VALUES (" + std::to_string(i) + ")");
}

// " FROM ... WHERE ...": one row for each row number.
inline std::string NumberedRowsSource() {
  return " FROM Digits a CROSS JOIN Digits b CROSS JOIN Digits c CROSS JOIN Digits d CROSS JOIN Digits e "
         "WHERE a.n < " + std::to_string(Sized(10, 1));
}

}  // namespace velmora::bench

#endif  // VELMORA_BENCH_NUMBERED_ROWS_H_
