/*
 * Exercises Files on the real file system, inside a fresh temporary folder for each test, and
 * checks its path helpers on plain strings. The file tests build every path from the fixture's
 * root, so the clean-up at the end finds all they wrote. Failures show in return values: false, an
 * empty optional or an empty list.
 */
#include "platform/engine/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Engine::Files;
using ::testing::ElementsAre;

class FilesTest : public ::testing::Test {
protected:
    FilesTest() {
        // mkdtemp replaces the six X in place and returns a pointer to that same buffer, so it
        // needs a writable string, and root takes its copy before pattern goes away.
        std::string pattern = (std::filesystem::temp_directory_path() / "dornvale-files-XXXXXX").string();
        root = mkdtemp(pattern.data());
    }
    ~FilesTest() override { std::filesystem::remove_all(root); }

    std::string root;
};

TEST_F(FilesTest, WriteCreatesFoldersAndReadsBack) {
    const std::string text = Files::Combine(root, "cache/lang/fr_FR.json");
    ASSERT_TRUE(Files::WriteAllText(text, "{\"a\":1}"));
    EXPECT_EQ(Files::ReadAllText(text), "{\"a\":1}");

    // The 0 and 255 show that bytes are kept as they are and that a zero does not end the content.
    const std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', 0, 255};
    const std::string picture = Files::Combine(root, "cache/pictures/5d41402a.png");
    ASSERT_TRUE(Files::WriteAllBytes(picture, bytes));
    EXPECT_EQ(Files::ReadAllBytes(picture), bytes);
    // The new text is shorter than the old, so a write that did not truncate would leave the old
    // tail behind.
    ASSERT_TRUE(Files::WriteAllText(text, "short"));  // replaced, not appended
    EXPECT_EQ(Files::ReadAllText(text), "short");
}

TEST_F(FilesTest, ExistsListAndDelete) {
    const std::string folder = Files::Combine(root, "images");
    EXPECT_FALSE(Files::DirectoryExists(folder));
    EXPECT_TRUE(Files::CreateDirectory(folder));
    // Written as b then a, expected as a then b: the list is sorted by name, gives full paths and
    // leaves out subfolders.
    Files::WriteAllText(Files::Combine(folder, "b.png"), "b");
    Files::WriteAllText(Files::Combine(folder, "a.png"), "a");
    Files::CreateDirectory(Files::Combine(folder, "sub"));
    EXPECT_THAT(Files::GetFiles(folder), ElementsAre(folder + "/a.png", folder + "/b.png"));

    EXPECT_TRUE(Files::Exists(folder + "/a.png"));
    EXPECT_FALSE(Files::Exists(folder));  // a folder is not a file
    EXPECT_TRUE(Files::DeleteFile(folder + "/a.png"));
    EXPECT_FALSE(Files::DeleteFile(folder + "/a.png"));
    // A missing file gives nullopt, which a caller can tell from an empty file.
    EXPECT_EQ(Files::ReadAllText(folder + "/a.png"), std::nullopt);
    // The folder still holds b.png and sub, so the delete has to be recursive.
    EXPECT_TRUE(Files::DeleteDirectory(folder));
    EXPECT_FALSE(Files::DirectoryExists(folder));
    EXPECT_TRUE(Files::GetFiles(folder).empty());
}

TEST(FilesPathTest, CombineAndNames) {
    EXPECT_EQ(Files::Combine("/data", "x.txt"), "/data/x.txt");
    // Exactly one slash joins the parts, and a leading slash on the second does not make it
    // replace the first, as it would with the / operator of std::filesystem::path. An empty first
    // part adds no slash.
    EXPECT_EQ(Files::Combine("/data/", "/x.txt"), "/data/x.txt");
    EXPECT_EQ(Files::Combine("", "x.txt"), "x.txt");
    EXPECT_EQ(Files::GetFileNameWithoutExtension("/data/cache/5d41402a.png"), "5d41402a");
    EXPECT_EQ(Files::GetFileNameWithoutExtension("archive.tar.gz"), "archive.tar");
    EXPECT_EQ(Files::GetFileNameWithoutExtension("noext"), "noext");
}

} // namespace
