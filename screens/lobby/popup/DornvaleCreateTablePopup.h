#pragma once

#include "ui/core/BaseView.h"
#include "ui/popup/BasePopup.h"

#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Gui {
class Image;
class RichTextLabel;
}
namespace Com::Ombrix::Dornvale::WebService::Game {
class DornvaleGameBet;
}
namespace Com::Ombrix::View::Component::Tab {
class TabGroup;
}

namespace Com::Ombrix::Dornvale::View::Popup {

using Com::Ombrix::View::BasePopup;
using Com::Ombrix::View::BaseView;
using Com::Ombrix::View::EnhancedButton;
using Com::Ombrix::View::PopupName;

// One bet offered for a table with a friend, and whether that table is private.
struct DornvaleCreateTableItemData {
    DornvaleCreateTableItemData(std::shared_ptr<WebService::Game::DornvaleGameBet> betData, bool isPrivate)
        : BetData(std::move(betData)), IsPrivate(isPrivate) {}

    std::shared_ptr<WebService::Game::DornvaleGameBet> BetData;
    bool IsPrivate = false;
};

// One bet entry: a tap selects it; its mode button toggles the private flag, shown by a marker
// while the entry is selected.
class DornvaleCreateTableItem : public BaseView {
public:
    using SelectAction = std::function<void(DornvaleCreateTableItem*)>;

    void Initialize(std::shared_ptr<DornvaleCreateTableItemData> data, SelectAction selectAction);
    void UpdateUI();
    void Select();
    void Deselect();
    void UpdateModeUI();
    void UpdateBgUI();
    bool IsSelected() const { return _isSelected; }
    // "{rounds} {translation of ROUND}".
    static std::string GetNumStr(int round);

    std::shared_ptr<DornvaleCreateTableItemData> ItemData;
    SelectAction SelectAct;

    Engine::Ref<EnhancedButton> _button;
    Engine::Ref<EnhancedButton> _modeButton;
    Engine::Ref<Engine::GameObject> _lockObj;
    Engine::Ref<Engine::Gui::Image> _lockImage;
    // 0 public, 1 private.
    std::array<Engine::Gui::SpritePtr, 2> _lockSprites;
    Engine::Ref<Engine::Gui::Image> _selectImage;
    Engine::Ref<Engine::Gui::RichTextLabel> _betTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _roundTxt;
    Engine::Ref<Engine::Gui::Image> _betIcon;
    Engine::Ref<Engine::Gui::Image> _backgroundBet;
    Engine::Ref<Engine::Gui::Image> _variantBackground;

protected:
    void OnDestroy() override { BaseView::OnDestroy(); }
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;

private:
    void OnClickBtn(const void* sender, const EnhancedButton::PointerEventDataEventArgs& e);
    void OnClickModeBtn(const void* sender, const EnhancedButton::PointerEventDataEventArgs& e);
    void OnSelectBtn();

    bool _isSelected = false;
};

// Invites a friend to a new table: a tab per game variant, the bets offered for it, an optional
// private flag, and play, which sends the invitation. The server opens the table when the friend
// accepts. Every close discards the entries; the next opening rebuilds them from the catalogue.
class DornvaleCreateTablePopup : public BasePopup {
public:
    PopupName Name() const override { return PopupName::CreateTable; }

    void SelectItem(DornvaleCreateTableItem* item);
    DornvaleCreateTableItem* SelectedItem() const { return _selectedItem.Get(); }
    const std::vector<Engine::Ref<DornvaleCreateTableItem>>& Items(int variant) const;
    // Scrolls the content so that the entry stands where the content's origin stood.
    void SnapTo(DornvaleCreateTableItem* target);

    Engine::Prefab _baseCreateItem;
    Engine::Ref<EnhancedButton> _playButton;
    Engine::Ref<Com::Ombrix::View::Component::Tab::TabGroup> _tabGroup;
    // A container per variant id.
    std::vector<Engine::Ref<Engine::Transform>> _tabParent;
    Engine::Ref<Engine::Gui::RichTextLabel> _title;
    Engine::Ref<Engine::Transform> _contentPanel;
    Engine::Ref<Engine::Transform> _scrollRect;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnBeforeShow() override;
    void OnShowComplete() override;
    void OnHideComplete() override;

private:
    void InitBetData();
    void UpdateTabUI();
    void InitUI();
    void InitVariantUI(int variant, const std::vector<std::shared_ptr<DornvaleCreateTableItemData>>& list);
    void UpdatePlayBtnUI();
    void UpdateDefaultBet();
    void OnClickPlay(const void* sender, const EnhancedButton::PointerEventDataEventArgs& e);
    void OnTabIndexChanged(const void* sender, const Base::EventArgs& e);

    std::map<int, std::vector<std::shared_ptr<DornvaleCreateTableItemData>>> _listBetData;
    std::map<int, std::vector<Engine::Ref<DornvaleCreateTableItem>>> _listBetUIData;
    Engine::Ref<DornvaleCreateTableItem> _selectedItem;
    std::map<int, int> _selectedBetItem;
    int _defaultBet = 0;
    int _accountId = 0;
};

} // namespace Com::Ombrix::Dornvale::View::Popup
