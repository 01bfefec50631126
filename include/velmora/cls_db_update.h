// clsDbUpdate ("Velmora.clsDbUpdate"): copies the rows of one table from a source database into
// the same table of a target database, reading the source through the linked server
// "Link_HRImport" of the target, and switches the target's foreign-key checking off and on
// around such copies:
//
//   SetDataBaseCheck(target, source, 0);          // keys off, linked server to the source
//   OrmManage_Import(target, source, "Table1");   // once per table to copy
//   SetDataBaseCheck(target, source, 1);          // keys on, linked server dropped
//
// Target and source are properties strings ("ConnectString={...};..."). The class runs outside
// any transaction and casts no votes: each statement takes effect at once. The source's password
// goes to the linked server's login and nowhere else: it is never traced, journaled or shown.
#ifndef VELMORA_CLS_DB_UPDATE_H_
#define VELMORA_CLS_DB_UPDATE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/host_dictionary.h"
#include "velmora/object.h"
#include "velmora/variant.h"

namespace velmora {

namespace host {
template <class T>
class DispatchTable;
}  // namespace host
namespace frame {
class PublicObject;
}  // namespace frame

class clsDbUpdate : public Object {  // NOLINT(readability-identifier-naming): the interface name
 public:
  using Dictionary = std::shared_ptr<HostDictionary>;

  clsDbUpdate();
  ~clsDbUpdate() override;
  clsDbUpdate(const clsDbUpdate&) = delete;
  clsDbUpdate& operator=(const clsDbUpdate&) = delete;

  // Replaces the rows of `strTableName` in the target with those of the source. Never raises:
  // "RetFlag" True when copied; False with "RetInfo" empty when a properties string is blank, or
  // with the error number, CR LF and the description when the copy failed. A failed copy leaves
  // the target table's rows as they were. The table must exist in the target.
  Dictionary OrmManage_Import(const std::string& sToParse, const std::string& sFromParse,
                              const std::string& strTableName);
  // lngIsCheck 0: every foreign key of the target stops being checked, and the linked server to
  // the source is (re)created. Any other value: checking resumes and the linked server, if any,
  // is dropped. Returns False; errors pass on unchanged.
  bool SetDataBaseCheck(const std::string& sToParse, const std::string& sFromParse, int32_t lngIsCheck);

  std::string_view TypeName() const override { return "clsDbUpdate"; }
  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override;
  static const host::DispatchTable<clsDbUpdate>& Dispatch();

 private:
  bool ImportTable(const std::string& target, const std::string& source, const std::string& table);

  std::unique_ptr<frame::PublicObject> frame_;
};

}  // namespace velmora

#endif  // VELMORA_CLS_DB_UPDATE_H_
