/*
 * Declares a swatch and the box that scrolls a row of them. The box is the scroll's delegate and a
 * swatch is its item; a click travels from the swatch through its ColorSelectionHandler to the
 * box, which passes the colour on and closes. There are two ways to open it, for a grid cell or
 * for a position with no cell behind it, and the choice made at opening decides what a pick
 * colours. Deactive ends both and forgets the cell.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/scroll/EnhancedScroll.h"

#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Gui {
class Image;
class LayoutElement;
}

namespace Com::Ombrix::View::Popup::Avatar {

class AvatarShopItem;
namespace Scroll = ::Com::Ombrix::View::Component::Control::Scroll;

// One colour swatch of the colour box.
class AvatarColorItem : public BaseView, public Scroll::IEnhancedScrollItem {
public:
    using ColorSelectionHandler = std::function<void(AvatarColorItem&)>;

    // A colour text shorter than six characters is drawn white but still stored in ColorData as it
    // came.
    void UpdateData(const std::string& color, ColorSelectionHandler handler);
    Engine::Vector2 GetSize() const;

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    // Nothing is released here: the callback stays until UpdateData replaces it or Dispose drops
    // it.
    void OnDeactive() override {}
    void Dispose() override;
    Scroll::ItemType GetType() const override { return typeid(AvatarColorItem); }

    Engine::Ref<Engine::Gui::Image> ColorImage;
    Engine::Ref<EnhancedButton> SeclectButton;
    Engine::Ref<Engine::GameObject> SelectBox;
    Engine::Ref<Engine::Gui::LayoutElement> _layoutElement;
    std::string ColorData;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& e);

    int _index = 0;
    // True from the first OnEnable that finds the button until OnDestroy, so the click handler is
    // added once.
    bool _bound = false;
    ColorSelectionHandler _colorSelectionHandler;
};

// The colour picker: a row of swatches that opens beside what it colours, a grid item's colour
// button or the skin swatch, and hands the pick to the avatar module.
class AvatarColorBox : public BaseView, public Scroll::IEnhancedScrollDelegate {
public:
    // Opens at the cell's colour button, or at the cell itself when it has no such button. A pick
    // then goes to the category of the item the cell holds at that moment.
    void UpdateData(AvatarShopItem& avatarShopItem, const std::vector<std::string>& listColor);
    // Opens at the target's position. The target is only read during the call and is not kept.
    void UpdateData(const std::vector<std::string>& listColor, Engine::Transform& target);
    void Deactive();
    // Keeps the panel inside the popup's width.
    void UpdatePosition();

    // A reference to the box's own copy; the next opening overwrites its contents.
    const std::vector<std::string>& Colors() const { return _listColor; }
    bool IsOpen() const;

    Scroll::IEnhancedScrollItem* CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType type) override;
    Scroll::ItemType GetType(Scroll::EnhancedScroll& scroll, int indexData) override;
    void SetData(Scroll::EnhancedScroll& scroll, Scroll::IEnhancedScrollItem& item, int indexData) override;
    Engine::Vector2 GetSizeItem(Scroll::EnhancedScroll& scroll, int indexData) override;

    Engine::Ref<EnhancedButton> CloseButton;
    Engine::Ref<Engine::Transform> Root;
    Engine::Prefab BaseAvatarColorItem;
    Engine::Vector2 ColorItemSize{60, 60};
    Engine::Ref<Scroll::EnhancedScroll> ScrollRect;
    Engine::Ref<Engine::Transform> Container;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Open(const std::vector<std::string>& listColor, Engine::Vector3 worldPosition);
    void OnSelecColorHandler(AvatarColorItem& item);
    void OnClickClose(const void* sender, const EnhancedButton::PointerEventDataEventArgs& e) { Deactive(); }

    // A copy of the caller's list, so the scroll can ask for swatches long after the opening call
    // has returned.
    std::vector<std::string> _listColor;
    // Set while the box is open for a cell and cleared by Deactive. The pick tests it before use.
    Engine::Ref<AvatarShopItem> _avatarShopItem;
    // Opened for a grid item: a pick never changes the skin, even once that cell is gone.
    bool _forItem = false;
    // Set once the scroll has been given its delegate; later openings only change the item count.
    bool _init = false;
    bool _closeBound = false;
};

} // namespace Com::Ombrix::View::Popup::Avatar
