#include "velmora/dict_update.h"

#include "frame/public_object.h"

namespace velmora {

DictUpdate::DictUpdate() : frame_(std::make_unique<frame::PublicObject>()) {}

DictUpdate::~DictUpdate() = default;

}  // namespace velmora
