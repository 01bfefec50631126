/*
 * Asks the host registry to create the loader by its ProgID.
 */
#include "frame/loader_factory.h"

#include "frame/localize_message.h"
#include "velmora/registry.h"

namespace velmora::frame {

std::shared_ptr<Object> CreateRegisteredLoader() { return CreateObject(kLoaderProgId); }

}  // namespace velmora::frame
