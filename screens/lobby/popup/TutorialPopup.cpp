/*
 * Shows the rules as tabs of pages that are stepped through. Before showing, tabs without a
 * variant in the catalogue are hidden; showing then selects a tab, whose change event makes its
 * content the current page series and refreshes the counter and buttons. Next and previous go
 * through one step method that moves the series, which hides the old page and fades in the new
 * one. CurrentPage ties these paths together, and it is null when a tab's content is no page
 * series. Closing resets the tabs, which the next opening relies on.
 */
#include "screens/lobby/popup/TutorialPopup.h"

#include "ui/core/TweenView.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"
#include "webservice/core/WSManager.h"
#include "webservice/game/DornvaleGameManager.h"

#include <algorithm>
#include <string>

namespace Com::Ombrix::View::Popup::Tutorial {

namespace {

using Dornvale::WebService::Game::DornvaleGameManager;

std::shared_ptr<DornvaleGameManager> Catalogue() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<DornvaleGameManager>() : nullptr;
}

// An index past the end and an empty slot both give null, so the label lists may be shorter than
// ContentKeys.
template <class Label> Label* LabelAt(const std::vector<Engine::Ref<Label>>& labels, std::size_t index) {
    return index < labels.size() ? labels[index].Get() : nullptr;
}

} // namespace

// ---- TutorialPage ----

void TutorialPage::AddCanvas() {
    if (!canvasGroup) canvasGroup = GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
}

void TutorialPage::UpdateContent() {
    for (std::size_t i = 0; i < ContentKeys.size(); ++i) {
        auto* rich = LabelAt(ListContents, i);
        auto* plain = LabelAt(ListContent, i);
        const std::string text = Language::Translate(ContentKeys[i]);
        if (rich) {
            rich->SetText(text);
            rich->GetGameObject()->SetActive(true);
            // The plain label of the same paragraph is hidden so the text does not appear twice.
            if (plain) plain->GetGameObject()->SetActive(false);
        } else if (plain) {
            plain->SetText(text);
            plain->GetGameObject()->SetActive(true);
        }
    }
}

void TutorialPage::Show() {
    UpdateContent();
    GetGameObject()->SetActive(true);
    // Makes sure the group exists, since the lines below use it untested.
    AddCanvas();
    // A fade still running from an earlier showing would fight this one.
    TweenView::KillAllTweens(canvasGroup.Get());
    canvasGroup->SetAlpha(0);
    TweenView::FadeIn(canvasGroup.Get(), FadeTime)->Start();
}

void TutorialPage::Hide(bool instant) {
    if (!instant) {
        // A fade left running would go on changing the alpha of a page already switched off.
        if (canvasGroup) TweenView::KillAllTweens(canvasGroup.Get());
        GetGameObject()->SetActive(false);
        return;
    }
    AddCanvas();
    const Engine::Ref<TutorialPage> self = this;
    TweenView::FadeOut(canvasGroup.Get(), FadeTime)
        ->SetOnComplete([self](TweenItem&) {
            if (self) self->GetGameObject()->SetActive(false);
        })
        .Start();
}

// ---- TutorialGroupPage ----

void TutorialGroupPage::SetCurrentIndex(int index) {
    // With no pages the upper bound below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (ListTutorialPage.empty()) return;
    if (auto* shown = LabelAt(ListTutorialPage, static_cast<std::size_t>(std::max(currentIndex, 0))))
        shown->Hide(false);
    // Of five pages, stepping on from index 4 asks for 5 and gets 4, and stepping back from 0 asks
    // for -1 and gets 0; the same page then fades in again.
    currentIndex = std::clamp(index, 0, Total() - 1);
    if (auto* page = ListTutorialPage[static_cast<std::size_t>(currentIndex)].Get()) page->Show();
}

void TutorialGroupPage::Show() {
    TabContent::Show();
    Reset();
}

void TutorialGroupPage::Reset() {
    TabContent::Reset();
    // Hides all pages, not just the current one, because currentIndex says nothing of another page
    // left active in the scene.
    for (auto page = ListTutorialPage.rbegin(); page != ListTutorialPage.rend(); ++page)
        if (*page) (*page)->Hide(false);
    SetCurrentIndex(0);
}

// ---- TutorialPopup ----

void TutorialPopup::OnInit() {
    BasePopup::OnInit();
    if (NextButton) NextButton->ClickHandler.Add(this, &TutorialPopup::OnClickNextButton);
    if (PrevButton) PrevButton->ClickHandler.Add(this, &TutorialPopup::OnClickPrevButton);
    if (Tabs) Tabs->ChangeHandler.Add(this, &TutorialPopup::OnTabsChange);
}

void TutorialPopup::OnDestroy() {
    BasePopup::OnDestroy();
    if (NextButton) NextButton->ClickHandler.Remove(this, &TutorialPopup::OnClickNextButton);
    if (PrevButton) PrevButton->ClickHandler.Remove(this, &TutorialPopup::OnClickPrevButton);
    if (Tabs) Tabs->ChangeHandler.Remove(this, &TutorialPopup::OnTabsChange);
}

void TutorialPopup::OnChangeLanguage() {
    BasePopup::OnChangeLanguage();
    if (!Tabs) return;
    for (std::size_t i = 0; i < Tabs->Tabs.size() && i < TabKeys.size(); ++i)
        if (auto* tab = Tabs->Tabs[i].Get()) tab->SetLabel(Language::Translate(TabKeys[i]));
}

void TutorialPopup::OnBeforeShow() {
    BasePopup::OnBeforeShow();
    if (Tabs) Tabs->Init();
    SetTabState();
}

void TutorialPopup::SetTabState() {
    if (!Tabs) return;
    const auto catalogue = Catalogue();
    for (const Engine::Ref<View::Component::Tab::TabElement>& tab : Tabs->Tabs) {
        if (!tab) continue;
        tab->SetVisibility(true);
        // The tab's index is taken as the variant number; with no catalogue every tab ends up
        // hidden.
        if (!catalogue || !catalogue->GetVariant(tab->Index())) tab->SetVisibility(false);
    }
}

void TutorialPopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackOpenTutorialScreen();
    // The group was reset when the popup last closed, so this selection always reports a change.
    if (const auto catalogue = Catalogue(); catalogue && Tabs) {
        // Variant 0 is preferred; if the catalogue lacks it, an available one is asked for
        // instead. The variant's Id then serves as the tab position.
        auto variant = catalogue->GetVariant(0);
        if (!variant) variant = catalogue->GetAvailableVariant(0, true);
        if (variant) Tabs->SetIndex(variant->Id);
    }
    UpdatePageInfo();
}

void TutorialPopup::OnTabsChange(const void*, const Base::EventArgs&) {
    const std::string label = Tabs ? Tabs->CurrentLabel() : std::string();
    if (!label.empty()) Helper::AnalyticsHelper::Instance().TrackTutorialSelectTab(label);
    CurrentPage = Tabs ? dynamic_cast<TutorialGroupPage*>(Tabs->CurrentContent()) : nullptr;
    UpdatePageInfo();
}

void TutorialPopup::Step(int step) {
    // A tab whose page is no series has nothing to step.
    if (!CurrentPage) return;
    CurrentPage->SetCurrentIndex(CurrentPage->CurrentIndex() + step);
    UpdatePageInfo();
}

void TutorialPopup::OnClickNextButton(const void*, const Args&) { Step(1); }

void TutorialPopup::OnClickPrevButton(const void*, const Args&) { Step(-1); }

void TutorialPopup::UpdatePageInfo() {
    if (!CurrentPage) return;
    const int index = CurrentPage->CurrentIndex();
    const int total = CurrentPage->Total();
    // At index 0 of 5 the text is "1 / 5" with only next enabled; at index 2 both buttons are; at
    // index 4 it is "5 / 5" with next off, and that is also when completion is tracked.
    const bool last = index + 1 == total;
    if (last) Helper::AnalyticsHelper::Instance().TrackCompleteTutorial();
    if (PageInfo) PageInfo->SetText(std::to_string(index + 1) + " / " + std::to_string(total));
    if (NextButton) NextButton->SetIsEnable(!last);
    if (PrevButton) PrevButton->SetIsEnable(last || index != 0);
}

void TutorialPopup::OnHideComplete() {
    BasePopup::OnHideComplete();
    if (Tabs) Tabs->Reset();
}

} // namespace Com::Ombrix::View::Popup::Tutorial
