// velmora token and the HTTP door of velmora serve, on a demonstration database: who may call
// what, what a malformed request gets, and that calls under load, a caller that goes away and a
// stop in the middle of the traffic leave the dictionary and the schema agreeing.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "cli/command_test.h"
#include "cli/http_door.h"
#include "cli/token_file.h"
#include "velmora/dict_update.h"

namespace velmora::cli {
namespace {

using nlohmann::ordered_json;

TEST(TokenFileTest, KeepsOnlyDigestsAndFindsExactlyTheTokensItMade) {
  TokenFile file;
  std::string reader = file.Add(7, TokenScope::kRead);
  std::string maintainer = file.Add(8, TokenScope::kMaintain);
  ASSERT_EQ(file.Entries().size(), 2u);
  EXPECT_NE(reader, maintainer);
  for (const auto& entry : file.Entries()) {
    EXPECT_EQ(reader.find(entry.digest), std::string::npos);
    EXPECT_EQ(maintainer.find(entry.digest), std::string::npos);
  }
  ASSERT_TRUE(file.Find(reader));
  EXPECT_EQ(file.Find(reader)->user, 7);
  EXPECT_EQ(file.Find(maintainer)->scope, TokenScope::kMaintain);
  std::string altered = reader;
  altered.back() = altered.back() == '0' ? '1' : '0';
  for (const std::string& wrong : {altered, reader + "0", reader.substr(1), std::string(), std::string("vmt__")}) {
    EXPECT_FALSE(file.Find(wrong)) << wrong;
  }
  EXPECT_TRUE(file.Revoke(file.Entries().front().id));
  EXPECT_FALSE(file.Find(reader));
  EXPECT_TRUE(file.Find(maintainer));
}

class TokenCommandTest : public CommandTest {};

TEST_F(TokenCommandTest, AddListRevoke) {
  const std::string path = Path("tokens.json").string();
  ASSERT_EQ(Run({"token", "add", path, "--user", "7", "--scope", "read"}), 0) << err_.str();
  const ordered_json added = Lines().at(0);
  const std::string token = added["token"];
  ASSERT_EQ(Run({"token", "list", path}), 0);
  const ordered_json listed = Lines().at(0)["tokens"];
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["id"], added["id"]);
  EXPECT_EQ(listed[0]["user"], 7);
  EXPECT_EQ(out_.str().find(token), std::string::npos) << "a listing never shows a token";
  EXPECT_EQ(FileBytes(path).find(token), std::string::npos) << "the file keeps only digests";
  ASSERT_EQ(Run({"token", "revoke", path, added["id"]}), 0);
  ASSERT_EQ(Run({"token", "list", path}), 0);
  EXPECT_TRUE(Lines().at(0)["tokens"].empty());
}

TEST_F(TokenCommandTest, MistakesAreUsageErrorsThatChangeNothing) {
  const std::string path = Path("tokens.json").string();
  ASSERT_EQ(Run({"token", "add", path, "--user", "7", "--scope", "maintain"}), 0);
  const std::string before = FileBytes(path);
  const std::vector<std::vector<std::string>> mistakes = {
      {"token", "add", path, "--user", "7", "--scope", "admin"},
      {"token", "add", path, "--user", "seven", "--scope", "read"},
      {"token", "add", path, "--scope", "read"},
      {"token", "revoke", path, "000000000000"},
      {"token", "revoke", path},
      {"token", "drop", path},
      {"token", "list", Path("missing.json").string()},
  };
  for (const auto& args : mistakes) {
    EXPECT_EQ(Run(args), 2) << args[1] << " " << args.back();
    EXPECT_FALSE(err_.str().empty());
  }
  EXPECT_EQ(FileBytes(path), before);
}

// A door on a demo database, listening on a free port of the loopback, with a read token and a
// maintain token for HR user 7.
class ServeTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    if (IsSkipped()) return;
    db_ = MakeDatabase("hr.db");
    tokens_path_ = Path("tokens.json").string();
    TokenFile tokens;
    read_ = tokens.Add(7, TokenScope::kRead);
    maintain_ = tokens.Add(7, TokenScope::kMaintain);
    tokens.Save(tokens_path_);
    Start();
  }
  void TearDown() override {
    Stop();
    CommandTest::TearDown();
  }

  void Start() {
    DoorSettings settings;
    if (CurrentBackend() == velmora::testing::Backend::kSqlite) {
      settings.db = db_;
    } else {
      settings.dsn = "ConnectString={" + ConnectStringOf(db_) + "};LANGUAGE=CHS";  // each token gives the user
    }
    settings.tokens_path = tokens_path_;
    settings.port = 0;
    settings.log = &log_;
    door_ = std::make_unique<HttpDoor>(settings);
    port_ = door_->Bind();
    serving_ = std::thread([this] { door_->Serve(); });
    httplib::Client client("127.0.0.1", port_);
    for (int i = 0; i < 200 && !client.Get("/v1/health"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  void Stop() {
    if (!door_) return;
    door_->Stop();
    serving_.join();
    door_.reset();
  }

  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(60);
    return client;
  }
  httplib::Result Post(const std::string& token, const std::string& path, const std::string& body) const {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return Client().Post(path, headers, body, "application/json");
  }
  static std::string NewTable(const std::string& name) {
    return ordered_json{{"args", {"@dsn", {{"TableName", name}, {"Key", "Personnel Information Tables"}}}}}.dump();
  }
  int TableCount() const { return std::stoi(Query(db_, "SELECT COUNT(*) FROM HRMS_Tables").at(0)); }
  std::vector<ordered_json> Findings() {
    if (CurrentBackend() == velmora::testing::Backend::kSqlite) {
      Run({"check", "--db", db_});
    } else {
      Run({"check", "--dsn", DsnOf(db_)});
    }
    return Lines().at(0)["findings"];
  }

  std::string db_;
  std::string tokens_path_;
  std::string read_;
  std::string maintain_;
  std::ostringstream log_;
  std::unique_ptr<HttpDoor> door_;
  std::thread serving_;
  int port_ = 0;
};

VELMORA_INSTANTIATE_ON_BACKENDS(ServeTest);

TEST_P(ServeTest, TokensDecideWhoCallsWhat) {
  const std::string categories = R"({"args": ["@dsn"]})";
  const std::string path = "/v1/call/Velmora.DictInfo/GetTableCategories";
  EXPECT_EQ(Client().Get("/v1/health")->status, 200) << "the health check needs no token";
  EXPECT_EQ(Post("", path, categories)->status, 401);
  EXPECT_EQ(Post(read_ + "0", path, categories)->status, 401);
  EXPECT_EQ(Client().Get("/v1/methods")->status, 401);

  auto answer = Post(read_, path, categories);
  ASSERT_EQ(answer->status, 200) << answer->body;
  ordered_json result = ordered_json::parse(answer->body);
  EXPECT_FALSE(result["result"]["rows"].empty());
  EXPECT_EQ(result["transaction"], "none") << "the queries run outside a transaction";

  // A read token may not maintain: refused before anything runs.
  const int tables = TableCount();
  answer = Post(read_, "/v1/call/Velmora.DictUpdate/CreateNewTable", NewTable("Training"));
  EXPECT_EQ(answer->status, 403) << answer->body;
  EXPECT_EQ(TableCount(), tables);

  // A maintain token may, and the call runs as the token's user, stamped as such.
  answer = Post(maintain_, "/v1/call/Velmora.DictUpdate/CreateNewTable", NewTable("Training"));
  ASSERT_EQ(answer->status, 200) << answer->body;
  EXPECT_EQ(TableCount(), tables + 1);
  DictUpdate update;
  const std::string operator_of_user_7 = update.GetHRUserAcctID(DsnOf(db_));
  EXPECT_EQ(Query(db_, "SELECT FOperator FROM HRMS_Tables WHERE Name = 'Training'").at(0), operator_of_user_7);

  // The same call again raises the method's error: 422 with the error object.
  answer = Post(maintain_, "/v1/call/Velmora.DictUpdate/CreateNewTable", NewTable("Training"));
  ASSERT_EQ(answer->status, 422) << answer->body;
  result = ordered_json::parse(answer->body);
  EXPECT_EQ(result["error"]["number"], 5);
  EXPECT_EQ(result["transaction"], "rolled back");

  // A revoked token stops working at the next request.
  TokenFile tokens = TokenFile::Load(tokens_path_);
  ASSERT_TRUE(tokens.Revoke(tokens.Find(read_)->id));
  tokens.Save(tokens_path_);
  EXPECT_EQ(Post(read_, path, categories)->status, 401);
  EXPECT_EQ(Post(maintain_, path, categories)->status, 200);

  // The log has a line per request with the user and the status, and never a token.
  EXPECT_EQ(log_.str().find(maintain_), std::string::npos);
  EXPECT_EQ(log_.str().find(maintain_.substr(17)), std::string::npos);
  EXPECT_NE(log_.str().find(R"("call":"Velmora.DictUpdate.CreateNewTable","user":7,"status":403)"), std::string::npos)
      << log_.str();
}

TEST_P(ServeTest, MalformedRequestsAre400AndChangeNothing) {
  const std::string create = "/v1/call/Velmora.DictUpdate/CreateNewTable";
  struct Case {
    std::string body;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"{\"args\": [", "JSON object"},
      {"[\"@dsn\"]", "JSON object"},
      {"{\"args\": \"@dsn\"}", "JSON array"},
      {"{\"args\": [\"@dsn\", {}], \"user\": 1}", "member"},
      {"{\"args\": [\"@dsn\", {}], \"lang\": \"FR\"}", "CHS"},
      {"{\"args\": [\"@dsn\"]}", "takes 2 arguments"},
      {R"({"args": ["ConnectString={Provider=Velmora.SQLite;Data Source=/tmp/x.db};UserID=1", {}]})", "@dsn"},
      {R"({"args": ["@dsn", {"TableNam": "x"}]})", "TableNam"},
      {R"({"args": ["@dsn", [1]]})", "dict"},
  };
  const int tables = TableCount();
  for (const Case& c : cases) {
    auto answer = Post(maintain_, create, c.body);
    ASSERT_TRUE(answer) << c.body;
    EXPECT_EQ(answer->status, 400) << c.body << " -> " << answer->body;
    EXPECT_NE(answer->body.find(c.says), std::string::npos) << c.body << " -> " << answer->body;
  }
  EXPECT_EQ(TableCount(), tables);
  EXPECT_EQ(Post(maintain_, "/v1/call/Velmora.Nothing/Call", "{\"args\": []}")->status, 404);
  EXPECT_EQ(Post(maintain_, "/v1/call/Velmora.DictInfo/Nothing", "{\"args\": []}")->status, 404);
}

TEST_P(ServeTest, MethodsAndOpenApiComeFromTheDispatchTables) {
  httplib::Headers headers{{"Authorization", "Bearer " + read_}};
  auto methods = Client().Get("/v1/methods", headers);
  ASSERT_EQ(methods->status, 200);
  ASSERT_EQ(Run({"methods", "--json"}), 0);
  EXPECT_EQ(ordered_json::parse(methods->body), Lines().at(0));

  auto openapi = Client().Get("/v1/openapi.json", headers);
  ASSERT_EQ(openapi->status, 200);
  ordered_json document = ordered_json::parse(openapi->body);
  const ordered_json& create = document["paths"]["/v1/call/Velmora.DictUpdate/CreateNewTable"]["post"];
  EXPECT_EQ(create["x-scope"], "maintain");
  const ordered_json& args = create["requestBody"]["content"]["application/json"]["schema"]["properties"]["args"];
  EXPECT_EQ(args["prefixItems"][0]["const"], "@dsn");
  EXPECT_EQ(args["prefixItems"][1]["type"], "object");
  EXPECT_EQ(document["paths"]["/v1/call/Velmora.DictInfo/GetFieldInfoList"]["post"]["x-scope"], "read");
}

TEST_P(ServeTest, ConcurrentMaintenanceAllSucceedsAndTheSchemaAgrees) {
  const std::vector<ordered_json> before = Findings();
  const int tables = TableCount();
  constexpr int kClients = 8;
  constexpr int kTablesEach = 3;
  std::atomic<int> succeeded = 0;
  std::vector<std::thread> clients;
  std::vector<std::string> failures(kClients);
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      for (int t = 0; t < kTablesEach; ++t) {
        auto answer = Post(maintain_, "/v1/call/Velmora.DictUpdate/CreateNewTable",
                           NewTable("Load" + std::to_string(c) + "_" + std::to_string(t)));
        if (answer && answer->status == 200) {
          ++succeeded;
        } else {
          failures[c] = answer ? answer->body : httplib::to_string(answer.error());
        }
      }
    });
  }
  for (auto& client : clients) client.join();
  for (const auto& failure : failures) EXPECT_EQ(failure, "");
  EXPECT_EQ(succeeded, kClients * kTablesEach);
  EXPECT_EQ(TableCount(), tables + kClients * kTablesEach);
  EXPECT_EQ(Findings(), before);
}

// Sends `request` on a new connection and closes it without reading the answer.
void SendAndHangUp(int port, const std::string& request) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
  close(fd);
}

TEST_P(ServeTest, ACallerThatGoesAwayLeavesNoTransactionOpen) {
  const std::vector<ordered_json> before = Findings();
  const std::string body = NewTable("Abandoned");
  SendAndHangUp(port_, "POST /v1/call/Velmora.DictUpdate/CreateNewTable HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                           maintain_ + "\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n" + body);
  // The call runs to its end without its caller (asked through the door, whose sessions are
  // open already), and leaves no lock behind.
  const std::string exists = R"({"args": ["@dsn", "Abandoned"]})";
  for (int i = 0; i < 1000; ++i) {
    auto answer = Post(read_, "/v1/call/Velmora.DictInfo/ChkTableNameIsExist", exists);
    if (answer && answer->body.find("\"result\":true") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  auto answer = Post(maintain_, "/v1/call/Velmora.DictUpdate/CreateNewTable", NewTable("After"));
  EXPECT_EQ(answer->status, 200) << answer->body;
  // The abandoned call did all its work or none of it (under load it may lose a lock to another
  // session and roll back); either way the dictionary and the schema agree.
  const std::string made = Query(db_, "SELECT COUNT(*) FROM HRMS_Tables WHERE Name IN ('Abandoned', 'After')").at(0);
  EXPECT_TRUE(made == "2" || made == "1") << made;
  EXPECT_EQ(Query(db_, "SELECT COUNT(*) FROM HRMS_Tables WHERE Name = 'After'").at(0), "1");
  EXPECT_EQ(Findings(), before);
}

TEST_P(ServeTest, AStopUnderLoadFinishesTheCallsUnderWay) {
  const std::vector<ordered_json> before = Findings();
  std::atomic<bool> stopping = false;
  std::atomic<int> answered = 0;
  std::atomic<int> wrong = 0;
  std::vector<std::thread> clients;
  for (int c = 0; c < 4; ++c) {
    clients.emplace_back([&, c] {
      for (int i = 0; !stopping || i < 2; ++i) {
        auto answer = c % 2 ? Post(read_, "/v1/call/Velmora.DictInfo/GetTableCategories", R"({"args": ["@dsn"]})")
                            : Post(maintain_, "/v1/call/Velmora.DictUpdate/CreateNewTable",
                                   NewTable("Stop" + std::to_string(c) + "_" + std::to_string(i)));
        if (!answer) break;  // the door has closed
        if (answer->status == 200) {
          ++answered;
        } else {
          ++wrong;
        }
      }
    });
  }
  while (answered < 8) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  stopping = true;
  Stop();
  for (auto& client : clients) client.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(Findings(), before);
  EXPECT_NE(log_.str().find("\"event\":\"stopped\""), std::string::npos);
}

}  // namespace
}  // namespace velmora::cli
