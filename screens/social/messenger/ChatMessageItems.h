#pragma once

#include "ui/core/BaseView.h"

#include "platform/base/Enumerator.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "realtime/chat/ChatRecords.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Engine::Gui {
class Image;
class LayoutElement;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class LeagueMedal;
class PlayerAvatar;
}

namespace Com::Ombrix::View::Popup::Messenger {

enum class EMO_STATE : int { NONE = 0, BIG = 1, NORMAL = 2 };

// Chat text as it may be shown: without the characters outside the Basic Multilingual Plane, which
// the font cannot draw.
std::string FilterEmoji(std::string_view text);

// The bubble of the player's own message: sized to its text, with every emoji code of the text
// covered by its picture and the code's characters painted in the bubble's colour.
class SelfEmoticonMessageItem : public BaseView {
public:
    using SelectPlayerAction = std::function<void(int)>;

    static constexpr int BIG_EMO_LINE_SPACING = 40;
    static constexpr int BIG_EMO_PADDING_OFFSET = 10;
    static constexpr int NORMAL_EMO_LINE_SPACING = 20;
    static constexpr int NORMAL_EMO_PADDING_OFFSET = 30;

    struct EmojiData {
        std::string EmoStr;
        // Characters of the shown text, markup left out.
        int BeginIndex = 0;
        int EndIndex = 0;
    };

    void Setsize();
    virtual void UpdateData(bool isPrivate, const Smartfox::Chat::ChatMessage& chatMessage,
                            SelectPlayerAction selectPlayer);
    // The rich text of the bubble.
    virtual std::string GenerateContent(const Smartfox::Chat::ChatMessage& chatMessage);
    virtual void SetLayout();

    EMO_STATE EmoState() const { return _emoState; }
    const std::vector<EmojiData>& EmoData() const { return _emoData; }
    const std::vector<Engine::Ref<Engine::GameObject>>& Emojis() const { return _emojis; }

    Engine::Ref<Engine::Gui::LayoutElement> ChatLayout;
    Engine::Ref<Engine::Gui::RichTextLabel> MessageText;
    Engine::Ref<Engine::Gui::Image> _bg;
    int _horizontalPadding = 10;
    int Index = 0;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Scans `messageStr` (the shown characters, markup left out) for the codes; `checkEmoStr`, when
    // not empty, is the part whose length decides whether the message is one big emoji.
    void InitEmoData(const std::string& messageStr, const std::string& checkEmoStr);

    std::vector<std::string> _allEmo;
    std::vector<EmojiData> _emoData;
    std::vector<Engine::Ref<Engine::GameObject>> _emojis;
    // The entry of _emoData each picture covers.
    std::vector<std::size_t> _emojiData;
    std::u32string _textValue;
    bool _isShowEmo = false;
    Engine::Color _invisColor = Engine::Color::White();
    EMO_STATE _emoState = EMO_STATE::NONE;

    int LineCount();

private:
    bool _textSubscribed = false;
    Base::Enumerator ReplaceEmojiAtEndOfFrame();
    Base::Enumerator InvisAtEndOfFrame();
    void ReplaceEmoji();
    // Each placed picture over the centre of its code's box.
    void PlaceEmojis();
    void InvisEmoStr(const EmojiData& data);
    void OnTextRebuilt(const void* sender, const Base::EventArgs& args);
    void ClearEmojis();
};

// The bubble of everybody else's message, system notices included: the sender's avatar, medal and
// coloured name above the text.
class PlayerEmoticonMessageItem : public SelfEmoticonMessageItem {
public:
    void UpdateData(bool isPrivate, const Smartfox::Chat::ChatMessage& chatMessage,
                    SelectPlayerAction selectPlayer) override;
    std::string GenerateContent(const Smartfox::Chat::ChatMessage& chatMessage) override;
    void SetLayout() override;

    int AccountId() const { return _accountId; }

    Engine::Ref<View::Component::PlayerAvatar> Avatar;
    Engine::Ref<View::Component::LeagueMedal> _medal;
    Engine::Color AdminColor{1, 0, 0, 1};
    Engine::Color NotSpecifyColor{0.5f, 0.5f, 0.5f, 1};
    Engine::Color MaleColor{0, 0, 1, 1};
    Engine::Color FemaleColor{1, 0, 0, 1};

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CheckUpdateUserData(const Smartfox::Chat::ChatMessage& chatMessage);
    void UpdateAdminData();
    void UpdateAvatar();
    void UpdateMedal();
    void OnClickAvatar(const void* sender, const Base::EventArgs& args);
    // The sender's name as shown, and its colour.
    std::string SenderName(const Smartfox::Chat::ChatMessage& chatMessage, Engine::Color& color) const;

    const std::string _idStr = " [{0}]";
    const std::string _formatedStr = "<color=#{0}>{1}</color> ";
    bool _isPrivate = false;
    int _accountId = -1;
    SelectPlayerAction _selectPlayer;
    bool _subscribed = false;
};

} // namespace Com::Ombrix::View::Popup::Messenger
