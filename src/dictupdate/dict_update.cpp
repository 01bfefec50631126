#include "velmora/dict_update.h"

#include "dictupdate/call_frame.h"

namespace velmora {

DictUpdate::DictUpdate() : frame_(std::make_unique<dictupdate::CallFrame>()) {}

DictUpdate::~DictUpdate() = default;

}  // namespace velmora
