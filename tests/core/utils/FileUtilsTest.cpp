/*
 * Runs the file helpers on a real temporary folder and builds picture URLs from the global asset
 * configuration. The fixture makes a folder for the test, points the application's data path at it
 * and removes it afterwards, so the image cache lands inside it. The URL test uses no folder, but
 * it changes shared global state and has to put it back.
 */
#include "core/config/BuildSettings.h"
#include "app/shell/config/DornvaleGameConfig.h"
#include "core/global/GlobalManager.h"
#include "core/utils/FileUtils.h"
#include "core/utils/StringUtils.h"
#include "core/utils/UrlUtils.h"

#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::Utils::FileUtils;
using Com::Ombrix::Utils::StringUtils;
using Com::Ombrix::Utils::UrlUtils;
namespace fs = std::filesystem;

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the folder name, which keeps the cases of one run
        // apart.
        _folder = fs::temp_directory_path() / ("core-utils-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_folder);
        // The cache path is built from the data path, so this must come before any cache call.
        Engine::Application::SetDataPath(_folder.string());
    }
    void TearDown() override { fs::remove_all(_folder); }

    std::string Path(const std::string& name) const { return (_folder / name).string(); }

private:
    fs::path _folder;
};

TEST_F(FileUtilsTest, CreateFileMakesTheFolderAndGivesFalseOnFailure) {
    EXPECT_TRUE(FileUtils::CreateFile(Path("a/b"), "note.txt", "hello"));
    EXPECT_EQ(FileUtils::ReadAllText(Path("a/b/note.txt")), "hello");
    EXPECT_TRUE(FileUtils::CreateFile(Path("a"), "data.bin", std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(FileUtils::Exist(Path("a/data.bin")));

    // The folder asked for is a regular file, so it cannot be created. Writing reports that as
    // false, while reading a missing file throws.
    EXPECT_FALSE(FileUtils::CreateFile(Path("a/b/note.txt"), "inside-a-file.txt", "x"));
    EXPECT_THROW(FileUtils::ReadAllText(Path("missing.txt")), std::runtime_error);
}

TEST_F(FileUtilsTest, TheImageCacheIsNamedByTheMd5OfTheUrl) {
    const std::string url = "https://img.example/w_64,h_64/items/12.png";
    const std::string id = FileUtils::GetCacheId(url);
    EXPECT_EQ(id, StringUtils::ToMD5(url));
    // The cached file has no extension: its name is the bare id under "image".
    EXPECT_EQ(FileUtils::GetCachePath(id), Path("image/" + id));
    EXPECT_FALSE(FileUtils::IsCacheExist(id));

    Engine::Texture texture(2, 2);
    texture.SetPixel(1, 1, {1, 0, 0, 1});
    EXPECT_TRUE(FileUtils::CacheImage(id, texture));
    EXPECT_TRUE(FileUtils::IsCacheExist(id));
    // Starts smaller than the cached picture, so pixel (1,1) exists only once loading has taken
    // over the 2x2 size.
    Engine::Texture read(1, 1);
    EXPECT_TRUE(read.LoadImage(*Engine::Files::ReadAllBytes(FileUtils::GetCachePath(id))));
    EXPECT_EQ(read.GetPixel(1, 1), (Engine::Color{1, 0, 0, 1}));
}

TEST(UrlUtilsTest, PictureUrlsOnTheImageHost) {
    Engine::Prefs::DeleteAll();
    // Must run before the configuration is set below, as it checks the answer without one.
    EXPECT_EQ(UrlUtils::GetImageUrl("items/12.png", 64, 64), "") << "no picture before the start-up, and no throw";

    GlobalManager::SetAssetConfig(Com::Ombrix::Dornvale::DornvaleGameConfig().AssetConfig());
    const std::string host(Com::Ombrix::Config::BuildSettings::ImageHostProd);
    EXPECT_EQ(UrlUtils::GetImageUrl("items/12.png", 64, 64), host + "/w_64,h_64/items/12.png");
    // Zero sizes are written out, and a leading slash is kept, which gives two slashes in a row.
    EXPECT_EQ(UrlUtils::GetImageUrl("/a.png", 0, 0), host + "/w_0,h_0//a.png");
    // The configuration is global, so it is cleared for tests that run later in the process.
    GlobalManager::SetAssetConfig(nullptr);
}

} // namespace
