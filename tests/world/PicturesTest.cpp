/*
 * Checks the pictures that the fake world draws in place of image files: how a request path is
 * read, what is drawn for a name and when the answer is 404. Most tests go through Answer as a
 * client would, while a few call Png or Parse directly to reach the cache or the parsed fields.
 * Replies are decoded back into textures, so size and visible content are judged from pixels, and
 * raw bytes are compared where two pictures must differ.
 */
#include "world/Pictures.h"

#include "world/ShopWorld.h"
#include "world/WorldData.h"

#include "platform/engine/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using World::FakeRestServer;
using World::Pictures;

// Every picture name the shipped world hands the client: each string of its answers that names a
// picture file, and the chip packs' pictures.
std::set<std::string> ShippedNames() {
    const auto data = World::WorldData::Load(DORNVALE_WORLD_DATA);
    std::set<std::string> names;
    std::vector<nlohmann::json> open;
    for (const auto& reply : data.replies)
        if (reply.data) open.push_back(*reply.data);
    // Walks the nested JSON with an explicit stack instead of recursion. The value is moved out
    // before the pop, because pushing its children may reallocate the vector. Iterating an object
    // yields its values, so a key that looks like a file name is not collected.
    while (!open.empty()) {
        const nlohmann::json value = std::move(open.back());
        open.pop_back();
        if (value.is_string() && value.get<std::string>().ends_with(".png")) names.insert(value.get<std::string>());
        if (value.is_structured())
            for (const auto& item : value) open.push_back(item);
    }
    for (const auto& pack : data.packs) names.insert(World::ShopWorld::PackPicture(pack));
    return names;
}

FakeRestServer::Request Get(const std::string& path) {
    FakeRestServer::Request request;
    request.method = "GET";
    request.path = path;
    return request;
}

std::optional<Engine::Texture> Decoded(const std::string& png) {
    // The 1 by 1 size is only a start: loading replaces it with the size of the decoded image,
    // which the tests rely on when they check width and height.
    Engine::Texture texture(1, 1);
    if (!texture.LoadImage({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()})) return std::nullopt;
    return texture;
}

// Counts pixels that are more than half opaque, so a transparent background and faint edges do not
// pass for a drawing.
int DrawnPixels(const Engine::Texture& texture) {
    int drawn = 0;
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x) drawn += texture.GetPixel(x, y).a > 0.5f;
    return drawn;
}

TEST(PicturesTest, EveryShippedNameGetsAPictureOfItsOwnAtTheSizeAsked) {
    Pictures pictures;
    const auto names = ShippedNames();
    ASSERT_GT(names.size(), 20u) << "the world's data names its pictures";
    // Bytes of the picture for an unknown name, at the same size as the others so that the
    // comparison below shows a difference in drawing and not in dimensions.
    const std::string neutral = pictures.Answer(Get("/w_40,h_64/no-such-thing.png")).body;
    std::map<std::string, std::string> byPicture;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto reply = pictures.Answer(Get("/w_40,h_64/" + name));
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(reply.contentType, "image/png");
        const auto texture = Decoded(reply.body);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), 40);
        EXPECT_EQ(texture->Height(), 64);
        EXPECT_GT(DrawnPixels(*texture), 40 * 64 / 100) << "something is drawn";
        EXPECT_NE(reply.body, neutral) << "drawn as its thing, not as an unknown name";
        // Keyed by the picture's bytes, so an insertion that fails means two names share one
        // picture, and the entry found names the earlier one.
        const auto [other, fresh] = byPicture.try_emplace(reply.body, name);
        EXPECT_TRUE(fresh) << "looks the same as " << other->second;
    }
}

TEST(PicturesTest, AnUnknownNameGetsANeutralPicture) {
    Pictures pictures;
    for (const std::string path : {"/w_30,h_30/no-such-thing.png", "/w_30,h_30/folder/odd name", "/w_30,h_30/-"}) {
        SCOPED_TRACE(path);
        const auto reply = pictures.Answer(Get(path));
        ASSERT_EQ(reply.status, 200);
        const auto texture = Decoded(reply.body);
        ASSERT_TRUE(texture);
        EXPECT_GT(DrawnPixels(*texture), 0);
    }
}

TEST(PicturesTest, ABiggerChipPackShowsMoreChips) {
    Pictures pictures;
    int previous = 0;
    for (const int credit : {1000, 5000, 20000}) {
        const auto texture = Decoded(*pictures.Png({80, 80, {}, "chips-" + std::to_string(credit) + ".png"}));
        ASSERT_TRUE(texture);
        // Starting from 0, the first pack must draw something, and each later one must cover
        // strictly more pixels than the one before.
        EXPECT_GT(DrawnPixels(*texture), previous) << credit;
        previous = DrawnPixels(*texture);
    }
}

TEST(PicturesTest, ATallPictureKeepsItsDrawingRound) {
    Pictures pictures;
    // An avatar's disc fills the width and stays a disc, centred, in a picture twice as high.
    const auto texture = Decoded(*pictures.Png({100, 200, {}, "me.png"}));
    ASSERT_TRUE(texture);
    // At 100 by 200 the disc has a diameter of 100 and its centre at (50, 100), so it spans rows
    // 50 to 150. Rows 20 and 180 must be empty; a disc stretched to the full height would cover
    // them.
    EXPECT_GT(texture->GetPixel(50, 100).a, 0.9f);
    EXPECT_GT(texture->GetPixel(2, 100).a, 0.5f);
    EXPECT_EQ(texture->GetPixel(50, 20).a, 0.0f);
    EXPECT_EQ(texture->GetPixel(50, 180).a, 0.0f);
}

TEST(PicturesTest, APictureIsDrawnOncePerNameAndSize) {
    Pictures pictures;
    const Pictures::Request rose{64, 64, {}, "surprise/rose.png"};
    const auto first = pictures.Png(rose);
    EXPECT_EQ(pictures.Png(rose), first) << "kept, not drawn again";
    EXPECT_NE(pictures.Png({64, 65, {}, "surprise/rose.png"}), first);
    // Compares the bytes, unlike the two checks above: the overlay must change the drawing itself
    // and not merely be stored as a separate entry.
    EXPECT_NE(*pictures.Png({64, 64, {"hair-101-brown"}, "surprise/rose.png"}), *first);
}

TEST(PicturesTest, AnOutfitLaysItsItemsOverAFigure) {
    Pictures pictures;
    const auto outfit = pictures.Answer(Get("/w_50,h_80/l_top-201-white/l_hair-101-brown/top-201-white.png"));
    const auto alone = pictures.Answer(Get("/w_50,h_80/top-201-white.png"));
    ASSERT_EQ(outfit.status, 200);
    EXPECT_NE(outfit.body, alone.body);
}

struct PathCase {
    const char* path;
    std::optional<Pictures::Request> expected;
};

TEST(PicturesTest, APathReadsAsSizeOverlaysAndName) {
    // The first segment gives width then height, leading l_ segments are overlays and the rest is
    // the name, slashes included. A final segment is the name even if it begins with l_, as in
    // l_x.png. Numbers out of range are clamped, 0 to 1 and 100000 to MaxSide, and one too long
    // for an integer also ends at MaxSide, whereas a sign or a missing number rejects the path.
    // Empty and dot segments are rejected too.
    const PathCase cases[] = {
        {"/w_64,h_32/a.png", Pictures::Request{64, 32, {}, "a.png"}},
        {"/w_64,h_32/surprise/rose.png", Pictures::Request{64, 32, {}, "surprise/rose.png"}},
        {"/w_50,h_80/l_top-1/l_hair-2/top-1.png", Pictures::Request{50, 80, {"top-1", "hair-2"}, "top-1.png"}},
        {"/w_64,h_32/l_x.png", Pictures::Request{64, 32, {}, "l_x.png"}},
        // Sizes are brought within the cap, so a request cannot make the world draw a huge picture.
        {"/w_100000,h_600/a", Pictures::Request{Pictures::MaxSide, Pictures::MaxSide, {}, "a"}},
        {"/w_99999999999999999999999,h_7/a", Pictures::Request{Pictures::MaxSide, 7, {}, "a"}},
        {"/w_0,h_0/a", Pictures::Request{1, 1, {}, "a"}},
        // Not a picture's path.
        {"/w_abc,h_/x", std::nullopt},
        {"/w_10,h_-5/x", std::nullopt},
        {"/w_10,h_10", std::nullopt},
        {"/w_10,h_10/", std::nullopt},
        {"/w_10/x", std::nullopt},
        {"/h_10,w_10/x", std::nullopt},
        {"/w_10,h_10/../x", std::nullopt},
        {"/w_10,h_10/a/./x", std::nullopt},
        {"/w_10,h_10//x", std::nullopt},
        {"/w_10,h_10/l_/x", std::nullopt},
        {"/v1/app/account", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        const auto parsed = Pictures::Parse(path);
        ASSERT_EQ(parsed.has_value(), expected.has_value());
        // The assertion above has shown that both sides agree, so there is nothing to compare when
        // the path was rejected.
        if (!parsed) continue;
        EXPECT_EQ(parsed->width, expected->width);
        EXPECT_EQ(parsed->height, expected->height);
        EXPECT_EQ(parsed->overlays, expected->overlays);
        EXPECT_EQ(parsed->name, expected->name);
    }
}

TEST(PicturesTest, WhatIsNoPictureIsAnsweredNotFound) {
    Pictures pictures;
    EXPECT_EQ(pictures.Answer(Get("/w_abc,h_/x")).status, 404);
    EXPECT_EQ(pictures.Answer(Get("/w_10,h_10/../../etc/passwd")).status, 404);
    auto post = Get("/w_10,h_10/me.png");
    // The path is a valid one, so only the method can be the cause of the 404.
    post.method = "POST";
    EXPECT_EQ(pictures.Answer(post).status, 404);
    const auto huge = Decoded(pictures.Answer(Get("/w_100000,h_100000/me.png")).body);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->Width(), Pictures::MaxSide);
    EXPECT_EQ(huge->Height(), Pictures::MaxSide);
}

} // namespace
