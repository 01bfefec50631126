// The default way to create the message loader: by its ProgID through the host registry.
#ifndef VELMORA_FRAME_LOADER_FACTORY_H_
#define VELMORA_FRAME_LOADER_FACTORY_H_

#include <memory>

namespace velmora {
class Object;
}

namespace velmora::frame {

// A new loader from the registry, or nullptr when none can be created.
std::shared_ptr<Object> CreateRegisteredLoader();

}  // namespace velmora::frame

#endif  // VELMORA_FRAME_LOADER_FACTORY_H_
