#include "velmora/dict_info.h"

#include "dictinfo/call_frame.h"

namespace velmora {

DictInfo::DictInfo() : frame_(std::make_unique<dictinfo::CallFrame>()) {}

DictInfo::~DictInfo() = default;

}  // namespace velmora
