#include "frame/localize_message.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/c_parse.h"
#include "frame/loader_factory.h"
#include "velmora/com_error.h"
#include "velmora/registry.h"

namespace velmora::frame {
namespace {

// A loader that records what it is told.
struct RecordingLoader : Object {
  std::vector<std::string> puts;
  int unloads = 0;
  std::string_view TypeName() const override { return "RecordingLoader"; }
  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override {
    if (kind == InvokeKind::kPropertyPut) {
      puts.push_back(std::string(member) + "=" + args.back().ToString());
      return Variant();
    }
    if (member == "LoadString") return Variant("[" + args.at(0).ToString() + "]");
    if (member == "Unload") ++unloads;
    return Variant();
  }
};

class LocalizeMessageTest : public ::testing::Test {
 protected:
  void SetUp() override { UnloadMessageLoader(); }
  void TearDown() override {
    UnloadMessageLoader();
    SetLoaderFactory(CreateRegisteredLoader);
    SetRegistryFile("");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path Folder() {
    if (folder_.empty()) {
      char pattern[] = "/tmp/velmora-frame-XXXXXX";
      folder_ = mkdtemp(pattern);
    }
    return folder_;
  }
  void UseRegistry(const std::string& json) {
    auto path = Folder() / "registry.json";
    std::ofstream(path) << json;
    SetRegistryFile(path.string());
  }
  std::filesystem::path folder_;
};

TEST_F(LocalizeMessageTest, LoaderIsMadeOncePerThreadAndToldBaseNameAndLanguageEveryTime) {
  int created = 0;
  auto loader = std::make_shared<RecordingLoader>();
  SetLoaderFactory([&] {
    ++created;
    return loader;
  });
  EXPECT_EQ(LocalizeMessage("表", "chs"), "表");
  EXPECT_EQ(created, 0) << "CHS needs no loader";
  EXPECT_EQ(LocalizeMessage("表", "en"), "[表]");
  EXPECT_EQ(LocalizeMessage("字段", "CHT"), "[字段]");
  EXPECT_EQ(created, 1);
  EXPECT_EQ(loader->puts, (std::vector<std::string>{"ResFileBaseName=vrn", "LanguageID=en", "ResFileBaseName=vrn",
                                                    "LanguageID=CHT"}));
  { CParse request_context; }
  EXPECT_EQ(loader->unloads, 1) << "a request context going away unloads the loader";
  LocalizeMessage("表", "EN");
  EXPECT_EQ(created, 2);
}

TEST_F(LocalizeMessageTest, FailingLoaderGivesSourceTextAndLeavesTheHandledErrorAlone) {
  SetLoaderFactory([]() -> std::shared_ptr<Object> { throw ComError(429, "", "cannot create"); });
  try {
    try {
      throw ComError(kErrInvalidProcedureCall, "Velmora.DictInfo::X", "original");
    } catch (const ComError&) {
      EXPECT_EQ(LocalizeMessage("表", "EN"), "表");
      throw;
    }
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), kErrInvalidProcedureCall);
    EXPECT_EQ(error.Source(), "Velmora.DictInfo::X");
    EXPECT_EQ(error.Description(), "original");
  }
}

TEST_F(LocalizeMessageTest, RegisteredLoaderReadsTheCatalogueOrIsNotInstalled) {
  auto po = Folder() / "en.po";
  std::ofstream(po) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                       "msgid \"表不存在\"\nmsgstr \"The table does not exist\"\n";
  std::filesystem::create_directories(Folder() / "en" / "LC_MESSAGES");
  std::string command = "msgfmt -o '" + (Folder() / "en/LC_MESSAGES/vrn.mo").string() + "' '" + po.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);

  UseRegistry(R"({"Tarnby.Loader": {"settings": {"localedir": ")" + Folder().string() + R"("}}})");
  EXPECT_EQ(LocalizeMessage("表不存在", "EN"), "The table does not exist");
  UnloadMessageLoader();

  UseRegistry(R"({"Tarnby.Loader": null})");
  EXPECT_EQ(LocalizeMessage("表不存在", "EN"), "表不存在");
}

}  // namespace
}  // namespace velmora::frame
