#include "tsql/exec/connection.h"

namespace velmora::tsql {
namespace {

// Points the connection's result sets at a sink for the length of one batch.
class SinkScope {
 public:
  SinkScope(Connection& connection, ResultSink& sink) : connection_(connection), previous_(connection.Sink()) {
    connection_.SetSink(&sink);
  }
  ~SinkScope() { connection_.SetSink(previous_); }
  SinkScope(const SinkScope&) = delete;
  SinkScope& operator=(const SinkScope&) = delete;

 private:
  Connection& connection_;
  ResultSink* previous_;
};

}  // namespace

BatchResult Session::Execute(std::string_view batch, ResultSink& sink) {
  SinkScope scope(*connection_, sink);
  return Execute(batch);
}

}  // namespace velmora::tsql
