// The dictionary's network door: an HTTP/1.1 server that runs `velmora call`'s calls for
// callers in any language. Every request but the health check carries a bearer token from the
// tokens file; the token decides the host user the call runs as and whether it may maintain or
// only query. Each request is its own call (its own activity and transaction), run on a pool of
// worker threads, and answers the JSON object `velmora call` prints.
#ifndef VELMORA_CLI_HTTP_DOOR_H_
#define VELMORA_CLI_HTTP_DOOR_H_

#include <chrono>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

namespace velmora::cli {

struct DoorSettings {
  // The data source: an embedded database file, or a whole properties string (without UserID,
  // which each token supplies, and without LANGUAGE, which each request supplies).
  std::string db;
  std::string dsn;
  std::string tokens_path;
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port (Bind() tells which)
  std::size_t workers = 8;
  std::size_t max_body_bytes = 1 << 20;
  std::chrono::seconds read_timeout{10};
  std::chrono::seconds write_timeout{30};
  // One JSON line per request; nullptr logs nothing.
  std::ostream* log = nullptr;
};

class HttpDoor {
 public:
  // Checks the settings (the tokens file must exist and read; the data source must be given)
  // and raises std::invalid_argument saying what is wrong.
  explicit HttpDoor(DoorSettings settings);
  ~HttpDoor();
  HttpDoor(const HttpDoor&) = delete;
  HttpDoor& operator=(const HttpDoor&) = delete;

  // Opens the listening socket; returns the port. std::runtime_error when it cannot.
  int Bind();
  // Answers requests until Stop(); then finishes the calls under way and returns.
  void Serve();
  // Stops accepting connections; safe from any thread.
  void Stop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velmora::cli

#endif  // VELMORA_CLI_HTTP_DOOR_H_
