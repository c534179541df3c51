#include "app/Scenes.h"

#include "ui/core/LoadScene.h"
#include "ui/look/LookArt.h"
#include "ui/popup/BasePopup.h"
#include "ui/popup/PopupManager.h"
#include "ui/progress/LoadingBar.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "tests/support/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::View::LoadScene;
using Com::Ombrix::View::PopupManager;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::SceneId;
using Engine::GameObject;

int Grey(Engine::Color c) { return static_cast<int>(std::lround((c.r + c.g + c.b) / 3 * 255)); }

// The real scenes, drawn: what a player would see at the points a test looks at.
class ScreensDrawnTest : public testing::Test {
protected:
    ScreensDrawnTest() {
        std::filesystem::create_directories(folder);
        Engine::Application::SetDataPath(folder.string());
        Dornvale::App::RegisterScenes();
        Engine::SceneManager::LoadScene(Dornvale::App::BootScene);
        loop.RunFrames(1);
    }
    ~ScreensDrawnTest() override { std::filesystem::remove_all(folder); }

    void RunToHome() {
        // Its slot popup waits for the workers painting its symbols.
        ASSERT_TRUE(loop.RunUntil([] { return Engine::SceneManager::GetActiveScene().Name() != "Boot"; }, 60 * 60));
        loop.RunFrames(3);
    }
    // A screen of one colour over the lobby and under the popups, so that what covers it shows.
    static GameObject* Backdrop(Engine::Color color = Engine::Color::White()) {
        GameObject* object = GameObject::Create<Engine::Gui::RectTransform>("Backdrop");
        object->AddComponent<Engine::Gui::Canvas>()->SetSortingOrder(9);
        GameObject* image = GameObject::Create<Engine::Gui::RectTransform>("White", object->GetTransform());
        auto* rect = static_cast<Engine::Gui::RectTransform*>(image->GetTransform());
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        image->AddComponent<Engine::Gui::Image>()->SetColor(color);
        return object;
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("dornvale-drawn-" + std::to_string(::getpid()));
    Engine::SteppedLoop loop;
    Testing::UiDriver ui{loop};
};

TEST_F(ScreensDrawnTest, TheBootSceneDrawsAFrameOfTheScreenWithNoCoverOverIt) {
    const auto frame = ui.CaptureScreen();
    ui.Screenshot("boot");
    EXPECT_EQ(frame->Width(), Engine::Screen::Width());
    EXPECT_EQ(frame->Height(), Engine::Screen::Height());
    // Away from the boot loader's bar the screen is dark: the switcher's cover stays closed.
    for (const auto& point : {Engine::Vector2{1, 1}, Engine::Vector2{960, 540}, Engine::Vector2{1900, 1060}})
        EXPECT_EQ(Grey(ui.PixelAt(point)), 0);
}

TEST_F(ScreensDrawnTest, TheBootLoadersBarDrawsItsFillAsFarAsTheFractionLoaded) {
    GameObject* object = Testing::UiDriver::Find("BootCanvas/LoadingBar");
    ASSERT_NE(object, nullptr);
    auto* bar = object->GetComponent<Com::Ombrix::View::Progress::LoadingBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(loop.RunUntil([object] { return object->ActiveInHierarchy(); }, 60 * 10)) << "shown while loading";
    const auto box = Testing::UiDriver::ScreenRectOf(*object);
    const int row = static_cast<int>(box.y + box.height / 2);
    // The drawn fill's width, in pixels of the fill's gold from the bar's left end.
    const auto filled = [&] {
        ui.CaptureScreen();
        int width = 0;
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.XMax()); ++x) {
            const Engine::Color c = ui.PixelAt(x, row);
            width += c.r > 0.8f && c.g > 0.6f && c.b < 0.4f ? 1 : 0;
        }
        return width;
    };
    EXPECT_NEAR(filled(), bar->Percent() * box.width, 2) << "as the loader left it";
    // Set and drawn within one frame, so that the loader's own reports come between cases only.
    for (const float percent : {0.0f, 0.25f, 0.6f, 1.0f}) {
        bar->SetPercent(percent);
        EXPECT_NEAR(filled(), percent * box.width, 2) << percent;
    }
    EXPECT_EQ(Testing::UiDriver::TextOf(*object->GetTransform()->Find("Percent")->GetGameObject()), "100%");
    ui.Screenshot("boot-loading-bar");
}

TEST_F(ScreensDrawnTest, APopupOnTheHomeSceneDimsWhatIsBehindIt) {
    RunToHome();
    Backdrop();
    loop.RunFrames(1);
    const Engine::Vector2 corner{20, 20};
    ui.CaptureScreen();
    PopupManager* popups = PopupManager::Instance();
    if (!popups->HasAnyActivePopup()) {  // the start-up sign-in may already have failed
        EXPECT_EQ(Grey(ui.PixelAt(corner)), 255);
    }

    popups->ShowPopup(PopupName::NewVersion);
    // The start-up sign-in against the unreachable default hosts may put its own popup over this one
    // at any frame: look at whichever is on top once the stack has stayed the same for 90 frames.
    std::vector<PopupName> stack;
    int still = 0;
    ASSERT_TRUE(loop.RunUntil(
        [&] {
            still = popups->ActivePopups() == stack ? still + 1 : 0;
            stack = popups->ActivePopups();
            return still >= 90;
        },
        60 * 60));
    ui.Screenshot("home-with-popup");
    ASSERT_FALSE(stack.empty());
    const auto* popup = popups->RetrieveModule(stack.back());
    ASSERT_NE(popup, nullptr);
    // The popup's white panel; the manager may have put an overlay of its own before it.
    const Engine::Transform* panelTransform = popup->GetTransform()->Find("Content");
    ASSERT_NE(panelTransform, nullptr);
    const GameObject* content = panelTransform->GetGameObject();
    const auto panel = Testing::UiDriver::ScreenRectOf(*content);
    EXPECT_EQ(Grey(ui.PixelAt(panel.x + 10, panel.y + 10)), 255) << "the popup stands over the overlay";
    const int dimmed = Grey(ui.PixelAt(corner));
    EXPECT_LT(dimmed, 128) << "the overlay darkens the screen behind the popup";
    EXPECT_GT(dimmed, 0) << "without hiding it";
}

// Every popup of the home scene closes by a button that shows what it does: the look's cross, or a
// caption where closing is the popup's answer; never a blank face.
TEST_F(ScreensDrawnTest, EveryPopupsCloseButtonShowsItsCrossOrACaption) {
    RunToHome();
    PopupManager* popups = PopupManager::Instance();
    const auto cross = Com::Ombrix::View::Look::CloseCross();
    for (int n = static_cast<int>(PopupName::NoInternet); n <= static_cast<int>(PopupName::ReportPlayer); ++n) {
        const auto name = static_cast<PopupName>(n);
        const auto* popup = popups->RetrieveModule(name);
        if (!popup || !popup->CloseButton) continue;
        SCOPED_TRACE(Com::Ombrix::View::ToString(name));
        const GameObject& button = *popup->CloseButton->GetGameObject();
        const auto* face = button.GetComponent<Engine::Gui::Image>();
        const auto* caption = button.GetComponentInChildren<Engine::Gui::RichTextLabel>(true);
        const bool crossed = face && face->GetSprite() == cross;
        const bool captioned = caption && !caption->Text().empty();
        EXPECT_TRUE(crossed || captioned) << "a close button with neither the cross nor a caption";
    }
    for (const PopupName closed : {PopupName::Shop, PopupName::Messenger, PopupName::Message, PopupName::Profile}) {
        SCOPED_TRACE(Com::Ombrix::View::ToString(closed));
        const auto* popup = popups->RetrieveModule(closed);
        ASSERT_TRUE(popup && popup->CloseButton);
        EXPECT_EQ(popup->CloseButton->GetGameObject()->GetComponent<Engine::Gui::Image>()->GetSprite(), cross);
    }
}

TEST_F(ScreensDrawnTest, TheSwitchersCoverHidesTheWholeScreenWhileAnotherSceneLoads) {
    RunToHome();
    constexpr Engine::Color Green{0, 1, 0, 1};
    Backdrop(Green);
    LoadScene::Instance()->Load(true, SceneId::Game);
    loop.RunFrames(2);
    ASSERT_TRUE(LoadScene::Instance()->GetGameObject()->ActiveSelf());
    ui.Screenshot("switching");
    for (const auto& point : {Engine::Vector2{5, 5}, Engine::Vector2{960, 540}, Engine::Vector2{1915, 1075}})
        EXPECT_EQ(ui.PixelAt(point), Engine::Color::White()) << "the cover is drawn over the scene";
    ASSERT_TRUE(loop.RunUntil([] { return !LoadScene::Instance()->GetGameObject()->ActiveSelf(); }, 60 * 20));
    Backdrop(Green);  // the new scene replaced the old one's objects
    loop.RunFrames(1);
    ui.CaptureScreen();
    EXPECT_NE(ui.PixelAt(5, 5), Engine::Color::White()) << "the cover is gone";
    EXPECT_GT(ui.PixelAt(5, 5).g, ui.PixelAt(5, 5).r) << "the scene's own screen shows again";
}

} // namespace
