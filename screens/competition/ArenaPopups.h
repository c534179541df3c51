#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/popup/BasePopup.h"

#include "realtime/arena/ArenaMessages.h"
#include "webservice/arena/ArenaRecords.h"

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::View {
class Clock;
}
namespace Com::Ombrix::WebService::Arena {
class ArenaManager;
}
namespace Com::Ombrix::Smartfox::Arena {
class ArenaManager;
}
namespace Com::Ombrix::Smartfox::Table {
class TableManager;
}

namespace Com::Ombrix::View::Popup::Arena {

using ClickArgs = EnhancedButton::PointerEventDataEventArgs;

// Asks a player with a running streak whether to stop and collect the prize reached. Its data is a
// table whose "_onRetireComplete" (a std::function<void()>) runs once the claim went through.
class ArenaRetirePopup : public BasePopup {
public:
    PopupName Name() const override { return PopupName::ArenaRetire; }

    Engine::Ref<Engine::Gui::RichTextLabel> _content;
    Engine::Ref<EnhancedButton> ContinueButton;
    Engine::Ref<EnhancedButton> RetireButton;

protected:
    void OnShow() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickContinue(const void* sender, const ClickArgs& args);
    void OnClickRetire(const void* sender, const ClickArgs& args);
    void OnRewardClaimed(const void* sender, const WebService::Arena::RewardClaimedArgs& args);
    void OnStartFindMatch(const void* sender, const Base::EventArgs& args);
    void Fail();

    std::function<void()> _onRetireComplete;
    std::weak_ptr<WebService::Arena::ArenaManager> _rest;
    std::weak_ptr<Smartfox::Arena::ArenaManager> _realtime;
};

// Offers a match the matchmaker found, to accept before the clock runs out, then shows the prize at
// stake until the table is joined. Its data is a table with "groupId" and "time" (milliseconds).
class ArenaReadyPopup : public BasePopup {
public:
    PopupName Name() const override { return PopupName::ArenaMatchReady; }

    Engine::Ref<Engine::Gui::RichTextLabel> _title;
    Engine::Ref<Engine::Gui::RichTextLabel> _chipLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> _chipValue;
    Engine::Ref<Engine::Gui::RichTextLabel> AcceptButtonLabel;
    Engine::Ref<View::Clock> clock;
    Engine::Ref<Engine::GameObject> ChipInfo;
    Engine::Ref<EnhancedButton> AcceptButton;
    int groupFindmatchId = 0;

    // Whole seconds to answer: none or less stops the clock.
    void SetCountDownTime(int value);

protected:
    void OnInit() override;
    void OnShow() override;
    void OnChangeLanguage() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnClickCloseButtonHandler(const void* sender, const ClickArgs& args) override;

private:
    void OnClickAcceptHandler(const void* sender, const ClickArgs& args);
    void OnReplyHandler(const void* sender, const Smartfox::Arena::MatchAcceptedArgs& args);
    void OnArenaReadyTimeOut(const void* sender, const Base::EventArgs& args);
    void OnCannotStartMatch(const void* sender, const Smartfox::Arena::CannotStartGameArgs& args);
    void OnJoinTable(const void* sender, const Base::EventArgs& args);
    void OnJoinSameIPTable(const void* sender, const Base::EventArgs& args);
    void Close();
    void ShowChipLabel();

    // The streak the server confirmed, kept so a language change keeps the ordinal in the label.
    std::optional<int> _acceptedStreak;
    std::weak_ptr<Smartfox::Arena::ArenaManager> _realtime;
    std::weak_ptr<Smartfox::Table::TableManager> _table;
};

// The prefab builders, registered by the competition popups.
Engine::GameObject* BuildArenaRetirePopup(Engine::Transform* parent);
Engine::GameObject* BuildArenaReadyPopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::Arena
