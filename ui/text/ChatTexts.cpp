/*
 * Handles chat text: measuring messages, laying animated emoticons over sprite characters,
 * shortening text to a width and looking up emoji objects. GetSize puts the message into the label
 * and returns the room it needs; for emoticons it also schedules a pass at the end of the frame,
 * which hides the drawn sprites and places prefab copies on them. OnDeactive removes those copies.
 * Several steps read the label's mesh data, which is valid only after the mesh has been rebuilt
 * for the current text.
 */
#include "ui/text/ChatTexts.h"

#include "core/utils/StringUtils.h"
#include "platform/base/Utf16.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Com::Ombrix::View::Component {

// Changes the label and the layout as well as measuring. The rebuild must come before the height
// is read. With a padding of 10 and a minimum of 40, a text 25 high gives 40 and one 50 high gives
// 60. The width is the layout's preferred width, not that of the text.
Engine::Vector2 MessageText::GetSize(const std::string& message) {
    if (!_text || !_layout) return {};
    _text->SetText(message);
    _text->ForceMeshUpdate();
    const float height = std::max(_text->RenderedHeight() + static_cast<float>(_padding), _layout->MinHeight());
    _layout->SetPreferredHeight(height);
    return {_layout->PreferredWidth(), height};
}

void AnimatedEmoticonText::Awake() {
    MessageText::Awake();
    _scaleVector = {_scaleFactor, _scaleFactor, 1};
    // -1 stands for not counted yet; a count set beforehand is kept.
    if (_emoticonCount == -1 && emoticonSettings) _emoticonCount = static_cast<int>(emoticonSettings->Emoticons().size());
}

Engine::Vector2 AnimatedEmoticonText::GetSize(const std::string& message) {
    _spriteCount = static_cast<int>(
        std::distance(std::sregex_iterator(message.begin(), message.end(), SpriteTagFixer), std::sregex_iterator()));
    // A coroutine needs an active object. It pauses at once, so the text set below is in place by
    // the time the emoticons are placed.
    if (GetGameObject()->ActiveInHierarchy() && message.find("sprite") != std::string::npos)
        StartCoroutine(PlaceAtEndOfFrame());
    return MessageText::GetSize(message);
}

Base::Enumerator AnimatedEmoticonText::PlaceAtEndOfFrame() {
    co_yield Engine::WaitForEndOfFrame{};
    PlaceEmoticons();
}

void AnimatedEmoticonText::PlaceEmoticons() {
    // The count is the divisor further down, so 0 must not get past here.
    if (!_text || !_parent || !emoticonSettings || _emoticonCount <= 0) return;
    auto& info = _text->GetTextInfo();
    const auto& emoticons = emoticonSettings->Emoticons();
    int handled = 0;
    bool edited = false;
    for (const auto& character : info.characterInfo) {
        if (handled >= _spriteCount) break;
        if (character.elementType != Engine::Gui::TextElementType::Sprite) continue;
        // Counted before the checks, so a skipped sprite still uses up one of the message's tags.
        ++handled;
        // Indices beyond the list wrap round: with 10 emoticons, sprite 12 uses entry 2. A
        // negative index is rejected on the next check, before the result is used.
        const auto index = static_cast<std::size_t>(character.spriteIndex % _emoticonCount);
        // A sprite that was not drawn has no vertices to cover, nor one a malformed index names.
        if (character.spriteIndex < 0 || character.vertexIndex < 0 || index >= emoticons.size()) continue;
        if (character.materialIndex < 0 || static_cast<std::size_t>(character.materialIndex) >= info.meshInfo.size())
            continue;
        auto& mesh = info.meshInfo[static_cast<std::size_t>(character.materialIndex)];
        const auto first = static_cast<std::size_t>(character.vertexIndex);
        if (first + 4 > mesh.vertices.size() || first + 4 > mesh.colors.size()) continue;
        Engine::Vector3 centre{0, 0, 0};
        for (std::size_t v = first; v < first + 4; ++v) {
            // The quad is made transparent, not removed, so the text keeps the gap the copy will
            // fill.
            mesh.colors[v] = Engine::Color{0, 0, 0, 0};
            centre = centre + mesh.vertices[v];
        }
        edited = true;
        centre = centre * 0.25f;
        // A message may be measured more than once; a centre already used gets no second copy,
        // though its sprite is hidden again.
        if (std::find(_hashSet.begin(), _hashSet.end(), centre) != _hashSet.end()) continue;
        _hashSet.push_back(centre);
        Engine::GameObject* copy = Engine::Object::Instantiate(emoticons[index].emoticon, _parent.Get());
        if (!copy) continue;
        copy->GetTransform()->SetLocalScale(_scaleVector);
        copy->GetTransform()->SetLocalPosition(centre);
        copy->SetActive(true);
    }
    if (edited) _text->UpdateVertexData();
}

void AnimatedEmoticonText::OnDeactive() {
    // Forgetting the centres lets the next message place copies at the same spots. The loop below
    // needs immediate destruction, as a deferred one would not lower the child count and it would
    // not end.
    _hashSet.clear();
    if (!_parent) return;
    while (_parent->ChildCount() > 0) Engine::Object::DestroyImmediate(_parent->GetChild(0)->GetGameObject());
}

void AutoTruncateText::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
    UpdateLayout();
}

void AutoTruncateText::UpdateLayout() {
    if (!_text || !_rectTransform) return;
    const float width = _rectTransform->GetRect().width;
    _text->ForceMeshUpdate();
    // Looks at the end of the first line. Missing layout data gives 0, which ends the shortening.
    const auto lastAdvance = [this]() -> float {
        const auto& info = _text->GetTextInfo();
        if (info.lineInfo.empty()) return 0;
        const int last = info.lineInfo.front().lastCharacterIndex;
        if (last < 0 || static_cast<std::size_t>(last) >= info.characterInfo.size()) return 0;
        return std::abs(info.characterInfo[static_cast<std::size_t>(last)].xAdvance);
    };
    // Asks for a text one UTF-16 unit shorter per round and rebuilds the mesh, since the next test
    // reads the new advance. If the cut no longer changes the text, the loop stops instead of
    // running forever.
    while (width < lastAdvance()) {
        const std::string& text = _text->Text();
        const int length = static_cast<int>(Base::Utf16Length(text));
        std::string shorter = Utils::StringUtils::CutDownTextByLength(text, length - 1, "...", false);
        if (shorter == text) break;
        _text->SetText(std::move(shorter));
        _text->ForceMeshUpdate();
    }
}

} // namespace Com::Ombrix::View::Component

namespace Com::Ombrix::View::Asset {

namespace {

std::string IdOf(const Engine::GameObject& object) {
    const std::string& name = object.Name();
    // "smile_01" gives "smile"; a name without an underscore is returned whole.
    return name.substr(0, name.find('_'));
}

} // namespace

void EmojiTChatConfig::Awake() {
    // The first instance stays and survives scene changes; a later one destroys its own object and
    // leaves _instance alone.
    if (_instance) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    Engine::Object::DontDestroyOnLoad(GetGameObject());
}

const std::vector<std::string>& EmojiTChatConfig::SupportEmoString() {
    // Filled on the first call and kept, so later changes to EmojisObj do not show up once the
    // list has entries. Empty references are skipped.
    if (_supportEmoString.empty())
        for (const auto& object : EmojisObj)
            if (object) _supportEmoString.push_back(IdOf(*object));
    return _supportEmoString;
}

Engine::GameObject* EmojiTChatConfig::GetEmo(const std::string& str) const {
    // The first match wins. The comparison uses the part before the underscore, so asking for
    // "smile_01" does not find an object of that name.
    for (const auto& object : EmojisObj)
        if (object && IdOf(*object) == str) return object.Get();
    return nullptr;
}

} // namespace Com::Ombrix::View::Asset
