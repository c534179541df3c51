/*
 * Boots the registered scenes of the client on a stepped loop and checks what is in place after
 * each scene change. The fixture gives the client a data folder of its own, records its log
 * messages and runs until the boot scene has handed over to the home scene. From there the tests
 * switch to the table and back through the scene loader. They follow the one popup manager that
 * outlives the switches, the table's popup that comes and goes with its scene, and the input
 * dispatcher that each scene hands over.
 */
#include "app/Scenes.h"

#include "table/cards/CardsSprite.h"
#include "ui/core/LoadScene.h"
#include "ui/effects/CreditEffectManager.h"
#include "ui/popup/PopupManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/EventSystem.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::View::LoadScene;
using Com::Ombrix::View::PopupManager;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::SceneId;
using testing::Contains;
using testing::ElementsAre;

class ScenesTest : public testing::Test {
protected:
    ScenesTest() {
        // The folder has to exist and be set as the data path before any scene loads, so that the
        // client starts from an empty one.
        std::filesystem::create_directories(folder);
        Engine::Application::SetDataPath(folder.string());
        // Subscribed before the boot scene is loaded; otherwise its "Scene loaded" message would
        // be missed.
        logToken = Engine::Application::LogMessageReceived.Add(
            [this](const void*, const Engine::LogMessageArgs& e) { logged.push_back(e.message); });
        Dornvale::App::RegisterScenes();
        Engine::SceneManager::LoadScene(Dornvale::App::BootScene);
        // The boot loader shows a full bar for half a second before the home scene comes; the home
        // scene is built meanwhile, and its slot popup waits for the workers painting its symbols.
        (void)loop.RunUntil([] { return Engine::SceneManager::GetActiveScene().Name() != "Boot"; }, 60 * 60);
        // The result of the wait is dropped, so a boot that never leaves its scene shows up in the
        // tests' own scene name checks. The three extra frames let the home scene's objects run
        // before a test looks at them.
        loop.RunFrames(3);
    }
    ~ScenesTest() override {
        // The listener writes into a member of this fixture, and members are destroyed in reverse
        // order, so the message list is gone before the loop is. Removing the listener first keeps
        // a message logged during the loop's teardown from reaching a destroyed list.
        Engine::Application::LogMessageReceived.Remove(logToken);
        std::filesystem::remove_all(folder);
    }

    // The process id keeps test processes running side by side out of each other's data. Tests
    // within one process share the path, which works because each removes the folder at its end.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("dornvale-scenes-" + std::to_string(::getpid()));

    Engine::SteppedLoop loop;
    std::vector<std::string> logged;
    Base::EventToken logToken;
};

TEST_F(ScenesTest, TheClientBootsIntoTheHomeSceneWithThePopupCanvas) {
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "HD_Home");
    EXPECT_THAT(logged, Contains("Scene loaded: Boot"));
    EXPECT_THAT(logged, Contains("Scene loaded: HD_Home"));
    // Stops the test here when there is no manager, since every line below dereferences it.
    ASSERT_NE(PopupManager::Instance(), nullptr);
    EXPECT_EQ(PopupManager::Instance()->GetGameObject()->Name(), "PopupCanvas");
    EXPECT_NE(PopupManager::Instance()->RetrieveModule(PopupName::NoConnection), nullptr);
    EXPECT_NE(PopupManager::Instance()->RetrieveModule(PopupName::NewVersion), nullptr);
    // Every popup a lobby button, a row or the controller opens by name is there to open.
    for (const PopupName name :
         {PopupName::Message, PopupName::Confirmation, PopupName::Loading, PopupName::Login, PopupName::Waiting,
          PopupName::ForgetPassword, PopupName::ChangePassword, PopupName::SwitchAccount, PopupName::Consent,
          PopupName::Shop, PopupName::NoMoney, PopupName::StartTotem, PopupName::PiggyBank, PopupName::Promotion,
          PopupName::Slot, PopupName::Quest, PopupName::League, PopupName::LeagueReward, PopupName::Messenger,
          PopupName::Inbox, PopupName::News, PopupName::Tutorial, PopupName::Report, PopupName::Home,
          PopupName::ArenaRetire, PopupName::ArenaMatchReady, PopupName::Challenge, PopupName::SelectAvatar,
          PopupName::UpdateProfile, PopupName::Rating, PopupName::Feedback, PopupName::Minigames, PopupName::Arena,
          PopupName::AvatarShop})
        EXPECT_NE(PopupManager::Instance()->RetrieveModule(name), nullptr) << ToString(name);
    EXPECT_NE(Com::Ombrix::View::Component::CreditEffectManager::Instance(), nullptr) << "chip gains are shown";
}

TEST_F(ScenesTest, TheClientSwitchesToTheTableAndBackKeepingOnePopupCanvas) {
    // Kept across both switches: the same pointer is used for lookups in each scene and compared
    // at the end with the current instance.
    PopupManager* popups = PopupManager::Instance();
    LoadScene::Instance()->Load(true, SceneId::Game);
    // The loader's object is active while it switches, so its going inactive marks the end. Only
    // then is the new scene looked at, and a switch that does not finish within the limit ends the
    // test.
    ASSERT_TRUE(loop.RunUntil([] { return !LoadScene::Instance()->GetGameObject()->ActiveSelf(); }, 60 * 20));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "HD_InGame");
    // This popup is registered by the table's scene and not by the home scene, which makes it the
    // probe for popups added and removed with a scene.
    EXPECT_NE(popups->RetrieveModule(PopupName::ReportPlayer), nullptr) << "the table's cheat report";
    // The client ships no card pictures, yet the table's card library names every face and the back.
    const auto* cards = Com::Ombrix::View::InGame::CardBase::CardsSprite::Instance();
    ASSERT_NE(cards, nullptr);
    // Samples five names from the library; a missing one is reported by its card name.
    for (const char* card : {"3H", "1D", "QS", "2C", "AH"}) EXPECT_NE(cards->GetSpriteCard(card), nullptr) << card;
    EXPECT_NE(cards->GetSpriteCardHide(), nullptr);
    LoadScene::Instance()->Load(true, SceneId::Home);
    ASSERT_TRUE(loop.RunUntil([] { return !LoadScene::Instance()->GetGameObject()->ActiveSelf(); }, 60 * 20));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "HD_Home");
    // The manager outlives the table, so it has to drop the popup from its register when the scene
    // goes; a leftover entry would point to a destroyed object.
    EXPECT_EQ(popups->RetrieveModule(PopupName::ReportPlayer), nullptr) << "gone with the table";
    EXPECT_EQ(PopupManager::Instance(), popups);
    EXPECT_NE(popups->EventSystem, nullptr) << "the new scene's input dispatcher was handed over";
}

TEST_F(ScenesTest, AtTheTableTheLoadingPopupBlocksInputAndATablePopupLeftOpenGoesWithTheTable) {
    PopupManager* popups = PopupManager::Instance();
    LoadScene::Instance()->Load(true, SceneId::Game);
    ASSERT_TRUE(loop.RunUntil([] { return !LoadScene::Instance()->GetGameObject()->ActiveSelf(); }, 60 * 20));
    ASSERT_EQ(Engine::SceneManager::GetActiveScene().Name(), "HD_InGame");
    // Without servers the client has its connection errors open, and its sign-in tried again may
    // be showing the loading: closed, then the loading goes on top.
    popups->HideAll();
    // Taken after the switch, because the dispatcher belongs to the scene and the manager must now
    // hold the table's one.
    Engine::Gui::EventSystem* input = Engine::Gui::EventSystem::Current();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(popups->EventSystem.Get(), input) << "the table's input dispatcher was handed over";
    // Showing the loading disables the whole dispatcher, so no button can be pressed while it is
    // up. Hiding all loading must enable the same dispatcher again, or the table would stay deaf
    // to input.
    popups->ShowLoading(PopupName::None);
    EXPECT_FALSE(input->Enabled());
    popups->HideAllLoading();
    EXPECT_TRUE(input->Enabled());

    // The cheat report open as the table is left leaves the open list with the table.
    popups->ShowIngamePopup(PopupName::ReportPlayer);
    // Confirms that the popup really is open before leaving; without this the last check would
    // pass even if it had never been shown.
    ASSERT_TRUE(popups->IsActive(PopupName::ReportPlayer));
    LoadScene::Instance()->Load(true, SceneId::Home);
    ASSERT_TRUE(loop.RunUntil([] { return !LoadScene::Instance()->GetGameObject()->ActiveSelf(); }, 60 * 20));
    // Two records are checked, the register of known popups and the list of open ones. Leaving the
    // scene has to clear both, although nobody closed the popup.
    EXPECT_EQ(popups->RetrieveModule(PopupName::ReportPlayer), nullptr);
    EXPECT_FALSE(popups->IsActive(PopupName::ReportPlayer));
}

} // namespace
