/*
 * Checks that leaving a running game goes through a confirmation popup before anything is sent.
 * SitDownWithPopups adds a popup manager and the confirmation popup to the seated table, then
 * starts a round. The test sends a game start with a rank penalty, taps the exit button, reads the
 * popup's texts and declines, once for each penalty. It finally accepts and waits for the single
 * leave command at the server.
 */
#include "tests/table/dornvale/DornvaleTable.h"

#include "screens/lobby/popup/LobbyPopupPrefabs.h"
#include "ui/popup/Overlay.h"
#include "ui/popup/PopupManager.h"

#include "platform/gui/Canvas.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "realtime/table/TableManager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using namespace Testing::Dornvale;
using Testing::UiDriver;
using Com::Ombrix::View::PopupManager;
using Com::Ombrix::View::PopupName;
using Variant = Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;

const std::vector<std::string> Thirteen{"2H", "KD", "3C", "7S", "9H", "JD", "QS", "AC", "4D", "5S", "6H", "8C", "1D"};

// A running game at the table with the game's confirmation popup over it.
class DornvaleLeaveTest : public Testing::DornvaleTable {
protected:
    void SitDownWithPopups() {
        SitDown(Variant::BASIC);
        // The texts are loaded before the popup is built and shown. XXX is the place where the
        // number of lost places goes.
        Com::Ombrix::Core::GlobalManager::languageManager()->Parse({{"GAME_LEAVE_TITLE", "Leave the table"},
                                                                    {"GAME_LEAVE_WARNING", "You lose XXX places"},
                                                                    {"GAME_LEAVE_INFO", "Leave now?"},
                                                                    {"QUIT", "Quit"},
                                                                    {"CONTINUE", "Continue"},
                                                                    {"YES", "Yes"},
                                                                    {"NO", "No"}});
        Engine::GameObject* canvas = Engine::GameObject::Create<Engine::Gui::RectTransform>("PopupCanvas");
        static_cast<Engine::Gui::RectTransform*>(canvas->GetTransform())->SetSizeDelta({800, 600});
        // The popup canvas is drawn over canvases with a lower sorting order.
        canvas->AddComponent<Engine::Gui::Canvas>()->SetSortingOrder(10);
        auto* manager = canvas->AddComponent<PopupManager>();
        manager->EventSystem = Engine::Gui::EventSystem::Current();
        manager->_rootTrans = controller->GetTransform();
        manager->_preservePopupTrans = canvas->GetTransform();
        // The overlay's image is fully transparent, so it does not change the look of the table
        // behind the popup.
        manager->BaseOverLay = Engine::Prefab("Overlay", [](Engine::Transform* parent) {
            Engine::GameObject* overlay = Engine::GameObject::Create<Engine::Gui::RectTransform>("Overlay", parent);
            auto* image = overlay->AddComponent<Engine::Gui::Image>();
            image->SetColor({0, 0, 0, 0});
            overlay->AddComponent<Com::Ombrix::View::Overlay>()->ImageBackground = image;
            return overlay;
        });
        Com::Ombrix::View::Popup::Prefabs::BuildConfirmationPopup(canvas->GetTransform());
        Advance(0.1);
        Send({{7, RoundStart(1), 0}, {100, ::Testing::Dornvale::Deal(Thirteen, 2), 4000}});
        // The status is set directly on the table, after the round messages are sent, so that the
        // exit button finds a game in progress.
        table->SetStatus(Com::Ombrix::Smartfox::Table::TableStatus::Playing);
        Advance(5);
    }
    // Returns whether the tap landed. The second that follows gives the popup time to appear, or
    // the leave request time to start.
    bool TapExit() {
        const bool tapped = ui.Tap(*UiDriver::Find(*controller->GetGameObject(), "TopRight/ExitButton"));
        Advance(1);
        return tapped;
    }
    bool Asking() const { return PopupManager::Instance()->IsActive(PopupName::Confirmation); }
    // A label that is missing, hidden or without text gives an empty string, so the caller's
    // comparison fails with a readable message. The popup itself must already exist in the scene.
    static std::string TextAt(const char* path) {
        Engine::GameObject* label = UiDriver::Find(*UiDriver::Find("ConfirmationPopup"), path);
        return label && UiDriver::IsShown(*label) ? UiDriver::TextOf(*label).value_or("") : "";
    }
    // Each comparison adds 1 when the command is the leave request and 0 otherwise.
    std::size_t Leaves() const {
        std::size_t count = 0;
        for (const auto& e : gameServer.Extensions()) count += e.cmd == "t.7";
        return count;
    }
};

TEST_F(DornvaleLeaveTest, LeavingARunningGameAsksFirstAndNamesTheRankPenaltyTheGameStartCarried) {
    SitDownWithPopups();
    // The sign of the penalty does not show: -3 reads as 3 places and 2 as 2 places. Zero drops
    // the warning and also switches the buttons from Quit and Continue to Yes and No.
    const struct {
        int penalty;
        const char* message;
        const char* yes;
        const char* no;
    } cases[] = {
        {-3, "You lose 3 places", "Quit", "Continue"},
        {2, "You lose 2 places", "Quit", "Continue"},
        {0, "Leave now?", "Yes", "No"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.penalty);
        // Every pass sends a new game start to the same table, so a penalty kept from the pass
        // before would show in the message.
        Send({{6, GameStart(c.penalty), 0}, {103, Turn(2, {1}), 15000}});
        ASSERT_TRUE(TapExit());
        ASSERT_TRUE(Asking());
        EXPECT_EQ(TextAt("Content/Title"), "Leave the table");
        EXPECT_EQ(TextAt("Content/Message"), c.message);
        EXPECT_EQ(TextAt("Content/YesButton/Label"), c.yes);
        EXPECT_EQ(TextAt("Content/NoButton/Label"), c.no);
        ASSERT_TRUE(ui.Tap("NoButton"));
        Advance(1);
        EXPECT_FALSE(Asking());
    }
    // Pending sends are flushed first, otherwise a leave request still on its way would be missed
    // by the count of zero.
    SettleSends();
    EXPECT_EQ(Leaves(), 0u) << "staying sends nothing";

    ASSERT_TRUE(TapExit());
    // Buttons are tapped by object name, which stays the same while the caption changes between
    // Quit and Yes.
    ASSERT_TRUE(ui.Tap("YesButton"));
    Advance(1);
    EXPECT_FALSE(Asking());
    ASSERT_TRUE(Pump([&] { return Leaves() == 1; }, std::chrono::seconds(5)));
}

} // namespace
