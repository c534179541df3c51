/*
 * Shows a chat message either as one of the emojis already held by the widget or as plain text.
 * Show picks the emoji whose object name contains the message and records it in _activeIndex,
 * which OnHide uses to switch that emoji off again. The clip's hide event ends the widget for good
 * by hiding and then destroying it.
 */
#include "table/dornvale/EmojiIngame.h"

#include "core/sound/SoundManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::Dornvale::View::InGame::Component {

void EmojiIngame::Awake() {
    WidgetIngame::Awake();
    for (const auto& emoji : _emojis)
        if (emoji && emoji->GetGameObject()->ActiveSelf()) emoji->GetGameObject()->SetActive(false);
    SetWidgetType(WIDGET_TYPE::ONOFF);
    if (_messageText) _messageText->SetEnabled(false);
    _mainAnimator = GetComponent<Engine::Animator>();
}

// With the default '_', "smile_big" gives "smile", and this prefix is the name the emoji's sound
// is played by.
std::string EmojiIngame::GetEmojiName(const std::string& name) const {
    const auto split = name.find(_splitChar);
    return split == std::string::npos ? std::string() : name.substr(0, split);
}

void EmojiIngame::Show(const std::string& message) {
    // A non-zero alpha means the last message is still on screen, so the new one is dropped, not
    // queued.
    if (CanvasGroup()->Alpha() != 0) return;
    WidgetIngame::Show(DEFAULT_TIME, false, 0);
    const int layer = _rightPlayer ? 1 : 0;
    for (std::size_t i = 0; i < _emojis.size(); ++i) {
        Engine::Animator* emoji = _emojis[i].Get();
        if (!emoji || emoji->GetGameObject()->Name().find(message) == std::string::npos) continue;
        if (!emoji->GetGameObject()->ActiveSelf()) {
            emoji->SetEnabled(true);
            emoji->SetInteger(LAYER, layer);
            emoji->Rebind();
            emoji->SetEnabled(true);
            emoji->GetGameObject()->SetActive(true);
            _activeIndex = static_cast<int>(i);
            if (_messageText) _messageText->SetEnabled(false);
            if (auto* sound = Sound::SoundManager::Instance())
                sound->PlayEmojiFx(GetEmojiName(emoji->GetGameObject()->Name()));
        }
        break;
    }
    // An index of 0 or more means an emoji is playing, so only -1 goes on to the text.
    if (_activeIndex >= 0) return;
    if (_messageText) {
        _messageText->SetEnabled(true);
        _messageText->SetPlainText(message);
    }
    if (_mainAnimator) _mainAnimator->SetInteger(LAYER, layer);
}

void EmojiIngame::OnHide() {
    if (_activeIndex >= 0 && static_cast<std::size_t>(_activeIndex) < _emojis.size()) {
        if (Engine::Animator* emoji = _emojis[static_cast<std::size_t>(_activeIndex)].Get()) {
            emoji->SetEnabled(false);
            emoji->GetGameObject()->SetActive(false);
        }
    }
    // Without this reset, the next message that matches no emoji would return from Show before its
    // text is set.
    _activeIndex = -1;
    if (_mainAnimator) _mainAnimator->SetEnabled(false);
}

void EmojiIngame::EventHide() {
    Hide();
    Engine::Object::Destroy(GetGameObject());
}

bool EmojiIngame::OnAnimationEvent(const Engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName != EVENT_HIDE) return false;
    EventHide();
    return true;
}

} // namespace Com::Ombrix::Dornvale::View::InGame::Component
