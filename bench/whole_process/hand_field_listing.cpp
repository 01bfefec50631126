// The yardstick of the whole-process comparisons: the dictionary's field listing written by hand
// for SQLite, with the collations the engine registers (Chinese, case ignored, accents kept,
// trailing blanks ignored; identifiers in the server's order), every row printed as a JSON array
// as it is read. Nothing of the project's library is linked: only SQLite and ICU.
//
//   hand_field_listing FILE
#include <sqlite3.h>

#include <unicode/ucol.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "field_statements.h"

namespace {

int CompareText(void* collator, int a_size, const void* a, int b_size, const void* b) {
  const char* a_text = static_cast<const char*>(a);
  const char* b_text = static_cast<const char*>(b);
  while (a_size > 0 && a_text[a_size - 1] == ' ') --a_size;
  while (b_size > 0 && b_text[b_size - 1] == ' ') --b_size;
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult order = ucol_strcollUTF8(static_cast<UCollator*>(collator), a_text, a_size, b_text, b_size, &status);
  return order == UCOL_LESS ? -1 : order == UCOL_GREATER ? 1 : 0;
}

// Identifiers as 36 characters: the groups compared from the last, the first three byte-reversed.
int CompareGuids(void*, int a_size, const void* a, int b_size, const void* b) {
  static const int kPositions[16] = {24, 26, 28, 30, 32, 34, 19, 21, 16, 14, 11, 9, 6, 4, 2, 0};
  std::string_view x(static_cast<const char*>(a), static_cast<std::size_t>(a_size));
  std::string_view y(static_cast<const char*>(b), static_cast<std::size_t>(b_size));
  if (x.size() != 36 || y.size() != 36) {
    if ((x.size() == 36) != (y.size() == 36)) return x.size() == 36 ? -1 : 1;
    return x.compare(y) < 0 ? -1 : x.compare(y) > 0 ? 1 : 0;
  }
  for (int position : kPositions) {
    int order = x.substr(static_cast<std::size_t>(position), 2).compare(y.substr(static_cast<std::size_t>(position), 2));
    if (order != 0) return order < 0 ? -1 : 1;
  }
  return 0;
}

void PrintText(const unsigned char* text, int size) {
  std::putchar('"');
  for (int i = 0; i < size; ++i) {
    unsigned char c = text[i];
    if (c == '"' || c == '\\') {
      std::putchar('\\');
      std::putchar(c);
    } else if (c < 0x20) {
      std::printf("\\u%04x", c);
    } else {
      std::putchar(c);
    }
  }
  std::putchar('"');
}

void PrintCell(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: std::fputs("null", stdout); break;
    case SQLITE_INTEGER: std::printf("%lld", static_cast<long long>(sqlite3_column_int64(statement, column))); break;
    case SQLITE_FLOAT: std::printf("%.17g", sqlite3_column_double(statement, column)); break;
    default: PrintText(sqlite3_column_text(statement, column), sqlite3_column_bytes(statement, column));
  }
}

int Fail(sqlite3* db, const char* what) {
  std::fprintf(stderr, "hand_field_listing: %s: %s\n", what, sqlite3_errmsg(db));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: hand_field_listing FILE\n", stderr);
    return 2;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return Fail(db, "open");
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open("zh", &status);
  ucol_setStrength(collator, UCOL_SECONDARY);
  int32_t none = UCOL_REORDER_CODE_NONE;
  ucol_setReorderCodes(collator, &none, 1, &status);
  if (U_FAILURE(status)) {
    std::fprintf(stderr, "hand_field_listing: the Chinese collation is not available\n");
    return 1;
  }
  sqlite3_create_collation(db, "VZH", SQLITE_UTF8, collator, CompareText);
  sqlite3_create_collation(db, "VGUID", SQLITE_UTF8, nullptr, CompareGuids);

  const std::string query =
      std::string(velmora::bench::kHandFieldSelect) + "ORDER BY b.FSequence, b.Name, a.Sequence_, a.Name";
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) return Fail(db, "prepare");
  const int columns = sqlite3_column_count(statement);
  std::fputs("{\"columns\":[", stdout);
  for (int i = 0; i < columns; ++i) {
    if (i > 0) std::putchar(',');
    const char* name = sqlite3_column_name(statement, i);
    PrintText(reinterpret_cast<const unsigned char*>(name), static_cast<int>(std::strlen(name)));
  }
  std::fputs("],\"rows\":[", stdout);
  int code = SQLITE_ROW;
  for (bool first = true; (code = sqlite3_step(statement)) == SQLITE_ROW; first = false) {
    if (!first) std::putchar(',');
    std::putchar('[');
    for (int i = 0; i < columns; ++i) {
      if (i > 0) std::putchar(',');
      PrintCell(statement, i);
    }
    std::putchar(']');
  }
  std::fputs("]}\n", stdout);
  if (code != SQLITE_DONE) return Fail(db, "step");
  sqlite3_finalize(statement);
  sqlite3_close(db);
  ucol_close(collator);
  return 0;
}
