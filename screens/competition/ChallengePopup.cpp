/*
 * Takes one challenge from load to acceptance to its link. Showing the popup asks the module for
 * the challenge, and the answer, arriving through an event, fills the title, reward and button and
 * starts the picture download. The picture frame appears only when that download reports back. A
 * tap accepts the challenge, and a successful answer opens the link stored at load time. The
 * handlers have to be attached before the load is requested, or its answer finds nobody listening.
 * The builder at the end wires the references these steps use.
 */
#include "screens/competition/ChallengePopup.h"

#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/picture/PicturePrefabs.h"
#include "ui/popup/PopupManager.h"
#include "ui/text/LocalizeTexts.h"

#include "webservice/challenge/ChallengeManager.h"
#include "webservice/core/WSManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"

#include <string>

namespace Com::Ombrix::View::Popup::Challenge {

namespace {

using Engine::GameObject;
using Engine::Transform;
using WebService::Challenge::ChallengeManager;
using WebService::Challenge::ChallengeStatus;

// Null when either the web service manager or the module itself is absent, so callers need a
// single test.
std::shared_ptr<ChallengeManager> ChallengeModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<ChallengeManager>() : nullptr;
}

void SetShown(const Engine::Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const Engine::Ref<Engine::Gui::RichTextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// The common end for a product without the module and for a load that brought no challenge.
// Without a popup manager there is nothing to hide or to show the message with, so it does
// nothing.
void NotAvailable() {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    popups->HidePopup(PopupName::Challenge, true, true);
    popups->ShowLocalizedErrorMessage("CHALLENGE_NOT_AVAILABLE");
}

} // namespace

// ---- Reward ------------------------------------------------------------------------------------------

void Reward::UpdateData(int reward, int status) {
    // The mark and the chips occupy the same place, so exactly one of them is shown. With reward
    // 500 and status None the chips read "500" and the button offers to accept; with status
    // Rewarded the mark replaces the chips and the button offers to play. A reward of zero or less
    // reads "N/A".
    SetShown(_complete, status == ChallengeStatus::Rewarded);
    SetShown(_reward, status != ChallengeStatus::Rewarded);
    SetText(_rewardAmount, reward <= 0 ? std::string("N/A") : std::to_string(reward));
    SetText(_playLabel, Language::Translate(status == ChallengeStatus::None ? "CHALLENGE_ACCEPT" : "CHALLENGE_PLAY"));
}

// ---- Popup -------------------------------------------------------------------------------------------

void ChallengePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (_acceptButton) _acceptButton->ClickHandler.Add(this, &ChallengePopup::OnClickAcceptButton);
    if (_downloadableImage) _downloadableImage->LoadImageHandler.Add(this, &ChallengePopup::OnBackgroundDownloaded);
    if (const auto module = ChallengeModule()) {
        module->ChallengeAcceptedHandler.Add(this, &ChallengePopup::OnChallengeAccepted);
        module->ChallengeLoadedHandler.Add(this, &ChallengePopup::OnChallengeLoaded);
        // Remembered so that OnRemoveEvent detaches from the very module subscribed to here. It is
        // held weakly, so the popup does not keep the module alive.
        _module = module;
    }
}

void ChallengePopup::OnRemoveEvent() {
    if (_acceptButton) _acceptButton->ClickHandler.Remove(this, &ChallengePopup::OnClickAcceptButton);
    if (_downloadableImage) _downloadableImage->LoadImageHandler.Remove(this, &ChallengePopup::OnBackgroundDownloaded);
    // A module that has already been destroyed took its handler lists with it, so a failed lock
    // leaves nothing to detach.
    if (const auto module = _module.lock()) {
        module->ChallengeAcceptedHandler.Remove(this, &ChallengePopup::OnChallengeAccepted);
        module->ChallengeLoadedHandler.Remove(this, &ChallengePopup::OnChallengeLoaded);
    }
    _module.reset();
    BasePopup::OnRemoveEvent();
}

void ChallengePopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackChallengeOpen();
    // An earlier showing may have left these visible. They stay hidden until
    // OnBackgroundDownloaded, so an empty frame is not seen while the picture loads.
    SetShown(_content, false);
    SetShown(_raylight, false);
    // Nothing to accept until the challenge has answered.
    if (_acceptButton) _acceptButton->SetIsEnable(false);
    // Closing in the middle of its own opening would leave the manager half way: it closes once shown.
    _closeWhenShown = !ChallengeModule();
    if (!_closeWhenShown) UpdateData();
}

void ChallengePopup::OnShowComplete() {
    BasePopup::OnShowComplete();
    if (!_closeWhenShown) return;
    // Cleared before closing, so that one showing closes the popup once.
    _closeWhenShown = false;
    NotAvailable();
}

void ChallengePopup::OnHide() {
    BasePopup::OnHide();
    if (_downloadableImage) _downloadableImage->Reset();
}

void ChallengePopup::UpdateData() {
    // The module is not in every product: without it there is no challenge to show.
    const auto module = ChallengeModule();
    if (!module) return NotAvailable();
    module->LoadChallenge();
}

void ChallengePopup::UpdateData(const WebService::Challenge::Challenge& challenge) {
    SetText(_title, challenge.Title);
    if (_reward) _reward->UpdateData(challenge.Amount, challenge.Status);
    if (_acceptButton) _acceptButton->SetIsEnable(true);
    // Kept because neither a later tap nor the acceptance answer carries the link.
    _url = challenge.Link;
    if (_downloadableImage) _downloadableImage->DownloadImage(challenge.Image);
}

void ChallengePopup::OnChallengeLoaded(const void*, const WebService::Challenge::LoadedArgs& args) {
    // A load without a challenge arrives as a null pointer, which is the only failure signal read
    // here.
    if (args.Challenge) UpdateData(*args.Challenge);
    else NotAvailable();
}

void ChallengePopup::OnBackgroundDownloaded(const void*, const Base::EventArgs&) {
    SetShown(_content, true);
    SetShown(_raylight, true);
}

void ChallengePopup::OnClickAcceptButton(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    Helper::AnalyticsHelper::Instance().TrackChallengeAccept();
    // Works on the module whose events this popup listens to, so the answer to Accept comes back
    // to OnChallengeAccepted.
    const auto module = _module.lock();
    if (!module) return;
    // Once accepted the module answers from memory: a second tap only opens the link.
    if (module->Status() != ChallengeStatus::None) return OpenLink();
    module->Accept();
    if (auto* popups = PopupManager::Instance()) popups->ShowLoading(PopupName::Challenge);
}

void ChallengePopup::OnChallengeAccepted(const void*, const WebService::Challenge::AcceptedArgs& args) {
    // Taken down before looking at the result, so a refused acceptance also gives the popup back
    // to the player.
    if (auto* popups = PopupManager::Instance()) popups->HideLoading(PopupName::Challenge);
    if (args.Success) OpenLink();
    // Runs for success and failure alike: the amount and status come from the answer, and the
    // button's caption follows them. If the status is still None, the caption stays on accept and
    // the next tap tries again.
    if (_reward) _reward->UpdateData(args.Amount, args.Status);
}

void ChallengePopup::OpenLink() const {
    if (!_url.empty()) Engine::Application::OpenURL(_url);
}

// ---- Prefab ------------------------------------------------------------------------------------------

namespace {

Engine::Gui::RichTextLabel* Text(const std::string& name, Transform* parent, Engine::Vector2 position,
                                 Engine::Vector2 size, int fontSize, Engine::Color color = Kit::TextColor) {
    Engine::Gui::RichTextLabel* label = Kit::Label(name, parent, position, size);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    return label;
}

Reward* BuildReward(Transform* parent) {
    GameObject* object = Kit::Placed("Reward", parent, {0, -130}, {480, 60});
    auto* reward = object->AddComponent<Reward>();
    GameObject* chips = Kit::Box("RewardChips", object->GetTransform(), {0, 0}, {300, 56}, {0.98f, 0.85f, 0.3f, 1});
    // The chips and the complete mark below are both centred on the reward with the same size, 300
    // by 56. That works because Reward::UpdateData shows one and hides the other.
    reward->_reward = chips;
    reward->_rewardAmount = Text("RewardAmount", chips->GetTransform(), {0, 0}, {280, 56}, 30);
    GameObject* complete = Kit::Box("Complete", object->GetTransform(), {0, 0}, {300, 56}, {0.3f, 0.75f, 0.35f, 1});
    View::Component::Localize::SetCaption(Text("CompleteLabel", complete->GetTransform(), {0, 0}, {280, 56}, 28, {1, 1, 1, 1}), View::Component::Localize::Caption::Key("CHALLENGE_DONE"));
    reward->_complete = complete;
    return reward;
}

} // namespace

GameObject* BuildChallengePopup(Transform* parent) {
    auto* popup = Kit::ClosablePopup<ChallengePopup>("ChallengePopup", parent, {760, 580});
    Transform* content = Kit::Content(popup);
    popup->_title = Text("TitleLabel", content, {0, 240}, {600, 56}, 34);
    // Shares its centre with the 600 by 250 picture and is 640 by 280, so it stands out 20 at the
    // left and right and 15 above and below.
    popup->_raylight = Kit::Box("Raylight", content, {0, 60}, {640, 280}, {1, 0.93f, 0.6f, 1});
    GameObject* frame = Kit::Placed("ChallengeContent", content, {0, 60}, {600, 250});
    popup->_content = frame;
    popup->_downloadableImage = View::Component::Prefabs::BuildDownloadableImage(frame->GetTransform(), {600, 250});
    Reward* reward = BuildReward(content);
    popup->_reward = reward;
    EnhancedLabelButton* accept = Kit::LabelledButton("AcceptButton", content, {0, -220}, {300, 76});
    Engine::Gui::RichTextLabel* face = accept->Label();
    face->SetFontSize(30);
    face->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    // The caption belongs to the accept button, outside the Reward object, yet Reward sets its
    // text because the wording depends on the challenge's status. Without this link the button
    // would keep its built caption.
    reward->_playLabel = face;
    popup->_acceptButton = accept->Button.Get();
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup::Challenge
