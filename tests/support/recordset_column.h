// Reading a method's result the way a caller of the late-bound interface sees it.
#ifndef VELMORA_TESTS_SUPPORT_RECORDSET_COLUMN_H_
#define VELMORA_TESTS_SUPPORT_RECORDSET_COLUMN_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/object.h"

namespace velmora::testing {

// Every value of `column` in the recordset `result`, from its first row on, as text; none when
// `result` is not a recordset.
std::vector<std::string> ColumnValues(const std::shared_ptr<Object>& result, std::string_view column);

}  // namespace velmora::testing

#endif  // VELMORA_TESTS_SUPPORT_RECORDSET_COLUMN_H_
