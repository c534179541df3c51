/*
 * Puts a player's quests and daily-login rewards into one tabbed popup. QuestPopup holds a
 * QuestPage and a DailyLoginTabContent, and the page holds a scrolling QuestList, a
 * SpecialQuestItem and a QuestBoostStatus. The list keeps the quests in a vector and acts as the
 * delegate of its scroll, which asks it for the type, size, object and content of a row; the rows
 * are QuestItems. Both item classes show progress through a QuestStatus and carry the id of their
 * quest. The list and both item classes each hold their own weak pointer to the QuestManager.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/popup/BasePopup.h"
#include "ui/scroll/EnhancedScroll.h"
#include "ui/widgets/TabGroup.h"

#include "webservice/quest/QuestRecords.h"

#include "platform/base/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Gui {
// These types appear below only as Ref targets or in weak pointers and references, so declarations
// are enough here. A source file that calls into one of them must include its full header.
class Image;
class LayoutElement;
class RectTransform;
class RichTextLabel;
}
namespace Com::Ombrix::View {
class ProgressBar;
}
namespace Com::Ombrix::View::Component {
class ListItemEffectMarker;
class RemainTimeCountDown;
}
namespace Com::Ombrix::WebService::Quest {
class QuestManager;
}
namespace Com::Ombrix::WebService::DailyLogin {
class DailyLoginInfo;
class DailyLoginManager;
}

namespace Com::Ombrix::View::Popup::Quest {

class DailyLoginTabContent;
namespace Scroll = View::Component::Control::Scroll;
using ClickArgs = EnhancedButton::PointerEventDataEventArgs;

// A quest's progress, its games over the required ones, and which of the three marks applies.
class QuestStatus : public BaseView {
public:
    // Both pairs of neighbouring arguments share a type, so a swapped pair still compiles. Three
    // games played out of five required is UpdateData(3, 5, ...), while (5, 3, ...) would describe
    // a quest already past its goal.
    void UpdateData(int game, int requiredGame, bool hasRewarded, bool hasEffect);
    void Reset();

    Engine::Ref<ProgressBar> _progressBar;
    Engine::Ref<Engine::Gui::RichTextLabel> _completeRate;
    Engine::Ref<Engine::GameObject> _rewardedStatus;
    Engine::Ref<Engine::GameObject> _inprogressStatus;
    Engine::Ref<Engine::GameObject> _completeStatus;
};

// Plain int constants rather than an enum: QuestLoadingPanel::SetState accepts whatever int it is
// given, and the compiler will not catch a number outside these three.
struct LoadingState {
    static constexpr int Loading = 0;
    static constexpr int Available = 1;
    static constexpr int Unavailable = 2;
};

// Covers a list while it loads, or says there is nothing to show.
class QuestLoadingPanel : public BaseView {
public:
    static constexpr float SpinnerDelay = 0.5f;

    void SetState(int state);

    Engine::Ref<Engine::Gui::RichTextLabel> _label;
};

class QuestItem : public BaseView, public Scroll::IEnhancedScrollItem {
public:
    void UpdateData(int index, const WebService::Quest::Quest& data, bool hasEffect);
    void SetPreferredSize(Engine::Vector2 size);
    int ItemId() const { return _itemId; }

    int Index() const override { return _index; }
    // Changes only the row's position in the list. The quest id in _itemId is separate, so a row
    // given a new index still carries its old id until that is set as well.
    void SetIndex(int index) override { _index = index; }
    // Satisfies the scroll item interface with the transform BaseView already has. The BaseView::
    // prefix is required, because an unqualified call would resolve to this override and recurse
    // without end.
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    void OnDeactive() override;
    void Dispose() override;
    Scroll::ItemType GetType() const override { return typeid(QuestItem); }

    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<Engine::Gui::RichTextLabel> _description;
    Engine::Ref<Engine::Gui::RichTextLabel> _reward;
    Engine::Ref<QuestStatus> _status;
    Engine::Ref<EnhancedButton> _claimRewardButton;
    Engine::Ref<Engine::Gui::LayoutElement> _layoutElement;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnClickClaim(const void* sender, const ClickArgs& args);
    void OnClaimReward(const void* sender, const WebService::Quest::ClaimRewardArgs& args);

    // Weak, so a row does not keep the manager alive. Lock it before each use and handle a null
    // result, since the manager may be gone while the row still exists.
    std::weak_ptr<WebService::Quest::QuestManager> _quest;
    int _itemId = 0;
    int _index = 0;
};

class SpecialQuestItem : public BaseView {
public:
    void Show();
    void Hide();
    // Takes an optional, so the caller can pass on "no special quest" as it is. UpdateData below
    // takes a plain reference and needs a quest that exists.
    void UpdateQuest(const std::optional<WebService::Quest::Quest>& specialQuest);
    void UpdateData(const WebService::Quest::Quest& data);

    Engine::Ref<Engine::Gui::RichTextLabel> _description;
    Engine::Ref<Engine::Gui::RichTextLabel> _reward;
    Engine::Ref<View::Component::RemainTimeCountDown> _remainTime;
    Engine::Ref<QuestStatus> _status;
    Engine::Ref<EnhancedButton> _claimRewardButton;
    Engine::Ref<QuestLoadingPanel> _loadingPanel;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnQuestChanged(const void* sender, const Base::EventArgs& args);
    void OnClaimReward(const void* sender, const WebService::Quest::ClaimRewardArgs& args);
    void OnRemainTime(const void* sender, const WebService::Quest::RemainTimeUpdateArgs& args);
    void OnClickClaim(const void* sender, const ClickArgs& args);

    std::weak_ptr<WebService::Quest::QuestManager> _quest;
    int _itemId = 0;
};

class QuestList : public BaseView, public Scroll::IEnhancedScrollDelegate {
public:
    void Show();
    void Hide();
    // Gives a reference to the list's own vector, not a copy. Code that holds on to it, or to an
    // element, across an update of the list must copy first, as a vector's elements can move or
    // vanish when it changes.
    const std::vector<WebService::Quest::Quest>& Items() const { return _items; }

    // Receives a type but no row number, so an object made here cannot yet know its quest. The row
    // number arrives with SetData, which gets the item by its interface and has to treat it as the
    // type GetType named for that row.
    Scroll::IEnhancedScrollItem* CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType type) override;
    Scroll::ItemType GetType(Scroll::EnhancedScroll& scroll, int indexData) override;
    void SetData(Scroll::EnhancedScroll& scroll, Scroll::IEnhancedScrollItem& item, int indexData) override;
    Engine::Vector2 GetSizeItem(Scroll::EnhancedScroll& scroll, int indexData) override;

    Engine::Ref<Scroll::EnhancedScroll> _scrollRect;
    Engine::Prefab _baseQuestItem;
    Engine::Ref<View::Component::RemainTimeCountDown> _remainTime;
    Engine::Ref<View::Component::ListItemEffectMarker> _effectMarker;
    Engine::Ref<QuestLoadingPanel> _loadingPanel;
    Engine::Ref<Engine::Gui::RectTransform> _boxView;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnQuestUpdated(const void* sender, const Base::EventArgs& args);
    void OnRemainTime(const void* sender, const WebService::Quest::RemainTimeUpdateArgs& args);
    // Takes the vector by value: a caller can move its quests in without a copy, and whatever is
    // done to them here leaves the caller's own data alone.
    void UpdateList(std::vector<WebService::Quest::Quest> quests);

    std::weak_ptr<WebService::Quest::QuestManager> _quest;
    std::vector<WebService::Quest::Quest> _items;
    Engine::Vector2 _itemSize;
};

class QuestBoostStatus;

class QuestPage : public View::Component::Tab::TabContent {
public:
    void Show() override;
    void Hide() override;

    Engine::Ref<QuestList> _listOfQuest;
    Engine::Ref<SpecialQuestItem> _specialQuestItem;
    Engine::Ref<QuestBoostStatus> _questBoostStatus;

protected:
    void OnInit() override;
};

// The quests and the daily-login rewards on two tabs; it opens on the tab with something to claim.
class QuestPopup : public BasePopup {
public:
    static constexpr int QUEST_TAB = 0;
    static constexpr int DAILY_LOGIN_TAB = 1;

    // DornvaleQuestPopup inherits this name unchanged, so the two classes cannot be told apart by
    // PopupName.
    PopupName Name() const override { return PopupName::Quest; }
    // Static, so a quest can be tested without a popup at hand.
    static bool IsNotify(const WebService::Quest::Quest& quest);

    Engine::Ref<View::Component::Tab::TabGroup> _tab;
    Engine::Ref<QuestPage> _questTab;
    Engine::Ref<DailyLoginTabContent> _dailyLoginTab;
    Engine::Ref<Engine::Gui::RichTextLabel> _title;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHideComplete() override;
    void OnDestroy() override;

private:
    void SetTabActive();
    void SetTabIndex();
    void OnDailyLoginLoaded(const void* sender, const WebService::DailyLogin::DailyLoginInfo& info);
    void OnTabChanged(const void* sender, const Base::EventArgs& args) {}

    std::weak_ptr<WebService::DailyLogin::DailyLoginManager> _dailyLogin;
};

// The one the lobby registers: it slides in.
class DornvaleQuestPopup : public QuestPopup {
public:
    POPUP_ANIM_TYPE AnimType() const override { return POPUP_ANIM_TYPE::SLIDE; }
};

} // namespace Com::Ombrix::View::Popup::Quest
