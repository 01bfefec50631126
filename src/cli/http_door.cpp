#include "cli/http_door.h"

#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "cli/argument_conversion.h"
#include "cli/call_target.h"
#include "cli/key_check.h"
#include "cli/methods_json.h"
#include "cli/subcommand.h"
#include "cli/token_file.h"
#include "cli/value_json.h"
#include "host/connection_string.h"
#include "host/object_context.h"
#include "host/text_case.h"
#include "velmora/registry.h"

namespace velmora::cli {
namespace {

using nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kLanguages[] = {"CHS", "CHT", "EN"};
constexpr const char* kJson = "application/json";

// The parameters that carry a properties or connection string. Over the door they take only
// "@dsn": the server supplies its own data source, with the token's user, so that a caller can
// neither choose its user nor point a call at another database.
constexpr std::string_view kDataSourceParams[] = {"sDsn", "strConn", "sParse", "sToParse", "sFromParse"};

// What a read token may call: the queries, which change nothing.
bool IsQueryMethod(const CallTarget& target) {
  if (host::EqualsNoCase(target.progid, "Velmora.DictInfo")) return true;
  struct Query {
    std::string_view progid, member;
  };
  static constexpr Query kQueries[] = {{"Velmora.DictUpdate", "GetSQLSystemDate"},
                                       {"Velmora.DictUpdate", "GetHRUserAcctID"},
                                       {"Velmora.DictUpdate", "GetAllPaTableInfo"},
                                       {"Velmora.clsSysParamsInfo", "GetClickOnceURL"}};
  return std::any_of(std::begin(kQueries), std::end(kQueries), [&](const Query& query) {
    return host::EqualsNoCase(query.progid, target.progid) && host::EqualsNoCase(query.member, target.member);
  });
}

bool IsDataSourceParam(const host::ParamInfo& param) {
  return std::any_of(std::begin(kDataSourceParams), std::end(kDataSourceParams),
                     [&](std::string_view name) { return host::EqualsNoCase(name, param.name); });
}

// The served class `progid` names (letter case ignored), or "".
std::string ServedClass(const std::string& progid) {
  for (const std::string& known : VelmoraProgIds()) {
    if (host::EqualsNoCase(known, progid)) return known;
  }
  return {};
}

// What each request leaves for the log line written after it.
struct RequestNote {
  Clock::time_point start;
  std::string user;  // "" until a token is accepted
  std::string call;  // PROGID.METHOD for a call
  std::optional<ComError> error;  // what the call raised
};
thread_local RequestNote t_note;

void Answer(httplib::Response& response, int status, const ordered_json& body) {
  response.status = status;
  response.set_content(body.dump() + "\n", kJson);
}

// An answer the door gives itself (not the method's): status and a sentence on what is wrong.
void Refuse(httplib::Response& response, int status, const std::string& description) {
  Answer(response, status, {{"error", {{"status", status}, {"description", description}}}});
}

// The JSON Schema of an argument of kind `param`.
ordered_json ArgumentSchema(const host::ParamInfo& param) {
  if (IsDataSourceParam(param)) return {{"const", "@dsn"}, {"description", "the server's data source"}};
  switch (param.kind) {
    case host::ValueKind::kText:
      return {{"type", "string"}};
    case host::ValueKind::kNumber:
      return {{"type", {"number", "string"}}};
    case host::ValueKind::kBoolean:
      return {{"type", "boolean"}};
    case host::ValueKind::kDictionary:
      return {{"type", "object"}};
    case host::ValueKind::kVector:
      return {{"type", "array"}, {"items", {{"type", "object"}}}};
    default:
      return ordered_json::object();
  }
}

ordered_json OpenApiDocument() {
  const host::Registry& registry = host::Registry::Instance();
  ordered_json paths = ordered_json::object();
  for (const std::string& progid : VelmoraProgIds()) {
    for (const auto& member : registry.Describe(progid)) {
      if (member.kind != host::MemberKind::kMethod) continue;
      CallTarget target = ResolveCallTarget(progid, member.name);
      ordered_json items = ordered_json::array();
      size_t required = 0;
      for (const auto& param : member.params) {
        ordered_json schema = ArgumentSchema(param);
        schema["title"] = param.name;
        items.push_back(schema);
        required += param.optional ? 0 : 1;
      }
      ordered_json args = {{"type", "array"},
                           {"prefixItems", items},
                           {"minItems", required},
                           {"maxItems", member.params.size()}};
      ordered_json operation = {
          {"operationId", progid + "." + member.name},
          {"summary", target.guide ? target.guide->result : target.Signature()},
          {"x-scope", IsQueryMethod(target) ? "read" : "maintain"},
          {"requestBody",
           {{"required", true},
            {"content",
             {{kJson,
               {{"schema",
                 {{"type", "object"},
                  {"properties", {{"args", args}, {"lang", {{"enum", {"CHS", "CHT", "EN"}}}}}},
                  {"required", {"args"}},
                  {"additionalProperties", false}}}}}}}}},
          {"responses",
           {{"200", {{"description", "the call returned"}, {"content", {{kJson, {{"schema", {{"$ref", "#/components/schemas/CallResult"}}}}}}}}},
            {"400", {{"description", "the request is malformed or its arguments do not fit"}}},
            {"401", {{"description", "no token, or one the server does not hold"}}},
            {"403", {{"description", "the token's scope does not allow the method"}}},
            {"422", {{"description", "the method raised an error"}, {"content", {{kJson, {{"schema", {{"$ref", "#/components/schemas/CallError"}}}}}}}}}}}};
      paths["/v1/call/" + progid + "/" + member.name] = {{"post", operation}};
    }
  }
  paths["/v1/methods"] = {{"get", {{"summary", "the classes and their methods"}, {"responses", {{"200", {{"description", "as 'velmora methods --json'"}}}}}}}};
  paths["/v1/health"] = {{"get", {{"summary", "whether the server answers"}, {"security", ordered_json::array()}, {"responses", {{"200", {{"description", "it does"}}}}}}}};
  ordered_json schemas = {
      {"CallResult",
       {{"type", "object"},
        {"properties",
         {{"result", ordered_json::object()},
          {"dicts", {{"type", "array"}}},
          {"transaction", {{"enum", {"committed", "rolled back", "none"}}}}}}}},
      {"CallError",
       {{"type", "object"},
        {"properties",
         {{"error",
           {{"type", "object"},
            {"properties", {{"number", {{"type", "integer"}}}, {"source", {{"type", "string"}}}, {"description", {{"type", "string"}}}}}}},
          {"transaction", {{"type", "string"}}}}}}}};
  return {{"openapi", "3.1.0"},
          {"info", {{"title", "Velmora data dictionary"}, {"version", VELMORA_VERSION}}},
          {"security", {{{"bearer", ordered_json::array()}}}},
          {"paths", paths},
          {"components", {{"schemas", schemas}, {"securitySchemes", {{"bearer", {{"type", "http"}, {"scheme", "bearer"}}}}}}}};
}

}  // namespace

struct HttpDoor::State {
  explicit State(DoorSettings given) : settings(std::move(given)) {}

  DoorSettings settings;
  httplib::Server server;
  std::mutex tokens_mutex;
  TokenFile tokens;
  std::filesystem::file_time_type tokens_time;
  std::mutex log_mutex;
  std::string openapi;  // made once: the classes do not change while the server runs

  // The tokens file as it stands: read again when it changed, so that a revoke takes effect on
  // the next request. A file that no longer reads keeps the tokens last read.
  std::optional<TokenEntry> FindToken(std::string_view token) {
    std::lock_guard lock(tokens_mutex);
    std::error_code error;
    auto time = std::filesystem::last_write_time(settings.tokens_path, error);
    if (!error && time != tokens_time) {
      try {
        tokens = TokenFile::Load(settings.tokens_path);
        tokens_time = time;
      } catch (const std::exception& problem) {
        Log({{"event", "tokens file not read again"}, {"description", problem.what()}});
      }
    }
    return tokens.Find(token);
  }

  // The token's entry, or nothing after answering 401.
  std::optional<TokenEntry> Authenticate(const httplib::Request& request, httplib::Response& response) {
    constexpr std::string_view kBearer = "Bearer ";
    const std::string header = request.get_header_value("Authorization");
    if (header.size() <= kBearer.size() || !host::StartsWithNoCase(header, kBearer)) {
      response.set_header("WWW-Authenticate", "Bearer");
      Refuse(response, 401, "this request needs a bearer token: Authorization: Bearer TOKEN");
      return std::nullopt;
    }
    std::optional<TokenEntry> entry = FindToken(std::string_view(header).substr(kBearer.size()));
    if (!entry) {
      response.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
      Refuse(response, 401, "the server holds no such token (it may have been revoked)");
      return std::nullopt;
    }
    t_note.user = std::to_string(entry->user);
    return entry;
  }

  std::string Properties(const std::string& language, std::int32_t user) const {
    if (!settings.dsn.empty()) {
      host::ConnectionString properties(settings.dsn);
      properties.Set("LANGUAGE", language);
      properties.Set("UserID", std::to_string(user));
      return properties.ToString();
    }
    return "ConnectString={Provider=Velmora.SQLite;Data Source=" + settings.db + "};LANGUAGE=" + language +
           ";UserID=" + std::to_string(user);
  }

  void HandleCall(const httplib::Request& request, httplib::Response& response) {
    std::optional<TokenEntry> token = Authenticate(request, response);
    if (!token) return;
    const std::string progid = ServedClass(request.matches[1]);
    if (progid.empty()) {
      return Refuse(response, 404, "no class " + std::string(request.matches[1]) + " is served; GET /v1/methods lists them");
    }
    CallTarget target;
    try {
      target = ResolveCallTarget(progid, request.matches[2]);
    } catch (const UsageError& problem) {
      return Refuse(response, 404, problem.what());
    }
    t_note.call = target.Name();
    if (token->scope == TokenScope::kRead && !IsQueryMethod(target)) {
      return Refuse(response, 403, target.Name() + " changes the dictionary; the token's scope is read, which allows "
                                   "only the query methods");
    }
    ordered_json body = ordered_json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
      return Refuse(response, 400, "the body must be a JSON object: {\"args\": [...], \"lang\": \"EN\"}");
    }
    for (const auto& [key, value] : body.items()) {
      if (key != "args" && key != "lang") return Refuse(response, 400, "the body has a member \"" + key + "\"; it takes only \"args\" and \"lang\"");
    }
    if (!body.contains("args") || !body["args"].is_array()) {
      return Refuse(response, 400, "the body needs \"args\": the method's arguments as a JSON array, in order");
    }
    std::string language = "EN";
    if (body.contains("lang")) {
      const auto& lang = body["lang"];
      auto known = std::find_if(std::begin(kLanguages), std::end(kLanguages), [&](std::string_view id) {
        return lang.is_string() && host::EqualsNoCase(id, lang.get<std::string>());
      });
      if (known == std::end(kLanguages)) return Refuse(response, 400, "\"lang\" must be \"CHS\", \"CHT\" or \"EN\"");
      language = std::string(*known);
    }
    std::vector<Variant> values;
    try {
      const auto& args = body["args"];
      CheckArgumentCount(target, args.size());
      for (size_t i = 0; i < args.size(); ++i) {
        host::ParamInfo param = target.params ? (*target.params)[i] : host::ParamInfo{"#" + std::to_string(i + 1)};
        const bool placeholder = args[i].is_string() && args[i].get<std::string>() == kDsnPlaceholder;
        if (placeholder) {
          values.emplace_back(Properties(language, token->user));
          continue;
        }
        if (IsDataSourceParam(param)) {
          throw UsageError(param.name + " must be \"@dsn\": the server supplies its data source and the token's user");
        }
        values.push_back(ConvertArgument(param, args[i].is_string() ? args[i].get<std::string>() : args[i].dump()));
        if (target.guide && host::EqualsNoCase(target.guide->param, param.name)) {
          CheckKeys(target.Name(), *target.guide, values.back());
        }
      }
    } catch (const UsageError& problem) {
      return Refuse(response, 400, problem.what());
    }
    Run(target, values, response);
  }

  // The call itself, in its own activity on this worker thread; it has ended (committed or
  // rolled back) before the answer is written, so a caller that goes away leaves nothing open.
  static void Run(const CallTarget& target, std::vector<Variant>& values, httplib::Response& response) {
    host::ResetLastCallOutcome();
    std::ostringstream out;
    int status = 200;
    try {
      std::shared_ptr<Object> object = CreateObject(target.progid);
      Variant result = host::CallByName(object, target.member, target.kind, values);
      WriteJsonLine(out, CallResultDocument(values), result);
    } catch (const ComError& error) {
      status = 422;
      t_note.error = error;
      out.str("");
      WriteJsonLine(out, CallErrorDocument(error), Variant());
    } catch (const std::exception& error) {
      status = 500;
      out.str("");
      WriteJsonLine(out, CallErrorDocument(ComError(kErrInternal, "", error.what())), Variant());
    }
    response.status = status;
    response.set_content(out.str(), kJson);
  }

  void Log(const ordered_json& line) {
    if (!settings.log) return;
    std::lock_guard lock(log_mutex);
    *settings.log << line.dump() << '\n' << std::flush;
  }
};

HttpDoor::HttpDoor(DoorSettings settings) : state_(std::make_unique<State>(std::move(settings))) {
  State& state = *state_;
  const DoorSettings& given = state.settings;
  if (given.db.empty() == given.dsn.empty()) throw std::invalid_argument("give the data source: --db FILE or --dsn PROPERTIES");
  if (!given.dsn.empty()) {
    host::ConnectionString properties(given.dsn);
    if (properties.Has("UserID")) {
      throw std::invalid_argument("leave UserID out of --dsn: each call runs as its token's user");
    }
  }
  if (given.tokens_path.empty()) throw std::invalid_argument("the server needs --tokens FILE ('velmora token add' makes one)");
  state.tokens = TokenFile::Load(given.tokens_path);
  std::error_code error;
  state.tokens_time = std::filesystem::last_write_time(given.tokens_path, error);
  if (state.tokens.Entries().empty()) {
    throw std::invalid_argument("the tokens file \"" + given.tokens_path + "\" holds no token; 'velmora token add' makes one");
  }

  state.openapi = OpenApiDocument().dump() + "\n";

  httplib::Server& server = state.server;
  const size_t workers = std::max<size_t>(1, given.workers);
  server.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  server.set_payload_max_length(given.max_body_bytes);
  server.set_read_timeout(given.read_timeout);
  server.set_write_timeout(given.write_timeout);
  server.set_keep_alive_timeout(5);
  // Answers go out at once: without it a small answer can wait for the delayed acknowledgement.
  server.set_tcp_nodelay(true);
  server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    t_note = RequestNote{Clock::now(), {}, {}, std::nullopt};
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.set_logger([&state](const httplib::Request& request, const httplib::Response& response) {
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t_note.start).count();
    ordered_json line = {{"method", request.method}, {"path", request.path}};
    if (!t_note.call.empty()) line["call"] = t_note.call;
    line["user"] = t_note.user.empty() ? ordered_json() : ordered_json(std::stoi(t_note.user));
    line["status"] = response.status;
    if (t_note.error) line["error"] = {{"number", t_note.error->Number()}, {"description", t_note.error->Description()}};
    line["ms"] = std::round(ms * 100) / 100;
    state.Log(line);
  });
  server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr caught) {
    std::string what = "an unexpected fault";
    try {
      std::rethrow_exception(caught);
    } catch (const std::exception& problem) {
      what = problem.what();
    } catch (...) {
    }
    Refuse(response, 500, "the server failed: " + what);
  });
  server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
    if (!response.body.empty()) return;
    if (response.status == 404) return Refuse(response, 404, "nothing is at " + request.method + " " + request.path);
    if (response.status == 413) return Refuse(response, 413, "the body is larger than the server accepts");
    Refuse(response, response.status, "the request was refused");
  });

  server.Get("/v1/health", [](const httplib::Request&, httplib::Response& response) {
    Answer(response, 200, {{"status", "ok"}});
  });
  server.Get("/v1/methods", [&state](const httplib::Request& request, httplib::Response& response) {
    if (!state.Authenticate(request, response)) return;
    Answer(response, 200, PublicClassesJson());
  });
  server.Get("/v1/openapi.json", [&state](const httplib::Request& request, httplib::Response& response) {
    if (!state.Authenticate(request, response)) return;
    response.set_content(state.openapi, kJson);
  });
  server.Post(R"(/v1/call/([^/]+)/([^/]+))", [&state](const httplib::Request& request, httplib::Response& response) {
    state.HandleCall(request, response);
  });
}

HttpDoor::~HttpDoor() = default;

int HttpDoor::Bind() {
  State& state = *state_;
  int port = state.settings.port == 0 ? state.server.bind_to_any_port(state.settings.host)
                                      : (state.server.bind_to_port(state.settings.host, state.settings.port)
                                             ? state.settings.port
                                             : -1);
  if (port < 0) {
    throw std::runtime_error("cannot listen on " + state.settings.host + ":" + std::to_string(state.settings.port) +
                             " (is the address in use, or not this machine's?)");
  }
  state.Log({{"event", "listening"}, {"address", state.settings.host + ":" + std::to_string(port)}});
  return port;
}

void HttpDoor::Serve() {
  state_->server.listen_after_bind();
  state_->Log({{"event", "stopped"}});
}

void HttpDoor::Stop() { state_->server.stop(); }

}  // namespace velmora::cli
