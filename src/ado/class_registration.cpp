// The data-access classes that late-bound clients create by ProgID: a host component that may
// not link this layer reaches the database through "ADODB.Connection".
#include "ado/connection.h"
#include "host/registry.h"

namespace velmora::ado {
namespace {

VELMORA_REGISTER_CLASS("ADODB.Connection",
                       [](const ClassSettings&) -> std::shared_ptr<Object> { return Connection::Create(); });

}  // namespace
}  // namespace velmora::ado
