// What a session runs on: the storage target its statements go to and the dialect printer that
// writes them from bound trees. Every session's target is made in MakeTarget, so the embedded
// file and a database server are chosen in one place.
#ifndef VELMORA_TSQL_TARGET_H_
#define VELMORA_TSQL_TARGET_H_

#include <memory>
#include <string>
#include <vector>

#include "tsql/engine.h"
#include "tsql/parser/ast/statement.h"
#include "tsql/storage_backend.h"

namespace velmora::tsql {

// A dialect's printer: its text for each bound statement. A dialect's free functions of these
// signatures fill it.
struct Printer {
  std::string (*query)(const QueryExpr& query);
  std::string (*insert)(const InsertStatement& insert);
  std::string (*update)(const UpdateStatement& update);
  std::string (*remove)(const DeleteStatement& del);
  // "SELECT CASE WHEN <condition> THEN 1 ELSE 0 END", for IF.
  std::string (*condition)(const Expr& condition);
  std::string (*expression)(const Expr& expr);
  // A query the target runs better as consecutive statements whose rows follow one another
  // (a long UNION ALL): their texts, or none to run it as one statement. Null for a target
  // that runs every query as one.
  std::vector<std::string> (*query_parts)(QueryExpr& query) = nullptr;
};

struct Target {
  std::unique_ptr<StorageBackend> backend;
  const Printer* printer = nullptr;
};

// The target of a session opened on `source` (today a database file: the embedded target)
// as `options` say. Throws Error when it cannot be opened.
Target MakeTarget(const std::string& source, const SessionOptions& options);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_TARGET_H_
