#pragma once

#include "ui/core/BaseView.h"

#include "platform/base/Enumerator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::Gui {
class LayoutElement;
class RectTransform;
class RichTextLabel;
}

// One animated emoticon: its code and the template of the object that shows it.
struct Emoticon {
    std::string codeName;
    Engine::Prefab emoticon;
};

// The animated emoticons, in the order of their inline sprites.
struct EmoticonSettings {
    std::vector<Emoticon> emoticon;
    const std::vector<Emoticon>& Emoticons() const { return emoticon; }
};

namespace Com::Ombrix::View::Component {

// Sizes a chat bubble to its message.
class MessageText : public BaseView {
public:
    // Called when the chat item is put away.
    virtual void OnDeactive() {}
    // Sets the message, lays it out at once and gives the bubble the height it needs:
    // (the layout's preferred width, that height).
    virtual Engine::Vector2 GetSize(const std::string& message);

    Engine::Ref<Engine::Gui::RichTextLabel> _text;
    Engine::Ref<Engine::Gui::LayoutElement> _layout;
    int _padding = 0;
};

// A chat text that lays an animated emoticon object over each of its inline sprites.
class AnimatedEmoticonText : public MessageText {
public:
    void OnDeactive() override;
    Engine::Vector2 GetSize(const std::string& message) override;

    // Shares the text's local coordinates.
    Engine::Ref<Engine::Transform> _parent;
    std::shared_ptr<const EmoticonSettings> emoticonSettings;
    float _scaleFactor = 0.4f;

    static int EmoticonCount() { return _emoticonCount; }

protected:
    void Awake() override;

private:
    Base::Enumerator PlaceAtEndOfFrame();
    void PlaceEmoticons();

    static inline int _emoticonCount = -1;
    static inline const std::regex SpriteTagFixer{"<sprite=.*?>"};

    Engine::Vector3 _scaleVector{1, 1, 1};
    // Sprite centres already covered by an emoticon object.
    std::vector<Engine::Vector3> _hashSet;
    int _spriteCount = -1;
};

// Shortens a one-line label with "..." until it fits its rectangle's width.
class AutoTruncateText : public BaseView {
public:
    void SetText(const std::string& text);
    void UpdateLayout();

    Engine::Ref<Engine::Gui::RichTextLabel> _text;
    Engine::Ref<Engine::Gui::RectTransform> _rectTransform;
};

} // namespace Com::Ombrix::View::Component

namespace Com::Ombrix::View::Asset {

// The emoji objects the messenger finds in message texts by id; one instance survives scene loads.
class EmojiTChatConfig : public Engine::Behaviour {
public:
    static EmojiTChatConfig* Instance() { return _instance.Get(); }

    // The id of each object, in order: its name up to the first "_".
    const std::vector<std::string>& SupportEmoString();
    // The first object with that id, or null.
    Engine::GameObject* GetEmo(const std::string& str) const;
    Engine::Vector2 EmojiScale() const { return _emoScale; }
    float BigEmoScaleOffset() const { return _bigEmoScaleOffset; }

    std::vector<Engine::Ref<Engine::GameObject>> EmojisObj;
    Engine::Vector2 _emoScale{1, 1};
    float _bigEmoScaleOffset = 0;

protected:
    void Awake() override;

private:
    static inline Engine::Ref<EmojiTChatConfig> _instance;
    std::vector<std::string> _supportEmoString;
};

} // namespace Com::Ombrix::View::Asset
