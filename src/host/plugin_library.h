// Plugin libraries named by registry entries.
#ifndef VELMORA_HOST_PLUGIN_LIBRARY_H_
#define VELMORA_HOST_PLUGIN_LIBRARY_H_

#include <memory>
#include <string>

#include "velmora/registry.h"

namespace velmora::host {

// Creates `progid` through the plugin at `library_path`, loading the library on first use. A
// loaded library stays loaded for the life of the process, because the objects it created may
// be held anywhere. ComError 429 when it cannot be loaded, lacks the factory, or creates nothing.
std::shared_ptr<Object> CreateFromPlugin(const std::string& library_path, const std::string& progid,
                                         const ClassSettings& settings);

}  // namespace velmora::host

#endif  // VELMORA_HOST_PLUGIN_LIBRARY_H_
