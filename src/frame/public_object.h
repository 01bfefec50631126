// PublicObject: what the five public classes share, the per-call state that InitializeCall
// rebuilds at the start of every public method: the request context, the data source and the
// upper-cased language id.
#ifndef VELMORA_FRAME_PUBLIC_OBJECT_H_
#define VELMORA_FRAME_PUBLIC_OBJECT_H_

#include <memory>
#include <string>
#include <string_view>

#include "ado/connection.h"
#include "frame/c_data_source.h"
#include "frame/c_parse.h"

namespace velmora::frame {

class PublicObject {
 public:
  // `dirty_reads`: the class's connections read uncommitted data (DictInfo).
  explicit PublicObject(bool dirty_reads = false) : dirty_reads_(dirty_reads) {}
  virtual ~PublicObject() = default;

  // Replaces the request context (parsing `s`; a duplicate key raises ComError 457 after the
  // previous context is dropped), the data source and the language id.
  void InitializeCall(std::string_view s);

  const std::shared_ptr<CParse>& Parse() const { return parse_; }
  const std::shared_ptr<CDataSource>& DataSource() const { return data_source_; }
  const std::string& LanguageId() const { return language_id_; }
  // A new connection from the current data source.
  std::shared_ptr<ado::Connection> OpenConnection() const;
  // LocalizeMessage with the call's language id.
  std::string Localize(std::string_view text) const;

 private:
  bool dirty_reads_;
  std::shared_ptr<CParse> parse_;
  std::shared_ptr<CDataSource> data_source_;
  std::string language_id_;
};

}  // namespace velmora::frame

#endif  // VELMORA_FRAME_PUBLIC_OBJECT_H_
