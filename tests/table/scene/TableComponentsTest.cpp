/*
 * Checks that two components choose the right sprite for an Image from the state of the game and
 * the table. Each test walks a list of cases: it sets the flags with Seat, makes a new Image, adds
 * the component, hands it its sprites and runs one frame before looking at the result. Flags and
 * sprites both have to be in place before that frame. The game and table are shared by the cases
 * of a test, so Seat writes all three flags every time.
 */
#include "table/scene/TableComponents.h"

#include "tests/table/TableScene.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

namespace {

using Com::Ombrix::View::ChangeTableBySpecial;
using Com::Ombrix::View::ChangeTableLogo;

Engine::Gui::SpritePtr Picture(const std::string& name, Engine::Vector2 size = {10, 10}) {
    return std::make_shared<Engine::Gui::Sprite>(name, size);
}

// A null sprite reads as "none", so an image left without a picture fails the comparison with a
// readable name.
std::string NameOf(const Engine::Gui::SpritePtr& sprite) { return sprite ? sprite->Name() : "none"; }

// The table's picture and logo switchers, started at tables of each kind.
class TableComponentsTest : public Testing::TableScene {
protected:
    struct Kind {
        const char* name;
        bool offline;
        bool special;
        bool arena;
    };
    void Seat(const Kind& kind) {
        game->IsOffline = kind.offline;
        // The 1 is written back when special is false, so Premium from one case does not carry
        // over into the next.
        table->Type = kind.special ? Com::Ombrix::WebService::Game::GameBetType::Premium : 1;
        table->HasJoinedArena = kind.arena;
    }
    Engine::Gui::Image* Image() {
        return Box("Picture", CanvasRect(), {0, 0}, {50, 50})->AddComponent<Engine::Gui::Image>();
    }
};

TEST_F(TableComponentsTest, TheTablesPictureFollowsItsKindAndAnOfflineGameKeepsThePlainOne) {
    // The rows fix the precedence: offline beats special, and special beats arena.
    const struct {
        Kind kind;
        const char* picture;
    } cases[] = {
        {{"plain", false, false, false}, "normal"},
        {{"special", false, true, false}, "special"},
        {{"arena", false, false, true}, "arena"},
        {{"special arena", false, true, true}, "special"},
        {{"offline special arena", true, true, true}, "normal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name);
        Seat(c.kind);
        Engine::Gui::Image* image = Image();
        auto* look = image->GetGameObject()->AddComponent<ChangeTableBySpecial>();
        look->_image = image;
        look->_normal = Picture("normal");
        look->_special = Picture("special");
        look->_arena = Picture("arena");
        loop.RunFrames(1);
        EXPECT_EQ(NameOf(image->GetSprite()), c.picture);
    }
}

TEST_F(TableComponentsTest, TheLogoIsTheArenasInAnArenaAndTakesItsPicturesSize) {
    const struct {
        Kind kind;
        const char* logo;
        Engine::Vector2 size;
    } cases[] = {
        {{"plain", false, false, false}, "normal", {200, 100}},
        {{"special", false, true, false}, "normal", {200, 100}},
        {{"arena", false, false, true}, "arena", {300, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name);
        Seat(c.kind);
        Engine::Gui::Image* image = Image();
        auto* logo = image->GetGameObject()->AddComponent<ChangeTableLogo>();
        logo->_image = image;
        logo->_normalLogo = Picture("normal", {200, 100});
        logo->_arenaLogo = Picture("arena", {300, 120});
        loop.RunFrames(1);
        EXPECT_EQ(NameOf(image->GetSprite()), c.logo);
        // The image starts at 50 by 50, so 200 by 100 or 300 by 120 shows that the size was taken
        // from the chosen sprite.
        const auto size = static_cast<Engine::Gui::RectTransform*>(image->GetTransform())->SizeDelta();
        EXPECT_EQ(size.x, c.size.x);
        EXPECT_EQ(size.y, c.size.y);
    }
}

} // namespace
