#include "host/loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace velmora::host {
namespace {

// A tiny English catalogue compiled with msgfmt into a temporary locale folder.
class LoaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                     ("velmora_loader_" + std::to_string(::getpid())));
    auto messages = *dir_ / "en" / "LC_MESSAGES";
    std::filesystem::create_directories(messages);
    std::ofstream(*dir_ / "en.po") << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                      "msgid \"操作失败!\"\nmsgstr \"The operation failed!\"\n";
    std::string command = "msgfmt -o '" + (messages / "vrn.mo").string() + "' '" + (*dir_ / "en.po").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*dir_);
    delete dir_;
  }

  static Loader MakeLoader() {
    nlohmann::json settings = {{"localedir", dir_->string()}};
    Loader loader(ClassSettings::FromJson(settings.dump()));
    loader.SetResFileBaseName("vrn");
    return loader;
  }

  static std::filesystem::path* dir_;
};

std::filesystem::path* LoaderTest::dir_ = nullptr;

TEST_F(LoaderTest, TranslatesKnownTextsAndLeavesOthersUnchanged) {
  Loader loader = MakeLoader();
  loader.SetLanguageID("en");
  EXPECT_EQ(loader.LoadString("操作失败!"), "The operation failed!");
  EXPECT_EQ(loader.LoadString("未知的文字"), "未知的文字");
  EXPECT_EQ(loader.LoadString(""), "");
  loader.SetLanguageID("CHT");  // no catalogue for it in this folder
  EXPECT_EQ(loader.LoadString("操作失败!"), "操作失败!");
  loader.SetLanguageID("FR");
  EXPECT_EQ(loader.LoadString("操作失败!"), "操作失败!");
  loader.SetLanguageID("EN");
  loader.Unload();
  EXPECT_EQ(loader.LoadString("操作失败!"), "The operation failed!");
  loader.SetResFileBaseName("other");
  EXPECT_EQ(loader.LoadString("操作失败!"), "操作失败!");
}

TEST_F(LoaderTest, LateBoundAsTheFrameUsesIt) {
  nlohmann::json settings = {{"localedir", dir_->string()}};
  auto loader = Registry::Instance().CreateBuiltIn("Tarnby.Loader", ClassSettings::FromJson(settings.dump()));
  PutProperty(loader, "ResFileBaseName", "vrn");
  PutProperty(loader, "LanguageID", "EN");
  EXPECT_EQ(CallByName(loader, "LoadString", InvokeKind::kMethod, {"操作失败!"}), Variant("The operation failed!"));
  CallByName(loader, "Unload", InvokeKind::kMethod);
}

TEST(LanguageTest, LanguageIdsMapToLocales) {
  EXPECT_EQ(LocaleForLanguage("EN"), "en");
  EXPECT_EQ(LocaleForLanguage("cht"), "zh_TW");
  EXPECT_EQ(LocaleForLanguage("CHS"), std::nullopt);  // the caller answers CHS itself
  EXPECT_EQ(LocaleForLanguage(""), std::nullopt);
}

}  // namespace
}  // namespace velmora::host
