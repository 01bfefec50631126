/*
 * Gives DictInfo a PublicObject frame built with true; destruction is defaulted.
 */
#include "velmora/dict_info.h"

#include "frame/public_object.h"

namespace velmora {

DictInfo::DictInfo() : frame_(std::make_unique<frame::PublicObject>(true)) {}

DictInfo::~DictInfo() = default;

}  // namespace velmora
