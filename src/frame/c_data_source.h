// CDataSource: opens the connections of one public call from the request's "ConnectString".
#ifndef VELMORA_FRAME_C_DATA_SOURCE_H_
#define VELMORA_FRAME_C_DATA_SOURCE_H_

#include <memory>
#include <string>

#include "ado/connection.h"
#include "frame/c_parse.h"

namespace velmora::frame {

class CDataSource {
 public:
  // The request context whose ConStr names the database; shared with the public object.
  void SetParseObject(std::shared_ptr<CParse> parse) { parse_ = std::move(parse); }
  const std::shared_ptr<CParse>& ParseObject() const { return parse_; }
  // True makes every later connection read uncommitted data.
  void SetDirtyRead(bool dirty) { dirty_read_ = dirty; }

  // ParseObject's ConStr, or "" without a request context.
  std::string ConnectString() const;
  // A newly opened connection on every call: opened with ConnectString (empty user and
  // password), isolation set to read uncommitted or read committed, client-side cursors,
  // no command timeout. Raises the provider's ComError when it cannot be opened.
  std::shared_ptr<ado::Connection> Connection() const;

 private:
  std::shared_ptr<CParse> parse_;
  bool dirty_read_ = false;
};

}  // namespace velmora::frame

#endif  // VELMORA_FRAME_C_DATA_SOURCE_H_
