#include "host/registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "velmora/com_error.h"
#include "velmora/host_dictionary.h"

namespace velmora {
namespace {

// Answers the "journal" setting it was created with.
class SettingsProbe : public Object {
 public:
  explicit SettingsProbe(const ClassSettings& settings) : journal_(settings.Text("journal")) {}
  std::string_view TypeName() const override { return "SettingsProbe"; }
  std::string journal_;
};

VELMORA_REGISTER_CLASS("Test.SettingsProbe",
                       [](const ClassSettings& s) { return std::make_shared<SettingsProbe>(s); });

// A registry file in a fresh temporary folder, in effect for the test.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("velmora_registry_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "registry.json").string();
    SetRegistryFile(path_);
  }
  void TearDown() override {
    SetRegistryFile("");
    std::filesystem::remove_all(dir_);
  }
  void Write(const nlohmann::json& registry) { std::ofstream(path_) << registry.dump(); }
  nlohmann::json Read() { return nlohmann::json::parse(std::ifstream(path_)); }

  // The error number that creating `progid` raises, with its description.
  std::pair<int, std::string> CreationError(const std::string& progid) {
    try {
      CreateObject(progid);
    } catch (const ComError& e) {
      return {e.Number(), e.Description()};
    }
    return {0, ""};
  }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(RegistryTest, BuiltInEntriesAndTheirSettings) {
  EXPECT_NE(std::dynamic_pointer_cast<SettingsProbe>(CreateObject("test.settingsprobe")), nullptr);
  Write({{"Test.SettingsProbe", {{"settings", {{"journal", "/tmp/j.jsonl"}}}}}});
  auto probe = std::dynamic_pointer_cast<SettingsProbe>(CreateObject("Test.SettingsProbe"));
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->journal_, "/tmp/j.jsonl");
}

TEST_F(RegistryTest, NullUnknownAndBrokenEntriesFailWith429) {
  Write({{"Test.SettingsProbe", nullptr},
         {"Test.Number", 3},
         {"Test.Missing", {{"library", (dir_ / "missing.so").string()}}}});
  for (const char* progid : {"Test.SettingsProbe", "Test.Number", "Test.Missing", "Test.NeverHeardOf"}) {
    auto [number, description] = CreationError(progid);
    EXPECT_EQ(number, kErrCannotCreateObject) << progid;
    EXPECT_NE(description.find(progid), std::string::npos) << description;
  }
  EXPECT_NE(CreationError("Test.SettingsProbe").second.find("not installed"), std::string::npos);

  std::ofstream(path_) << "{not json";
  EXPECT_EQ(CreationError("Test.SettingsProbe").first, kErrPathFileAccess);
}

TEST_F(RegistryTest, PluginEntryLoadsItsLibraryWithSettings) {
  Write({{"Test.Echo", {{"library", VELMORA_TEST_PLUGIN}, {"settings", {{"greeting", "你好"}}}}},
         {"Test.Other", {{"library", VELMORA_TEST_PLUGIN}}}});
  auto echo = CreateObject("TEST.ECHO");
  std::vector<Variant> none;
  EXPECT_EQ(echo->Invoke("Greeting", InvokeKind::kPropertyGet, none), Variant("你好"));
  EXPECT_EQ(CreationError("Test.Other").first, kErrCannotCreateObject);
}

TEST_F(RegistryTest, SelfRegistrationKeepsOtherEntries) {
  Write({{"Other.Thing", nullptr}, {"velmora.dictupdate", {{"settings", {{"a", 1}}}}}, {"Velmora.DictInfo", nullptr}});
  RegisterServer(path_);
  nlohmann::json registered = Read();
  EXPECT_TRUE(registered.contains("Other.Thing"));
  EXPECT_EQ(registered["Velmora.DictInfo"]["clsid"], std::string(kDictInfoClassId));
  EXPECT_EQ(registered["velmora.dictupdate"]["settings"]["a"], 1);
  for (const auto& progid : {"Velmora.clsBrennick", "Velmora.clsDbUpdate", "Velmora.clsSysParamsInfo"}) {
    EXPECT_TRUE(registered[progid].is_object()) << progid;
  }

  UnregisterServer(path_);
  EXPECT_EQ(Read(), nlohmann::json({{"Other.Thing", nullptr}}));
}

}  // namespace
}  // namespace velmora
