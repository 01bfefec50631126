// A plugin class for the registry tests: "Test.Echo" answers its settings' "greeting".
#include <string>

#include "velmora/com_error.h"
#include "velmora/registry.h"

namespace {

class Echo : public velmora::Object {
 public:
  explicit Echo(std::string greeting) : greeting_(std::move(greeting)) {}
  std::string_view TypeName() const override { return "Echo"; }
  velmora::Variant Invoke(std::string_view member, velmora::InvokeKind kind,
                          std::vector<velmora::Variant>& args) override {
    if (member == "Greeting") return velmora::Variant(greeting_);
    return Object::Invoke(member, kind, args);
  }

 private:
  std::string greeting_;
};

}  // namespace

extern "C" void velmora_create_object(const char* progid, const velmora::ClassSettings* settings,
                                      std::shared_ptr<velmora::Object>* out) {
  if (std::string(progid) == "Test.Echo") *out = std::make_shared<Echo>(settings->Text("greeting", "hello"));
}
