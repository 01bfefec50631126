// velmora serve (--db FILE | --dsn PROPS) --tokens FILE [--listen ADDR:PORT] [--workers N]: the
// dictionary over HTTP (cli/http_door.h). SIGTERM or SIGINT stops it: it stops accepting,
// finishes the calls under way, and closes the database.
#include <signal.h>

#include <charconv>
#include <iostream>
#include <thread>

#include "cli/http_door.h"
#include "cli/subcommand.h"

namespace velmora::cli {
namespace {

// Parses "ADDR:PORT" (or ":PORT", meaning 127.0.0.1).
void ParseListen(const std::string& text, DoorSettings& settings) {
  size_t colon = text.rfind(':');
  int port = 0;
  const char* begin = colon == std::string::npos ? nullptr : text.data() + colon + 1;
  const char* end = text.data() + text.size();
  if (!begin || begin == end || std::from_chars(begin, end, port).ptr != end || port < 0 || port > 65535) {
    throw UsageError("--listen takes ADDR:PORT, as 127.0.0.1:8080, not '" + text + "'");
  }
  if (colon > 0) settings.host = text.substr(0, colon);
  settings.port = port;
}

class ServeCommand : public Subcommand {
 public:
  void Configure(OptionSet& options) override {
    options.Add("--db", db_, "Embedded database file the calls run on (made by 'velmora init')");
    options.Add("--dsn", dsn_, "A whole properties string the calls run on, without UserID (each token gives it)");
    options.Add("--tokens", tokens_, "The tokens file ('velmora token add' makes it)").Required();
    options.Add("--listen", listen_, "Address and port to listen on").Default("127.0.0.1:8080");
    options.Add("--workers", workers_, "Calls answered at once (worker threads)").Default("8");
    options.Footer(
        "POST /v1/call/PROGID/METHOD with {\"args\": [...], \"lang\": \"EN\"} answers what 'velmora call' prints; "
        "@dsn in args stands for the server's data source with the token's user. GET /v1/methods, "
        "/v1/openapi.json, /v1/health. Every request but /v1/health needs Authorization: Bearer TOKEN.\n\n"
        "Example:\n"
        "  velmora token add tokens.json --user 1 --scope read\n"
        "  velmora serve --db hr.db --tokens tokens.json --listen 127.0.0.1:8080");
  }

  int Run(const Streams& streams) override {
    DoorSettings settings;
    settings.db = db_;
    settings.dsn = dsn_;
    settings.tokens_path = tokens_;
    settings.log = &streams.err;
    ParseListen(listen_, settings);
    std::size_t workers = 0;
    if (std::from_chars(workers_.data(), workers_.data() + workers_.size(), workers).ptr !=
            workers_.data() + workers_.size() ||
        workers == 0 || workers > 256) {
      throw UsageError("--workers takes a number from 1 to 256, not '" + workers_ + "'");
    }
    settings.workers = workers;
    if (!db_.empty() && !dsn_.empty()) throw UsageError("give either --db or --dsn, not both");

    // The stop signals go to one thread that waits for them; the workers never see them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    std::unique_ptr<HttpDoor> door;
    try {
      door = std::make_unique<HttpDoor>(settings);
      door->Bind();
    } catch (const std::invalid_argument& problem) {
      throw UsageError(problem.what());
    } catch (const std::runtime_error& problem) {
      throw UsageError(problem.what());
    }
    std::thread waiter([&] {
      int signal = 0;
      sigwait(&stop_signals, &signal);
      door->Stop();
    });
    door->Serve();
    // Serve returned by a signal; or by a failure, in which case the waiter is woken here.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
  }

 private:
  std::string db_;
  std::string dsn_;
  std::string tokens_;
  std::string listen_ = "127.0.0.1:8080";
  std::string workers_ = "8";
};

VELMORA_CLI_SUBCOMMAND("serve", "Answer calls over HTTP: velmora serve --db FILE --tokens FILE", ServeCommand);

}  // namespace
}  // namespace velmora::cli
