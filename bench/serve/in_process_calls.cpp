// The yardstick of the server's load figures: the same dictionary calls made in process, through
// the C++ API, from N threads at once for a while. Prints one JSON line: calls per second and the
// 50th and 99th percentile of one call's time in milliseconds.
//
//   in_process_calls DB_FILE METHOD THREADS SECONDS [TABLE_ID]
//
// METHOD is GetTableCategories or GetFieldInfoList (which lists the fields of TABLE_ID).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "velmora/dict_info.h"
#include "velmora/host_dictionary.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double>& values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: in_process_calls (DB_FILE | PROPERTIES) METHOD THREADS SECONDS [TABLE_ID]\n");
    return 2;
  }
  // A database file, or a whole properties string (a server database).
  const std::string database = argv[1];
  const std::string dsn = database.starts_with("ConnectString=")
                              ? database
                              : "ConnectString={Provider=Velmora.SQLite;Data Source=" + database + "};LANGUAGE=EN;UserID=1";
  const std::string method = argv[2];
  const int threads = std::atoi(argv[3]);
  const double seconds = std::atof(argv[4]);
  const std::string table = argc > 5 ? argv[5] : "";
  if (method != "GetTableCategories" && method != "GetFieldInfoList") {
    std::fprintf(stderr, "in_process_calls: METHOD is GetTableCategories or GetFieldInfoList\n");
    return 2;
  }
  std::atomic<bool> failed = false;
  std::vector<std::vector<double>> times(static_cast<size_t>(threads));
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> workers;
  const Clock::time_point start = Clock::now();
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      velmora::DictInfo info;
      auto dict = std::make_shared<velmora::HostDictionary>();
      dict->SetValue("Key", velmora::Variant(table));
      try {
        while (Clock::now() < end) {
          Clock::time_point before = Clock::now();
          auto rows = method == "GetTableCategories" ? info.GetTableCategories(dsn) : info.GetFieldInfoList(dsn, dict);
          if (!rows) throw std::runtime_error("no result set");
          times[static_cast<size_t>(t)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        }
      } catch (const std::exception& problem) {
        std::fprintf(stderr, "in_process_calls: %s\n", problem.what());
        failed = true;
      }
    });
  }
  for (auto& worker : workers) worker.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  for (const auto& some : times) all.insert(all.end(), some.begin(), some.end());
  const size_t calls = all.size();
  const double p50 = Percentile(all, 0.50);
  const double p99 = Percentile(all, 0.99);
  std::printf("{\"method\": \"%s\", \"threads\": %d, \"calls\": %zu, \"calls_per_second\": %.1f, \"p50_ms\": %.3f, "
              "\"p99_ms\": %.3f}\n",
              method.c_str(), threads, calls, static_cast<double>(calls) / elapsed, p50, p99);
  return failed ? 1 : 0;
}
