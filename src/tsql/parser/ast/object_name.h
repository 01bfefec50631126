// A multi-part object name: [server.][database.][owner.]object, parts may be empty ("db..t").
#ifndef VELMORA_TSQL_PARSER_AST_OBJECT_NAME_H_
#define VELMORA_TSQL_PARSER_AST_OBJECT_NAME_H_

#include <cstddef>
#include <string>

namespace velmora::tsql {

struct ObjectName {
  std::string server;
  std::string database;
  std::string owner;
  std::string object;
  std::size_t position = 0;

  bool IsTemp() const { return !object.empty() && object[0] == '#'; }
  // The name as written, parts joined by dots (for messages).
  std::string ToString() const;
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_PARSER_AST_OBJECT_NAME_H_
