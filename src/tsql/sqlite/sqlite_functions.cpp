/*
 * Registers the engine's scalar SQL functions and collations on a SQLite connection, so that the
 * SQL the printer writes can call engine semantics: conversions, LIKE, case mapping, length,
 * replace, raised errors, and decimal and money arithmetic done on 128-bit scaled integers. Each
 * function reads its arguments as SQLite values and sets a SQLite result. Guarded turns a thrown
 * engine Error into a SQLite function error whose message carries the error number.
 * ValueFromSqlite and ColumnValue go the other way, turning SQLite values and result columns into
 * engine Values. The collation object is passed to SQLite by pointer, so it must outlive the
 * connection.
 */
#include "tsql/sqlite/sqlite_functions.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tsql/error.h"
#include "tsql/sqlite/constraint_error.h"
#include "tsql/types/conversion.h"
#include "tsql/types/date_time.h"
#include "tsql/types/decimal_number.h"
#include "tsql/types/value_conversion.h"

namespace velmora::tsql {
namespace {

// The byte count is read after the text, so it is the length of the UTF-8 form; a NULL gives an
// empty view, and the view points into SQLite's memory.
std::string_view TextArg(sqlite3_value* value) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value)))
              : std::string_view();
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, since `text` may be a temporary.
void ResultText(sqlite3_context* context, const std::string& text) {
  sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// EncodeError packs the error number and text into one message, the only thing a SQLite function
// error can carry.
void ResultError(sqlite3_context* context, const Error& error) {
  std::string message = EncodeError(error.Number(), error.what());
  sqlite3_result_error(context, message.c_str(), static_cast<int>(message.size()));
}

// Any kind other than null, integer, real or text is sent as a blob.
void ResultValue(sqlite3_context* context, const Value& value) {
  if (value.IsNull()) {
    sqlite3_result_null(context);
  } else if (value.IsInteger()) {
    sqlite3_result_int64(context, value.AsInteger());
  } else if (value.IsReal()) {
    sqlite3_result_double(context, value.AsReal());
  } else if (value.IsText()) {
    ResultText(context, value.AsText());
  } else {
    sqlite3_result_blob(context, value.AsBinary().data(), static_cast<int>(value.AsBinary().size()),
                        SQLITE_TRANSIENT);
  }
}

// Runs `body`, turning an engine error into a SQLite function error.
template <typename Body>
void Guarded(sqlite3_context* context, Body body) {
  // An engine Error keeps its number; any other exception passes only its text, and the -1 length
  // means "up to the terminating NUL".
  try {
    body();
  } catch (const Error& error) {
    ResultError(context, error);
  } catch (const std::exception& error) {
    sqlite3_result_error(context, error.what(), -1);
  }
}

// Arguments are value, source type id, target type id, length, precision, scale and mode, then an
// optional source scale and an optional flag saying the source is held scaled.
void Convert(sqlite3_context* context, int argc, sqlite3_value** args) {
  Guarded(context, [&] {
    SqlType to;
    to.id = static_cast<TypeId>(sqlite3_value_int(args[2]));
    to.length = sqlite3_value_int(args[3]);
    to.precision = sqlite3_value_int(args[4]);
    to.scale = sqlite3_value_int(args[5]);
    auto mode = static_cast<ConversionMode>(sqlite3_value_int(args[6]));
    SqlType from = SqlType::Of(static_cast<TypeId>(sqlite3_value_int(args[1])));
    Value in = ValueFromSqlite(args[0], from.id);
    if (argc > 7) {
      // A decimal or money source with its scale, held scaled or as a double: converted as its
      // exact text at that scale ("12.50").
      from.scale = sqlite3_value_int(args[7]);
      // The flag exists only in the 9-argument form; in the 8-argument form a real source is
      // formatted by FormatNumber. For example, integer 1250 with scale 2 and the flag set becomes
      // the text "12.50".
      bool scaled = argc > 8 && sqlite3_value_int(args[8]) != 0;
      if (scaled && in.IsInteger()) {
        in = Value::Text(from.id, ScaledToText(in.AsInteger(), from.scale));
      } else if (scaled && in.IsReal()) {
        // What SQLite makes of a sum beyond 64 bits.
        throw OverflowError("numeric");
      } else if (in.IsReal()) {
        in = Value::Text(from.id, FormatNumber(in.AsReal(), from));
      }
    }
    ResultValue(context, ConvertValue(in, to, mode));
  });
}

void LikeFunction(sqlite3_context* context, int argc, sqlite3_value** args) {
  // A NULL subject or pattern gives NULL; a NULL escape becomes an empty escape through TextArg.
  if (sqlite3_value_type(args[0]) == SQLITE_NULL || sqlite3_value_type(args[1]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  std::u16string escape = argc > 2 ? ToUtf16(TextArg(args[2])) : std::u16string();
  sqlite3_result_int(context, LikeMatch(TextArg(args[0]), TextArg(args[1]), escape) ? 1 : 0);
}

// One function per mapping, chosen at compile time; NULL in gives NULL out.
template <std::string (*Map)(std::string_view)>
void MapText(sqlite3_context* context, int, sqlite3_value** args) {
  if (sqlite3_value_type(args[0]) == SQLITE_NULL) return sqlite3_result_null(context);
  ResultText(context, Map(TextArg(args[0])));
}

void Length(sqlite3_context* context, int, sqlite3_value** args) {
  if (sqlite3_value_type(args[0]) == SQLITE_NULL) return sqlite3_result_null(context);
  std::string_view text = TextArg(args[0]);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  sqlite3_result_int64(context, static_cast<sqlite3_int64>(Utf8Length(text)));
}

void Replace(sqlite3_context* context, int, sqlite3_value** args) {
  // A NULL in any of the three arguments gives NULL.
  for (int i = 0; i < 3; ++i) {
    if (sqlite3_value_type(args[i]) == SQLITE_NULL) return sqlite3_result_null(context);
  }
  ResultText(context, ReplaceText(TextArg(args[0]), TextArg(args[1]), TextArg(args[2])));
}

void GetDate(sqlite3_context* context, int, sqlite3_value**) { ResultText(context, CurrentDateTime()); }
void NewId(sqlite3_context* context, int, sqlite3_value**) { ResultText(context, NewGuid()); }

void Raise(sqlite3_context* context, int, sqlite3_value** args) {
  int number = sqlite3_value_int(args[0]);
  // This number gets the engine's own error, and the text argument is ignored.
  if (number == kSubqueryManyRows) {
    ResultError(context, SubqueryManyRowsError());
  } else {
    ResultError(context, Error(number, std::string(TextArg(args[1]))));
  }
}

// v_divisor(x): x unchanged, or error 8134 when x is zero.
void Divisor(sqlite3_context* context, int, sqlite3_value** args) {
  // Only an integer or real zero fails; NULL, text and blobs pass through unchanged.
  int type = sqlite3_value_type(args[0]);
  bool zero = (type == SQLITE_INTEGER && sqlite3_value_int64(args[0]) == 0) ||
              (type == SQLITE_FLOAT && sqlite3_value_double(args[0]) == 0.0);
  if (zero) return ResultError(context, DivideByZeroError());
  sqlite3_result_value(context, args[0]);
}

// a × b, or 8115 when it leaves 128 bits.
Int128 Times(Int128 a, Int128 b) {
  Int128 out = 0;
  // The compiler builtin reports overflow instead of wrapping.
  if (__builtin_mul_overflow(a, b, &out)) throw OverflowError("numeric");
  return out;
}

// 10^n for n in 0..38.
Int128 TenTo(int n) {
  // Built with checked multiplication, so asking for a power too large for 128 bits throws rather
  // than wrapping; a negative n gives 1.
  Int128 out = 1;
  for (int i = 0; i < n; ++i) out = Times(out, 10);
  return out;
}

// A scaled value's argument: an integer, or a double (what SQLite makes of an integer overflow).
Int128 ScaledArg(sqlite3_value* value) {
  if (sqlite3_value_type(value) == SQLITE_INTEGER) return sqlite3_value_int64(value);
  double number = sqlite3_value_double(value);
  // The negated comparison also rejects NaN and infinities.
  if (!(std::fabs(number) < 1.7e38)) throw OverflowError("numeric");
  return static_cast<Int128>(std::nearbyint(number));
}

// `value` divided by 10^places, rounded half away from zero.
Int128 ScaleDown(Int128 value, int places) {
  // Zero or negative places scale up instead of down. Example: ScaleDown(-125, 1) has unit 10,
  // magnitude 125, and (125 + 5) / 10 = 13, so the result is -13.
  if (places <= 0) return Times(value, TenTo(-places));
  if (places > 38) return 0;
  Int128 unit = TenTo(places);
  Int128 magnitude = value < 0 ? -value : value;
  Int128 rounded = (magnitude + unit / 2) / unit;
  return value < 0 ? -rounded : rounded;
}

void ResultScaled(sqlite3_context* context, Int128 value) {
  // SQLite integers are 64-bit, so a larger scaled result is an overflow.
  if (value > INT64_MAX || value < INT64_MIN) throw OverflowError("numeric");
  sqlite3_result_int64(context, static_cast<sqlite3_int64>(value));
}

bool AnyNull(int argc, sqlite3_value** args) {
  for (int i = 0; i < argc; ++i) {
    if (sqlite3_value_type(args[i]) == SQLITE_NULL) return true;
  }
  return false;
}

// v_smul(a, b, k): the product of two scaled values whose places add up to k more than the
// result's, scaled back by 10^k.
void ScaledMultiply(sqlite3_context* context, int argc, sqlite3_value** args) {
  // Example: a = 150 (1.50, scale 2), b = 25 (2.5, scale 1), k = 1 gives a product of 3750, and
  // ScaleDown(3750, 1) = 375, which is 3.75 at scale 2.
  if (AnyNull(argc, args)) return sqlite3_result_null(context);
  Guarded(context, [&] {
    Int128 product = Times(ScaledArg(args[0]), ScaledArg(args[1]));
    ResultScaled(context, ScaleDown(product, sqlite3_value_int(args[2])));
  });
}

// v_sdiv(a, b, k): a / b for scaled values, the quotient carrying k more places than a's
// scale less b's; truncated toward zero as the server truncates a decimal quotient.
void ScaledDivide(sqlite3_context* context, int argc, sqlite3_value** args) {
  if (AnyNull(argc, args)) return sqlite3_result_null(context);
  Guarded(context, [&] {
    Int128 divisor = ScaledArg(args[1]);
    // The divisor is checked before the dividend is read.
    if (divisor == 0) throw DivideByZeroError();
    int places = sqlite3_value_int(args[2]);
    Int128 dividend = ScaledArg(args[0]);
    // The dividend is widened before dividing so that no digits are lost. Example: a = 100 (1.00,
    // scale 2), b = 3 (scale 0), k = 2 gives 10000 / 3 = 3333, which is 0.3333 at scale 4. C++
    // integer division truncates toward zero.
    if (places >= 0) {
      ResultScaled(context, Times(dividend, TenTo(places)) / divisor);
    } else {
      ResultScaled(context, dividend / Times(divisor, TenTo(-places)));
    }
  });
}

// v_sround(x, scale, n): round(x, n) of a value held with `scale` places, half away from zero.
void ScaledRound(sqlite3_context* context, int argc, sqlite3_value** args) {
  if (AnyNull(argc, args)) return sqlite3_result_null(context);
  Guarded(context, [&] {
    // The result keeps the original scale. Example: 12345 at scale 3 (12.345) with n = 1 drops 2
    // places, (12345 + 50) / 100 = 123, times 100 gives 12300, which is 12.300.
    int dropped = sqlite3_value_int(args[1]) - sqlite3_value_int(args[2]);
    Int128 value = ScaledArg(args[0]);
    // Rounding to as many or more places than are held changes nothing; dropping more than 38
    // places leaves zero.
    if (dropped <= 0) return ResultScaled(context, value);
    if (dropped > 38) return ResultScaled(context, 0);
    ResultScaled(context, Times(ScaleDown(value, dropped), TenTo(dropped)));
  });
}

// v_database(schema): the server's name of the database `schema` is in.
void Database(sqlite3_context* context, int, sqlite3_value** args) {
  ResultText(context, DatabaseName(sqlite3_context_db_handle(context), TextArg(args[0])));
}

// v_servername(): the local server's name, the host's name.
void ServerName(sqlite3_context* context, int, sqlite3_value**) {
  char name[256] = {};
  // The buffer is zeroed and gethostname gets one byte less, so the name always ends in NUL;
  // "localhost" is used on failure or for an empty name.
  if (gethostname(name, sizeof name - 1) != 0 || !*name) std::snprintf(name, sizeof name, "localhost");
  ResultText(context, name);
}

// SQLite passes explicit lengths, and the bytes need not end in NUL.
int CompareCollated(void* collation, int a_size, const void* a, int b_size, const void* b) {
  return static_cast<const Collation*>(collation)->Compare(
      std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(a_size)),
      std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(b_size)));
}

void Add(sqlite3* db, const char* name, int args, bool deterministic,
         void (*function)(sqlite3_context*, int, sqlite3_value**)) {
  // The deterministic flag lets SQLite treat calls with the same arguments as interchangeable.
  int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
  sqlite3_create_function_v2(db, name, args, flags, nullptr, function, nullptr, nullptr, nullptr);
}

}  // namespace

void RegisterEngineFunctions(sqlite3* db, const Collation& collation, void (*destroy)(void*)) {
  // The collation is named VZH, the name the engine tables declare on their name columns; SQLite
  // calls `destroy` on the pointer when the collation is replaced or the connection closes.
  sqlite3_create_collation_v2(db, "VZH", SQLITE_UTF8, const_cast<Collation*>(&collation),
                              CompareCollated, destroy);
  Add(db, "v_cvt", 7, true, Convert);
  Add(db, "v_cvt", 8, true, Convert);
  Add(db, "v_cvt", 9, true, Convert);
  Add(db, "v_smul", 3, true, ScaledMultiply);
  Add(db, "v_sdiv", 3, false, ScaledDivide);
  Add(db, "v_sround", 3, true, ScaledRound);
  Add(db, "v_like", 2, true, LikeFunction);
  Add(db, "v_like", 3, true, LikeFunction);
  Add(db, "v_lower", 1, true, MapText<Lower>);
  Add(db, "v_upper", 1, true, MapText<Upper>);
  Add(db, "v_len", 1, true, Length);
  Add(db, "v_replace", 3, true, Replace);
  Add(db, "v_getdate", 0, false, GetDate);
  Add(db, "v_newid", 0, false, NewId);
  Add(db, "v_raise", 2, false, Raise);
  // Not deterministic, so that SQLite never evaluates it ahead of a CASE branch not taken.
  Add(db, "v_divisor", 1, false, Divisor);
  Add(db, "v_database", 1, false, Database);
  Add(db, "v_servername", 0, true, ServerName);
}

Value ValueFromSqlite(sqlite3_value* value, TypeId type) {
  // The storage class decides the Value's kind and `type` only tags it; text is the default
  // branch.
  switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return Value::Null(type);
    case SQLITE_INTEGER: return Value::Integer(type, sqlite3_value_int64(value));
    case SQLITE_FLOAT: return Value::Real(type, sqlite3_value_double(value));
    case SQLITE_BLOB: {
      const auto* data = static_cast<const unsigned char*>(sqlite3_value_blob(value));
      return Value::Binary(type, Value::Bytes(data, data + sqlite3_value_bytes(value)));
    }
    default: return Value::Text(type, std::string(TextArg(value)));
  }
}

namespace {
// The GUID comparison needs no per-connection state, so no user data is registered.
int SqliteCompareGuids(void*, int a_size, const void* a, int b_size, const void* b) {
  return CompareGuids(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(a_size)),
                      std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(b_size)));
}
}  // namespace

void RegisterGuidCollation(sqlite3* db) {
  std::string name(kGuidCollationName);
  sqlite3_create_collation_v2(db, name.c_str(), SQLITE_UTF8, nullptr, SqliteCompareGuids, nullptr);
}

Value ColumnValue(sqlite3_stmt* statement, int column, TypeId type) {
  Value raw = ValueFromSqlite(sqlite3_column_value(statement, column), type);
  if (raw.IsNull() || type == TypeId::kUnknown) return raw;
  // An integer or bit column holding text or a real is converted as an implicit conversion would
  // convert it.
  if (IsInteger(type) || type == TypeId::kBit) {
    if (raw.IsInteger()) return raw;
    return ConvertValue(raw, SqlType::Of(type), ConversionMode::kImplicit);
  }
  if (type == TypeId::kDecimal || type == TypeId::kNumeric || type == TypeId::kMoney ||
      type == TypeId::kSmallMoney) {
    return raw;  // formatted with the column's scale by the reader, which knows it
  }
  if (type == TypeId::kFloat || type == TypeId::kReal) {
    if (raw.IsReal()) return raw;
    // An integer held in a float column is widened to a real.
    if (raw.IsInteger()) return Value::Real(type, static_cast<double>(raw.AsInteger()));
  }
  return raw;
}

}  // namespace velmora::tsql
