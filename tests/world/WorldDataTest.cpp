/*
 * Checks that a world data folder loads into the expected values, that a malformed folder stops
 * the load with an exact message, and that the world that ships is complete. The fixture writes a
 * small valid folder before each of its tests; a test then adds or overwrites just the files it is
 * about and loads the result. Refusals are compared as whole strings with the temporary path cut
 * off, so rewording a loader message means changing the expectation here too. The remaining tests
 * call single functions on literal JSON or load the real data.
 */
#include "world/WorldData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using World::DataError;
using World::WorldData;

// The expected values 7, 300 and chips.a in the first test come from here. Malformed rows for
// world.json replace this content as a whole.
const char* const ValidWorld = R"({
  "account": {"id": 7, "name": "Guest 7", "chips": 300},
  "variants": [], "bets": [],
  "packs": [{"id": 1, "credit": 1000, "price": 1.99, "productId": "chips.a"}]
})";

class WorldFolder : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep test processes running side by side out of each other's
        // folders. A parameterised test's name contains a slash, so its folder is nested one level
        // deeper; Write creates the missing parents.
        _folder = fs::temp_directory_path() /
                  ("world-data-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_folder);
        Write("world.json", ValidWorld);
        // The doubled backslash puts a backslash and an n into the file, which the loader must
        // turn into a line break. The comment line and the blank line must yield no entry, leaving
        // two.
        Write("texts/en_US.txt", "# English\nHELLO = Hello\\nthere\n\nBYE = Bye {0}\n");
    }
    void TearDown() override { fs::remove_all(_folder); }

    // Replaces a file that is already there. Binary mode keeps every \n as one byte on any
    // platform, and the temporary stream closes at the end of its statement, so the content is on
    // disk before a load reads it.
    void Write(const std::string& name, const std::string& content) {
        fs::create_directories((_folder / name).parent_path());
        std::ofstream(_folder / name, std::ios::binary) << content;
    }
    // The error the folder's load stops with, without the folder's own path.
    std::string LoadError() {
        // Only DataError is turned into text; another exception leaves the function and fails the
        // test. A load that succeeds gives "", which matches none of the expected messages.
        try {
            WorldData::Load(_folder);
        } catch (const DataError& error) {
            std::string what = error.what();
            // The slash belongs to the prefix, so that the rest starts with the relative name, as
            // in "world.json: /packs: missing". A message that doesn't start with the folder is
            // returned whole.
            const std::string prefix = _folder.string() + "/";
            return what.starts_with(prefix) ? what.substr(prefix.size()) : what;
        }
        return "";
    }

    fs::path _folder;
};

// The replies are checked by position: both of a.json in key order, then the one of b.json.
// Reading the files in another order would break the indexes 0 to 2.
TEST_F(WorldFolder, ReadsTheAccountPacksTextsAndFixedReplies) {
    Write("rest/a.json", R"({"GET news": {"data": [1]}, "PUT account/locale": {}})");
    Write("rest/b.json", R"({"GET piggybank": {"code": 404}})");
    const WorldData data = WorldData::Load(_folder);
    EXPECT_EQ(data.accountId, 7);
    EXPECT_EQ(data.chips, 300);
    ASSERT_EQ(data.packs.size(), 1u);
    EXPECT_EQ(data.packs[0].productId, "chips.a");
    // ASSERT, not EXPECT, since the next line dereferences the pointer.
    ASSERT_NE(data.TextsOf("en_US"), nullptr);
    const auto& entries = data.TextsOf("en_US")->entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].second, "Hello\nthere");
    EXPECT_EQ(entries[1], (std::pair<std::string, std::string>{"BYE", "Bye {0}"}));
    // Each key is split at its space into method and path. An empty object is still a reply, but
    // its data stays unset, and "code" carries through as 404.
    ASSERT_EQ(data.replies.size(), 3u);
    EXPECT_EQ(data.replies[0].path, "news");
    EXPECT_EQ(data.replies[1].method, "PUT");
    EXPECT_FALSE(data.replies[1].data.has_value());
    EXPECT_EQ(data.replies[2].code, 404);
}

TEST(VariantsIn, TitlesAVariantInTheChosenLocaleAndKeepsItsOwnTitleElsewhere) {
    const auto variants = nlohmann::json::parse(R"([
        {"id": 0, "title": "Basic", "titles": {"fr_FR": "Classique"}},
        {"id": 2, "title": "Equalizing"}
    ])");
    // Collects the titles in order and checks on the way that no "titles" field is left. EXPECT is
    // needed here because the ASSERT macros work only in functions that return void.
    const auto titles = [](const nlohmann::json& answered) {
        std::vector<std::string> out;
        for (const auto& variant : answered) {
            EXPECT_FALSE(variant.contains("titles")) << "the service answers no titles of other locales";
            out.push_back(variant.at("title"));
        }
        return out;
    };
    // For fr_FR, variant 0 has a translation and variant 2 has none, so one title changes and one
    // stays. For en_US neither has one, so both keep their own.
    EXPECT_EQ(titles(World::VariantsIn(variants, "fr_FR")), (std::vector<std::string>{"Classique", "Equalizing"}));
    EXPECT_EQ(titles(World::VariantsIn(variants, "en_US")), (std::vector<std::string>{"Basic", "Equalizing"}));
}

// One broken file and the full message it must cause. The path in `error` is relative to the
// fixture's folder, as LoadError returns it.
struct Malformed {
    const char* name;
    const char* file;
    const char* content;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Malformed. Without it a failure would print the struct's raw bytes.
void PrintTo(const Malformed& malformed, std::ostream* out) { *out << malformed.name; }

// The fixture supplies a valid folder and the parameter spoils one file of it, so the row's fault
// is the only one the load can meet.
class MalformedWorld : public WorldFolder, public testing::WithParamInterface<Malformed> {};

TEST_P(MalformedWorld, StopsTheLoadNamingTheFileAndTheLineOrField) {
    Write(GetParam().file, GetParam().content);
    EXPECT_EQ(LoadError(), GetParam().error);
}

const Malformed MalformedFiles[] = {
    {"TextWithoutEquals", "texts/fr_FR.txt", "# French\nA = a\nB b\n", "texts/fr_FR.txt: line 3: expected KEY = text"},
    {"TextKeyTwice", "texts/fr_FR.txt", "A = a\nA = b\n", "texts/fr_FR.txt: line 2: the key A is given twice"},
    {"TextKeyWithSpace", "texts/fr_FR.txt", "A B = a\n",
     "texts/fr_FR.txt: line 1: the key \"A B\" holds other than letters, digits, _ . - ( )"},
    {"JsonSyntax", "world.json", "{\n  \"account\": {\n    \"id\": 7,\n  }\n}\n",
     "world.json: line 4: syntax error while parsing object key - unexpected '}'; expected string literal"},
    {"FieldOfTheWrongKind", "world.json",
     R"({"account": {"id": 7, "name": "G", "chips": "many"}, "variants": [], "bets": [], "packs": []})",
     "world.json: /account/chips: must be a whole number"},
    {"FieldMissing", "world.json", R"({"account": {"id": 7, "name": "G", "chips": 1}, "variants": [], "bets": []})",
     "world.json: /packs: missing"},
    {"PackOfTheWrongKind", "world.json",
     R"({"account": {"id": 7, "name": "G", "chips": 1}, "variants": [], "bets": [], "packs": [{"id": 1, "credit": 5, "price": "free", "productId": "p"}]})",
     "world.json: /packs/0/price: must be a number"},
    {"BetWithoutVariant", "world.json",
     R"({"account": {"id": 7, "name": "G", "chips": 1}, "variants": [], "bets": [{"id": 21, "cost": 100}], "packs": []})",
     "world.json: /bets/0/variantId: missing"},
    {"VariantTitlesNotTexts", "world.json",
     R"({"account": {"id": 7, "name": "G", "chips": 1}, "variants": [{"id": 0, "title": "B", "titles": {"fr_FR": 3}}], "bets": [], "packs": []})",
     "world.json: /variants/0/titles/fr_FR: must be a text"},
    {"ReplyKeyWithoutMethod", "rest/a.json", R"({"news": {}})",
     "rest/a.json: news: a key must read \"METHOD path\", the path without its leading /v1/"},
    {"ReplyPathWithSlash", "rest/a.json", R"({"GET /v1/news": {}})",
     "rest/a.json: GET /v1/news: a key must read \"METHOD path\", the path without its leading /v1/"},
    {"ReplyUnknownField", "rest/a.json", R"({"GET news": {"body": 1}})", "rest/a.json: GET news/body: unknown field"},
    {"ReplyCodeNotANumber", "rest/a.json", R"({"GET news": {"code": "404"}})",
     "rest/a.json: GET news/code: must be a whole number"},
};
// Names each case after its row instead of its number. GoogleTest needs these names unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, MalformedWorld, testing::ValuesIn(MalformedFiles),
                         [](const testing::TestParamInfo<Malformed>& file) { return std::string(file.param.name); });

// The second file is blamed, because a.json is read first and its answer is already recorded. That
// the two answers differ plays no part in the message.
TEST_F(WorldFolder, AReplyAnsweredInTwoFilesIsRefused) {
    Write("rest/a.json", R"({"GET news": {}})");
    Write("rest/b.json", R"({"GET news": {"code": 404}})");
    EXPECT_EQ(LoadError(), "rest/b.json: GET news: answered twice");
}

TEST_F(WorldFolder, AFolderWithoutTextsIsRefused) {
    fs::remove_all(_folder / "texts");
    EXPECT_EQ(LoadError(), "texts: no texts/<locale>.txt file");
}

// A deadline in the data is a time from the request, wherever it stands; other values are left alone.
TEST(ResolveTimes, ReplacesEveryTimeFromNowAndNothingElse) {
    // Only an object whose sole field is timeIn is a time. The top-level timeIn is a plain number
    // beside other fields, and "other" has a second field, so both must survive unchanged.
    const auto data = nlohmann::json::parse(R"({"resetTime": {"timeIn": 60}, "rows": [{"end": {"timeIn": 0.5}}, 7],
                                               "timeIn": 3, "other": {"timeIn": 1, "more": 2}})");
    // The request time is in milliseconds and timeIn in seconds: 60 gives 1,000,000 + 60,000, and
    // 0.5 gives 1,000,000 + 500.
    const auto resolved = World::ResolveTimes(data, 1'000'000);
    EXPECT_EQ(resolved["resetTime"], 1'060'000);
    EXPECT_EQ(resolved["rows"][0]["end"], 1'000'500);
    EXPECT_EQ(resolved["rows"][1], 7);
    EXPECT_EQ(resolved["timeIn"], 3);
    EXPECT_EQ(resolved["other"], data["other"]);
}

// The placeholders a text carries, which the client fills in: "{0}", "[NAME]", "XXX".
std::multiset<std::string> Placeholders(const std::string& text) {
    // Static, so the pattern is compiled once for all texts. The braces form also takes a suffix
    // after the number, such as {0:N0}; the brackets form takes letters and underscores only.
    static const std::regex marker(R"(\{\d+[^}]*\}|\[[A-Za-z_]+\]|XXX)");
    // A multiset ignores order, since a translation may move its placeholders, but counts repeats:
    // a text with {0} twice doesn't match one with {0} once.
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// The world that ships: it loads, and every locale has the texts of every other, with the same
// placeholders, so that switching the language never shows a raw key or a lost value.
TEST(ShippedWorld, LoadsAndItsLocalesAgreeOnKeysAndPlaceholders) {
    const WorldData data = WorldData::Load(DORNVALE_WORLD_DATA);
    const auto* english = data.TextsOf("en_US");
    ASSERT_NE(english, nullptr);
    ASSERT_NE(data.TextsOf("fr_FR"), nullptr);
    const std::map<std::string, std::string> reference(english->entries.begin(), english->entries.end());
    // en_US is the reference for all locales. Comparing each with it in both directions is enough
    // to make them agree with one another.
    for (const auto& texts : data.texts) {
        const std::map<std::string, std::string> entries(texts.entries.begin(), texts.entries.end());
        for (const auto& [key, text] : reference) {
            const auto found = entries.find(key);
            if (found == entries.end()) {
                // Reports and goes on, so that one run lists every missing key.
                ADD_FAILURE() << texts.locale << " has no text for " << key;
                continue;
            }
            EXPECT_EQ(Placeholders(found->second), Placeholders(text)) << texts.locale << " " << key;
        }
        // The other direction: a key found only in a translation would be missed by the loop
        // above.
        for (const auto& [key, text] : entries)
            EXPECT_TRUE(reference.count(key)) << texts.locale << " has " << key << ", which en_US lacks";
    }
}

// Calls the client makes on its own timers, long after the screen that needs them opened: a world
// that misses one raises the service error mid-game.
TEST(ShippedWorld, AnswersTheCallsTheClientMakesOnItsTimers) {
    const WorldData data = WorldData::Load(DORNVALE_WORLD_DATA);
    // A further timer call is covered by adding its method and path to this list.
    for (const auto& [method, path] : {std::pair{"GET", "session"}}) {
        const bool answered = std::any_of(data.replies.begin(), data.replies.end(),
                                          [&](const World::FixedReply& reply) { return reply.method == method && reply.path == path; });
        EXPECT_TRUE(answered) << method << " " << path;
    }
}

} // namespace
