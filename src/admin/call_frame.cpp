#include "admin/call_frame.h"

#include "frame/statement_text.h"
#include "velmora/host_dictionary.h"

namespace velmora::admin {

}  // namespace velmora::admin
