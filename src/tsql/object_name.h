#pragma once
// A multi-part object name: [server.][database.][owner.]object, parts may be empty ("db..t").

#include <cstddef>
#include <string>

namespace tsql {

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

}  // namespace tsql
