/*
 * Declares the bet carousel of the lobby: cards, page dots and the panel that holds both. The
 * panel keeps bet data and cards in separate maps, and its current page is held in a fixed set of
 * slots with a page index beside it. Taps travel outwards through std::function callbacks, from a
 * dot with its index and from a card with its bet data, so neither type needs to know the panel.
 * Bet and variant messages come in through the private handlers, which OnAddEvent and
 * OnRemoveEvent are there to connect and disconnect.
 */
#pragma once

#include "table/dornvale/BetData.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::Gui {
class Image;
class RichTextLabel;
}
namespace Com::Ombrix::Smartfox::Setting {
struct BetUpdateMessage;
struct BetRemoveMessage;
struct VariantRemoveMessage;
}
namespace Com::Ombrix::Dornvale {
// A weak_ptr may name an incomplete type, so this declaration is enough here. Code that locks the
// pointer and calls the manager needs its full header.
class DornvaleGameSettingManager;
}

namespace Com::Ombrix::View::Intro {

// A page dot: its sprite shows whether its page is the one shown; a tap asks for its page.
class PageIndicatorItem : public Engine::Behaviour {
public:
    void Init(int index, std::function<void(int, bool)> clickAction);
    void SetSelect(bool isSelected);
    void Reset();
    bool IsSelected() const { return _isSelected; }
    int Index() const { return _index; }

    Engine::Ref<Engine::Gui::Image> _icon;
    Engine::Gui::SpritePtr _normal;
    Engine::Gui::SpritePtr _selected;
    Engine::Ref<EnhancedButton> _btn;

private:
    void OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void SetSprite(const Engine::Gui::SpritePtr& sprite);

    // Invoking an empty std::function throws std::bad_function_call, so this needs a test wherever
    // a tap could come before Init. Whatever the callback captures by pointer must live as long as
    // the dot can be tapped.
    std::function<void(int, bool)> _clickAct;
    // Stays at -1, which matches no page, until the dot is given an index.
    int _index = -1;
    bool _isSelected = false;
};

// The pooled page dots, shown only for two pages or more.
class PageIndicator : public BaseView {
public:
    void Initialize(int numItem, std::function<void(int, bool)> clickAct);
    void SetIndicatorNum(int num, bool isSelect);
    void ResetAllItems();
    // The dots in use.
    int ActiveCount() const;
    // Gives the whole pool, which may be longer than the row of dots on screen; use ActiveCount
    // for the dots in use.
    const std::vector<Engine::Ref<PageIndicatorItem>>& Items() const { return _items; }

    Engine::Prefab _baseItem;  // its root carries a PageIndicatorItem

private:
    std::vector<Engine::Ref<PageIndicatorItem>> _items;
    std::function<void(int, bool)> _clickAct;
};

// One bet card of the lobby's carousel.
class DornvaleBetItem : public BaseView {
public:
    void UpdateData(std::shared_ptr<DornvaleBetData> data);
    void SetBetLockState();
    void UpdateChip(int chip);
    bool IsVisible() const;
    void Show();
    void Hide();
    virtual void Dispose();

    // Shared ownership: a card keeps its bet data alive even after the panel's lists have dropped
    // it, so a card on screen never points at freed data.
    std::shared_ptr<DornvaleBetData> Data;
    std::function<void(const BetDataPtr&)> ClickPlayHandler;

    Engine::Ref<Engine::Gui::Image> _icon;
    Engine::Ref<Engine::Gui::Image> _variantImg;
    Engine::Ref<Engine::Gui::Image> _backgroundImg;
    Engine::Ref<Engine::Gui::RichTextLabel> _pointText;
    Engine::Ref<Engine::Gui::RichTextLabel> _chipText;
    Engine::Ref<EnhancedButton> _playNowButton;
    Engine::Ref<Engine::Gui::RichTextLabel> PlayNowLabel;
    Engine::Ref<Engine::GameObject> _lockObj;
    Engine::Ref<Engine::GameObject> _timeLockObj;
    Engine::Ref<Engine::Gui::Image> _timeLockImage;
    Engine::Gui::SpritePtr _timeLockOpenSprite;
    Engine::Gui::SpritePtr _timeLockCloseSprite;
    Engine::Ref<Engine::Gui::RichTextLabel> _timeLockInfoTxt;

protected:
    void OnInit() override;
    void OnChangeLanguage() override;

private:
    void OnClickPlayNowClickHandler(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void SetRoundText();
};

// The carousel of the chosen variant's bets, three cards a page, following the server's bet pushes.
class DornvaleBetPanel : public BaseView {
public:
    // Sizes the slot positions, the current cards and the old cards alike, so one slot index fits
    // all three arrays. A higher value also needs as many positions placed in the panel.
    static constexpr int MAX_NUM_ITEM = 3;

    void InitBet();
    void RefreshUI();
    void UpdateUI();
    // The comma operator runs InitBet to its end before RefreshUI starts, so the refresh works on
    // what InitBet has just prepared. UpdateAll and UpdateVariant do exactly the same, so a change
    // meant for all three entry points has to be made in each.
    void InitData() { InitBet(), RefreshUI(); }
    void UpdateAll() { InitBet(), RefreshUI(); }
    void UpdateVariant() { InitBet(), RefreshUI(); }
    void ShowBetGroup(int groupIndex, bool force);
    void ShowNextBet();
    void ShowPrevBet();
    void ShowCurrentBetGroup(bool force);
    void Show(float showDelay);
    void Hide(bool isImmediately);
    int GetVariant() const;
    void OnClickPlayHandler(const BetDataPtr& data);

    int CurrentPage() const { return _currentGroupBetIndex; }
    int NumOfPages() const { return _numOfPages; }
    const std::vector<Engine::Ref<DornvaleBetItem>>& VisibleItems() const { return _visibleItems; }
    // The array has three places however few bets the page has, so test a Ref before using it.
    // With seven bets at three a page, the third page has one card for three slots.
    const std::array<Engine::Ref<DornvaleBetItem>, MAX_NUM_ITEM>& CurrentBets() const { return _currentBets; }

    Engine::Ref<Engine::GameObject> _root;
    Engine::Ref<Engine::Transform> _showPos;
    Engine::Ref<Engine::Transform> _hidePos;
    Engine::Ref<Engine::Transform> _hideBetItemPos;
    Engine::Prefab _baseBetItem;  // its root carries a DornvaleBetItem
    Engine::Ref<PageIndicator> _pageIndicator;
    std::array<Engine::Ref<Engine::Transform>, MAX_NUM_ITEM> _showPostions;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnBetUpdate(const void* sender, const Smartfox::Setting::BetUpdateMessage& e);
    void OnRemoveVariant(const void* sender, const Smartfox::Setting::VariantRemoveMessage& e);
    void OnRemoveBet(const void* sender, const Smartfox::Setting::BetRemoveMessage& e);
    void OnBetAdded(const void* sender, const Base::EventArgs& e);
    // The returned pointer is a bare one and keeps nothing alive; a card that must be kept belongs
    // in one of the Ref containers.
    DornvaleBetItem* InitBetItem(const std::shared_ptr<DornvaleBetData>& data, const std::string& variantName);
    void InitIndicator();
    // Both arguments are taken by value, so an Enumerator that outlives the call does not depend
    // on the caller's variables.
    Base::Enumerator IEShowBetGroup(int groupIndex, bool force);

    // Indexing a std::map with an unknown key inserts an empty vector. Use find for a lookup that
    // must not add an entry, here and in the card map.
    std::map<int, std::vector<std::shared_ptr<DornvaleBetData>>> _listBetData;
    std::map<int, std::vector<Engine::Ref<DornvaleBetItem>>> _listBetUI;
    std::vector<Engine::Ref<DornvaleBetItem>> _allBetsItem;
    std::vector<Engine::Ref<DornvaleBetItem>> _visibleItems;
    std::array<Engine::Ref<DornvaleBetItem>, MAX_NUM_ITEM> _currentBets;
    std::array<Engine::Ref<DornvaleBetItem>, MAX_NUM_ITEM> _oldBets;
    // At -1 no page has been chosen yet, and CurrentPage returns that value as it is, so callers
    // must not use it as an index unchecked.
    int _currentGroupBetIndex = -1;
    int _numOfPages = 0;
    bool _firstInit = false;
    std::function<void(const BetDataPtr&)> ClickPlayHandler;
    // What the events were added to, so they come off the same modules.
    std::weak_ptr<Dornvale::DornvaleGameSettingManager> _settings;
    // Held weakly, so the panel does not prolong the manager's life; lock() gives null once the
    // manager is gone.
    std::weak_ptr<Dornvale::WebService::Game::DornvaleGameManager> _games;
};

// A page dot, the indicator, a bet card and the carousel with its three slots, as a screen places them.
Engine::GameObject* BuildPageIndicatorItem(Engine::Transform* parent);
Engine::GameObject* BuildDornvaleBetItem(Engine::Transform* parent);
Engine::GameObject* BuildDornvaleBetPanel(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Intro
