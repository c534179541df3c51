#pragma once

#include "ui/popup/BasePopup.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace Engine::Gui {
class CanvasGroup;
class RichTextLabel;
class Text;
}

namespace Com::Ombrix::View::Popup::Tutorial {

// One page of the rules: its paragraphs, translated each time it is shown, fading in.
class TutorialPage : public BaseView {
public:
    static constexpr float FadeTime = 0.5f;

    void Show();
    // `instant` false switches the page off at once; true fades it out first.
    void Hide(bool instant);
    // Paragraph i goes to the rich label i when there is one, else to the plain label i.
    void UpdateContent();
    void AddCanvas();

    std::vector<std::string> ContentKeys;
    std::vector<Engine::Ref<Engine::Gui::Text>> ListContent;
    std::vector<Engine::Ref<Engine::Gui::RichTextLabel>> ListContents;
    Engine::Ref<Engine::Gui::CanvasGroup> canvasGroup;
};

// One tab's series of pages, stepped one at a time; it starts again at the first page whenever the
// tab is shown.
class TutorialGroupPage : public View::Component::Tab::TabContent {
public:
    int CurrentIndex() const { return currentIndex; }
    // Clamped to the pages; the page shown before goes at once.
    void SetCurrentIndex(int index);
    int Total() const { return static_cast<int>(ListTutorialPage.size()); }
    void Next() { SetCurrentIndex(currentIndex + 1); }
    void Prev() { SetCurrentIndex(currentIndex - 1); }

    void Show() override;
    void Reset() override;

    std::vector<Engine::Ref<TutorialPage>> ListTutorialPage;
    int currentIndex = 0;
};

// The rules of the game, one tab per variant the catalogue knows (the tab of variant v at position
// v), each a series of pages with previous, next and "page / pages".
class TutorialPopup : public BasePopup {
public:
    PopupName Name() const override { return PopupName::Tutorial; }

    void SetTabState();
    void UpdatePageInfo();

    std::vector<std::string> TabKeys;
    Engine::Ref<View::Component::Tab::TabGroup> Tabs;
    Engine::Ref<EnhancedButton> NextButton;
    Engine::Ref<EnhancedButton> PrevButton;
    Engine::Ref<Engine::Gui::RichTextLabel> PageInfo;
    Engine::Ref<TutorialGroupPage> CurrentPage;

protected:
    void OnInit() override;
    void OnChangeLanguage() override;
    void OnBeforeShow() override;
    void OnShow() override;
    void OnHideComplete() override;
    void OnDestroy() override;

private:
    using Args = EnhancedButton::PointerEventDataEventArgs;
    void OnClickNextButton(const void* sender, const Args& args);
    void OnClickPrevButton(const void* sender, const Args& args);
    void OnTabsChange(const void* sender, const Base::EventArgs& args);
    void Step(int step);
};

} // namespace Com::Ombrix::View::Popup::Tutorial
