#pragma once

#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace Engine::Gui {
class RectTransform;
}

namespace Com::Ombrix::View {

// One page of a SwitchingPanel: it slides to its shown place, or out to its side.
class SwitchingPanelItem : public BaseView {
public:
    enum class Align { Left = 0, Right = 1 };

    static constexpr float MoveTime = 0.5f;

    virtual void Show(bool isForce);
    void Hide(bool isForce);
    void GoNext() { OnGoNextHandler.Raise(this); }
    void GoBack() { OnGoBackHandler.Raise(this); }

    Engine::Ref<Engine::Gui::RectTransform> ShowPosition;
    Engine::Ref<Engine::Gui::RectTransform> HidePosition;
    Align AlignSide = Align::Left;
    Base::Event<> OnGoNextHandler;
    Base::Event<> OnGoBackHandler;
    Base::Event<> OnShowHandler;

protected:
    void OnInit() override { AddEvent(); }

private:
    void SetAnchors(float x);
};

// Shows one page at a time and slides the others out to the side.
class SwitchingPanel : public BaseView {
public:
    void Show();
    void ShowItem(int indexItem);
    void ShowNextItem();
    void ShowBackItem();
    void HideAllItems(bool isForce);
    int CurrentIndex() const { return _currrentItemIndex; }

    std::vector<Engine::Ref<SwitchingPanelItem>> SwitchingItems;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void ShowOnly(int index);
    void OnGoNext(const void* sender, const Base::EventArgs& args) { ShowNextItem(); }
    void OnGoBack(const void* sender, const Base::EventArgs& args) { ShowBackItem(); }

    int _currrentItemIndex = 0;
    int _length = 0;
};

} // namespace Com::Ombrix::View
