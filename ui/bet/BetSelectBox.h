#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/scroll/EnhancedScroll.h"

#include "platform/base/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <optional>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::Gui {
class Image;
class LayoutElement;
class RichTextLabel;
}

namespace Com::Ombrix::View::Component {

// One bet as the small bet chooser shows it.
struct BetItemData {
    BetItemData(int id, int bet, int point, int betIndex) : Id(id), Bet(bet), Point(point), BetIndex(betIndex) {}

    int Id;
    int Bet;       // chips
    int Point;
    int BetIndex;  // which chip icon
};

// A card of the bet chooser: the chips, the points and the chip icon; ShowResult and HideResult
// recolour it.
class BetItem : public BaseView, public Control::Scroll::IEnhancedScrollItem {
public:
    static constexpr float ColorTime = 0.5f;
    static constexpr float HideBackgroundTime = 0.6f;

    void UpdateData(int bet, int point, int betIndex);
    virtual void SetPoint(int point);
    void SetBetIcon(int betIndex);
    void ShowResult();
    void HideResult();
    Engine::Vector2 GetSize() const;

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    void OnDeactive() override {}
    void Dispose() override;
    Control::Scroll::ItemType GetType() const override { return typeid(BetItem); }

    Engine::Ref<EnhancedButton> _selectButton;
    Engine::Ref<Engine::Gui::Image> Background;
    std::vector<Engine::Ref<Engine::GameObject>> Icons;
    Engine::Ref<Engine::Gui::RichTextLabel> ChipLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> PointLabel;
    Engine::Ref<Engine::Gui::Image> PointBackground;
    Engine::Color _backgroundSelected = Engine::Color::White();
    Engine::Color _pointSelected = Engine::Color::White();
    Engine::Color _pointBackgroundSelected = Engine::Color::White();
    Engine::Color _backgroundNormal = Engine::Color::White();
    Engine::Color _colorPointNormal = Engine::Color::White();
    Engine::Color _pointBackgroundNormal = Engine::Color::White();
    Engine::Ref<Engine::Gui::LayoutElement> _layoutElement;
    std::function<void(int)> SelectHandler;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDestroy() override;
    void OnChangeLanguage() override;

private:
    void OnSelect(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void KillTweens();

    int _index = 0;
    // What the points label was set to, for re-texting it.
    std::optional<int> _point;
};

// A small bet chooser on a recycling scroll view, with back and next buttons; the selected bet's
// id is raised through SelectBetHandler.
class BetSelectBox : public BaseView, public Control::Scroll::IEnhancedScrollDelegate {
public:
    void UpdateData(std::vector<BetItemData> data);
    // The first record of that amount, else the middle one.
    void SetCenterByChip(int chip);
    void Dispose();

    int Count() const { return static_cast<int>(_betItemData.size()); }
    int ItemIndex() const { return _itemIndex; }

    Base::Event<int> SelectBetHandler;

    Engine::Ref<EnhancedButton> _backButton;
    Engine::Ref<EnhancedButton> _nextButton;
    Engine::Prefab _baseBetItem;  // its root carries a BetItem
    Engine::Ref<Control::Scroll::EnhancedScroll> _scrollRect;

    Control::Scroll::IEnhancedScrollItem* CreateObject(Control::Scroll::EnhancedScroll& scroll,
                                                       Control::Scroll::ItemType type) override;
    Control::Scroll::ItemType GetType(Control::Scroll::EnhancedScroll& scroll, int indexData) override;
    void SetData(Control::Scroll::EnhancedScroll& scroll, Control::Scroll::IEnhancedScrollItem& item,
                 int indexData) override;
    Engine::Vector2 GetSizeItem(Control::Scroll::EnhancedScroll& scroll, int indexData) override;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnCenterItem(const void* sender, const Control::Scroll::CenterItemEventArgs& args);
    void OnBack(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnNext(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    // `centre`: ask the scroll view to bring it to the centre; a centre it reported needs no asking.
    void Select(int index, bool centre = true);
    Engine::Vector2 TemplateSize();

    int _itemIndex = 0;
    bool _isSetDefault = false;
    std::vector<BetItemData> _betItemData;
    std::optional<Engine::Vector2> _templateSize;
};

// A bet card, and the chooser with its scroll view and buttons; a screen feeds it UpdateData.
Engine::GameObject* BuildBetItem(Engine::Transform* parent);
Engine::GameObject* BuildBetSelectBox(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Component
