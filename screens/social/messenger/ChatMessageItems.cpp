/*
 * Shows chat messages with the configured emoticon codes replaced by pictures. UpdateData sets the
 * text, sizes the bubble and scans for codes; at the end of the frame a picture is created over
 * each code that has one, and the code's letters are painted in the bubble's colour. The pictures
 * are tied to character positions in the text mesh, so each rebuild of the mesh places them and
 * hides the codes again. The player variant adds sender name, avatar and medal, and shares the
 * scanning and drawing.
 */
#include "screens/social/messenger/ChatMessageItems.h"

#include "screens/social/messenger/MessengerModules.h"

#include "core/language/LanguageManager.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/text/ChatTexts.h"
#include "ui/widgets/LeagueMedal.h"
#include "webservice/role/RoleManager.h"

#include "platform/base/Format.h"
#include "platform/base/StringUtil.h"
#include "platform/base/Utf16.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/TextLayout.h"

#include <cmath>
#include <fmt/format.h>

namespace Com::Ombrix::View::Popup::Messenger {

using Smartfox::Chat::ChatMessage;

// Works on UTF-8 bytes. Shorter sequences stay, so symbols up to U+FFFF survive: "a", a four-byte
// emoji and "b" make 6 bytes and come out as "ab". If the text ends inside a four-byte sequence,
// the jump passes the end and the loop stops.
std::string FilterEmoji(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A four-byte sequence is a character beyond U+FFFF: two UTF-16 surrogates.
        if (lead >= 0xF0 && lead <= 0xF7) {
            i += 4;
            continue;
        }
        kept += text[i];
        ++i;
    }
    return kept;
}

namespace {

// Clamps each channel to 0..1 before scaling, so that it fits two digits; alpha is dropped. For
// example (1, 0.5, 0) gives 255, 128, 0 and so "FF8000".
std::string Hex(Engine::Color color) {
    const auto channel = [](float value) {
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    return fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

} // namespace

// ---- SelfEmoticonMessageItem

void SelfEmoticonMessageItem::Start() {
    BaseView::Start();
    // Codes are hidden by painting them in the bubble's own colour, which is read once here.
    if (_bg) _invisColor = _bg->Color();
    if (MessageText) {
        MessageText->MeshRebuiltHandler.Add(this, &SelfEmoticonMessageItem::OnTextRebuilt);
        _textSubscribed = true;
    }
}

// The flag limits the removal to a handler that Start really added.
void SelfEmoticonMessageItem::OnDestroy() {
    if (_textSubscribed && MessageText) MessageText->MeshRebuiltHandler.Remove(this, &SelfEmoticonMessageItem::OnTextRebuilt);
    BaseView::OnDestroy();
}

// A relayout (the list resizing the bubble) draws the codes again and may move them.
void SelfEmoticonMessageItem::OnTextRebuilt(const void*, const Base::EventArgs&) {
    // InitEmoData lowers this flag until ReplaceEmoji is done. In between, the code list is
    // already new while the pictures still index the old one, and the line count in SetLayout may
    // rebuild the mesh; placing pictures then could read past the list.
    if (!_isShowEmo) return;
    PlaceEmojis();
    for (const EmojiData& data : _emoData) InvisEmoStr(data);
}

void SelfEmoticonMessageItem::OnEnable() {
    BaseView::OnEnable();
    // The text's mesh comes back with its own colours after an enable.
    if (!_emoData.empty()) StartCoroutine(InvisAtEndOfFrame());
}

Base::Enumerator SelfEmoticonMessageItem::InvisAtEndOfFrame() {
    co_yield Engine::WaitForEndOfFrame{};
    if (!MessageText) co_return;
    // The mesh is brought up to date first, as colours written before a rebuild would be lost.
    MessageText->ForceMeshUpdate();
    for (const EmojiData& data : _emoData) InvisEmoStr(data);
}

// The height is what the text needs at its present width, plus the padding above and below: a text
// 40 high with a padding of 10 gives 60. Despite its name, _horizontalPadding acts on the height
// here.
void SelfEmoticonMessageItem::Setsize() {
    if (!ChatLayout || !MessageText) return;
    const float width = static_cast<Engine::Gui::RectTransform*>(MessageText->GetTransform())->GetRect().width;
    const float height = MessageText->GetPreferredValues(MessageText->Text(), width).y;
    ChatLayout->SetPreferredHeight(height + 2.0f * static_cast<float>(_horizontalPadding));
}

// Escaping comes last, so that tags typed by a user are shown as text and not applied.
std::string SelfEmoticonMessageItem::GenerateContent(const ChatMessage& chatMessage) {
    return Engine::Gui::EscapeRichText(FilterEmoji(chatMessage.Message));
}

void SelfEmoticonMessageItem::UpdateData(bool, const ChatMessage& chatMessage, SelectPlayerAction) {
    if (!MessageText) return;
    MessageText->SetText(GenerateContent(chatMessage));
    Setsize();
    // The unescaped text is scanned, because the positions found serve as indexes into the
    // displayed characters. The empty second argument means that the whole message decides whether
    // a lone code is shown big.
    InitEmoData(FilterEmoji(chatMessage.Message), "");
}

// Applies only to codes mixed with text, or several codes, over two or more lines. The state is
// tested first, so other messages are spared the forced mesh update in LineCount. Spacing and
// padding both affect the height, hence the new Setsize.
void SelfEmoticonMessageItem::SetLayout() {
    if (_emoState != EMO_STATE::NORMAL || !MessageText || LineCount() < 2) return;
    MessageText->SetLineSpacing(NORMAL_EMO_LINE_SPACING);
    _horizontalPadding += NORMAL_EMO_PADDING_OFFSET;
    Setsize();
}

// The update is forced so that the line data belongs to the text just set. Callers check
// MessageText for null beforehand.
int SelfEmoticonMessageItem::LineCount() {
    MessageText->ForceMeshUpdate();
    return static_cast<int>(MessageText->GetTextInfo().lineInfo.size());
}

// Finds each code in messageStr and picks the display state. Positions count UTF-32 characters,
// not bytes, and both ends are inclusive: a two-character code at position 3 gives 3 and 4.
// checkEmoStr, when given, is the message without the sender's name.
void SelfEmoticonMessageItem::InitEmoData(const std::string& messageStr, const std::string& checkEmoStr) {
    _isShowEmo = false;
    _textValue = Base::ToUtf32(messageStr);
    auto* config = Asset::EmojiTChatConfig::Instance();
    // The codes are fetched once; while the list is still empty, the next message tries again.
    if (_allEmo.empty() && config) _allEmo = config->SupportEmoString();
    _emoData.clear();
    for (const std::string& code : _allEmo) {
        const std::u32string code32 = Base::ToUtf32(code);
        // An empty code would match everywhere without moving the search forward.
        if (code32.empty()) continue;
        for (std::size_t at = _textValue.find(code32); at != std::u32string::npos;
             at = _textValue.find(code32, at + code32.size())) {
            const int begin = static_cast<int>(at);
            _emoData.push_back({code, begin, begin + static_cast<int>(code32.size()) - 1});
        }
    }
    // A single code is BIG only when it is the whole message: a code of 4 characters in a message
    // of 4 is BIG, in one of 9 NORMAL. Two or more codes are NORMAL even with no other text.
    if (_emoData.size() == 1) {
        const std::size_t length = Base::ToUtf32(checkEmoStr.empty() ? messageStr : checkEmoStr).size();
        _emoState = length == Base::ToUtf32(_emoData.front().EmoStr).size() ? EMO_STATE::BIG : EMO_STATE::NORMAL;
    } else {
        _emoState = _emoData.empty() ? EMO_STATE::NONE : EMO_STATE::NORMAL;
    }
    if (_isShowEmo) return;
    SetLayout();
    ClearEmojis();
    // Drawing waits for the end of the frame, and the coroutine is started only on an active
    // object.
    if (!_emoData.empty() && GetGameObject()->ActiveInHierarchy()) StartCoroutine(ReplaceEmojiAtEndOfFrame());
}

Base::Enumerator SelfEmoticonMessageItem::ReplaceEmojiAtEndOfFrame() {
    co_yield Engine::WaitForEndOfFrame{};
    ReplaceEmoji();
}

void SelfEmoticonMessageItem::ReplaceEmoji() {
    auto* config = Asset::EmojiTChatConfig::Instance();
    if (!config || !MessageText) return;
    Engine::Vector2 scale = config->EmojiScale();
    if (_emoState != EMO_STATE::NORMAL) {
        scale.x += config->BigEmoScaleOffset();
        scale.y += config->BigEmoScaleOffset();
    }
    // Two updates in one frame leave two coroutines waiting; clearing here keeps the second from
    // doubling the pictures of the first.
    ClearEmojis();
    MessageText->ForceMeshUpdate();
    for (std::size_t i = 0; i < _emoData.size(); ++i) {
        const EmojiData& data = _emoData[i];
        Engine::GameObject* source = config->GetEmo(data.EmoStr);
        if (!source) continue;
        // The configured picture drawn again under the text: its sprite at its size.
        Engine::GameObject* emoji =
            Engine::GameObject::Create<Engine::Gui::RectTransform>(source->Name(), MessageText->GetTransform());
        auto* rect = static_cast<Engine::Gui::RectTransform*>(emoji->GetTransform());
        if (const auto* sourceRect = dynamic_cast<const Engine::Gui::RectTransform*>(source->GetTransform()))
            rect->SetSizeDelta(sourceRect->SizeDelta());
        auto* image = emoji->AddComponent<Engine::Gui::Image>();
        // Keeps the picture from catching taps meant for what lies beneath it.
        image->SetRaycastTarget(false);
        if (const auto* sourceImage = source->GetComponent<Engine::Gui::Image>()) {
            image->SetSprite(sourceImage->GetSprite());
            image->SetColor(sourceImage->Color());
        }
        rect->SetLocalScale({scale.x, scale.y, 1});
        _emojis.emplace_back(emoji);
        // Codes without a picture are skipped, so a picture's place in the list need not match its
        // code's. If the second of three codes has none, the indexes kept are 0 and 2.
        _emojiData.push_back(i);
    }
    PlaceEmojis();
    for (const EmojiData& data : _emoData) InvisEmoStr(data);
    // Raised last: from now on a rebuild of the mesh may place the pictures again.
    _isShowEmo = true;
}

// Centres each picture on its code by averaging the outer corners of the first and last
// characters: a code from x 10 to x 50 puts the picture at x 30. A code beyond the characters laid
// out is passed over. MessageText must not be null.
void SelfEmoticonMessageItem::PlaceEmojis() {
    const auto& characters = MessageText->GetTextInfo().characterInfo;
    for (std::size_t i = 0; i < _emojis.size() && i < _emojiData.size(); ++i) {
        const EmojiData& data = _emoData[_emojiData[i]];
        if (!_emojis[i] || data.BeginIndex < 0 || data.EndIndex >= static_cast<int>(characters.size())) continue;
        const auto& first = characters[static_cast<std::size_t>(data.BeginIndex)];
        const auto& last = characters[static_cast<std::size_t>(data.EndIndex)];
        _emojis[i]->GetTransform()->SetLocalPosition(
            (first.bottomLeft + first.topLeft + last.topRight + last.bottomRight) * 0.25f);
    }
}

// Each character has four vertices in the mesh of its material, so a vertexIndex of 8 recolours
// entries 8 to 11. Characters without a valid vertex or material index are skipped.
void SelfEmoticonMessageItem::InvisEmoStr(const EmojiData& data) {
    if (!MessageText) return;
    auto& info = MessageText->GetTextInfo();
    for (int i = data.BeginIndex; i <= data.EndIndex; ++i) {
        if (i < 0 || i >= static_cast<int>(info.characterInfo.size())) continue;
        const auto& character = info.characterInfo[static_cast<std::size_t>(i)];
        if (character.vertexIndex < 0 || character.materialIndex < 0 ||
            character.materialIndex >= static_cast<int>(info.meshInfo.size()))
            continue;
        auto& colors = info.meshInfo[static_cast<std::size_t>(character.materialIndex)].colors;
        const auto first = static_cast<std::size_t>(character.vertexIndex);
        for (std::size_t v = first; v < first + 4 && v < colors.size(); ++v) colors[v] = _invisColor;
    }
    // The colours were changed in the mesh data only; this call passes them on to what is drawn.
    MessageText->UpdateVertexData();
}

// Both lists are emptied together, since entry i of one describes entry i of the other. A picture
// that is already gone is not destroyed again.
void SelfEmoticonMessageItem::ClearEmojis() {
    for (const auto& emoji : _emojis)
        if (emoji) Engine::Object::Destroy(emoji.Get());
    _emojis.clear();
    _emojiData.clear();
}

// ---- PlayerEmoticonMessageItem

void PlayerEmoticonMessageItem::Start() {
    SelfEmoticonMessageItem::Start();
    if (Avatar) {
        Avatar->ClickAvatarHandler.Add(this, &PlayerEmoticonMessageItem::OnClickAvatar);
        _subscribed = true;
    }
}

void PlayerEmoticonMessageItem::OnDestroy() {
    if (_subscribed && Avatar) Avatar->ClickAvatarHandler.Remove(this, &PlayerEmoticonMessageItem::OnClickAvatar);
    // Releases the callback and whatever it captured before the base class takes down the text
    // handler.
    _selectPlayer = nullptr;
    SelfEmoticonMessageItem::OnDestroy();
}

void PlayerEmoticonMessageItem::OnClickAvatar(const void*, const Base::EventArgs&) {
    if (_selectPlayer) _selectPlayer(_accountId);
}

void PlayerEmoticonMessageItem::UpdateData(bool isPrivate, const ChatMessage& chatMessage, SelectPlayerAction selectPlayer) {
    // Stored first, because UpdateAvatar reads it during the next call.
    _isPrivate = isPrivate;
    CheckUpdateUserData(chatMessage);
    if (MessageText) {
        MessageText->SetText(GenerateContent(chatMessage));
        Setsize();
        // Scanned after the text is in place, so the layout rules see the new lines.
        Engine::Color color;
        const std::string name = SenderName(chatMessage, color);
        const std::string message = FilterEmoji(chatMessage.Message);
        // The positions found here index the displayed text, so this string has to imitate its
        // layout: name, two filler characters, message. With a name of 3 characters the message
        // starts at 5. A change to the name's format must be matched here. The bare message goes
        // along so that a lone code still counts as BIG next to a name.
        InitEmoData(name + " " + " " + message, message);
    }
    _selectPlayer = std::move(selectPlayer);
}

// A reused item skips the avatar and medal work when the sender is unchanged. A message with a
// command sets the id to -1, so that the next player message is seen as a new sender and replaces
// the admin look.
void PlayerEmoticonMessageItem::CheckUpdateUserData(const ChatMessage& chatMessage) {
    if (chatMessage.Command != 0) {
        _accountId = -1;
        UpdateAdminData();
        return;
    }
    if (chatMessage.FromId == _accountId) return;
    _accountId = chatMessage.FromId;
    UpdateAvatar();
    UpdateMedal();
}

void PlayerEmoticonMessageItem::UpdateAdminData() {
    if (_medal) _medal->Reset();
    if (Avatar) {
        Avatar->SetIsEnable(false);
        Avatar->UpdateAdminData();
    }
}

void PlayerEmoticonMessageItem::UpdateAvatar() {
    if (!Avatar) return;
    // The avatar is enabled only outside private chats.
    Avatar->SetIsEnable(!_isPrivate);
    Avatar->UpdateData(_accountId);
}

void PlayerEmoticonMessageItem::UpdateMedal() {
    if (!_medal) return;
    _medal->Reset();
    _medal->UpdateData(_accountId);
}

// Sets the colour in every case: admin colour for a message with a command, black with an empty
// name for a sender the chat does not know, the default otherwise. The sender's id is appended
// when RoleInfo reports a moderator or tester.
std::string PlayerEmoticonMessageItem::SenderName(const ChatMessage& chatMessage, Engine::Color& color) const {
    if (chatMessage.Command != 0) {
        color = AdminColor;
        return FilterEmoji(Language::Translate("CHAT_ADMIN"));
    }
    const auto chat = Modules::Chat();
    const auto user = chat ? chat->FindChatUser(chatMessage.FromId) : std::nullopt;
    if (!user) {
        color = Engine::Color{0, 0, 0, 1};
        return {};
    }
    color = NotSpecifyColor;
    std::string name = FilterEmoji(user->Name);
    const auto roles = Modules::Ws<WebService::Role::RoleManager>();
    const auto* role = roles ? roles->RoleInfo() : nullptr;
    if (role && (role->IsModerator || role->IsTester)) name += Base::Format(_idStr, chatMessage.FromId);
    return name;
}

std::string PlayerEmoticonMessageItem::GenerateContent(const ChatMessage& chatMessage) {
    Engine::Color color;
    const std::string name = SenderName(chatMessage, color);
    // The sender's and the server's texts are shown as written: their tags change nothing here; our
    // own notices keep theirs.
    const std::string firstLine = Base::Format(_formatedStr, Hex(color), Engine::Gui::EscapeRichText(name)) + "<br>";
    // The placeholder is filled in after the translation is filtered, and only the inserted name
    // is escaped, so the notice keeps its own tags while those in a player's name do nothing.
    const auto notice = [&](const char* key) {
        return firstLine + Base::ReplaceAll(FilterEmoji(Language::Translate(key)), "[PLAYER_NAME]",
                                            Engine::Gui::EscapeRichText(FilterEmoji(chatMessage.Name)));
    };
    // Command 0 is an ordinary message, and 10 and 5 are notices about the player in Name. Any
    // other command shows the sender line alone.
    switch (chatMessage.Command) {
    case 0: return firstLine + Engine::Gui::EscapeRichText(FilterEmoji(chatMessage.Message));
    case 10: return notice("CHAT_WARD_NOTIFICATION");
    case 5: return notice("CHAT_BAN_NOTIFICATION");
    default: return firstLine;
    }
}

void PlayerEmoticonMessageItem::SetLayout() {
    if (!MessageText) return;
    // The threshold is one line higher than in the base class, because the sender's name takes up
    // the first line.
    if (_emoState == EMO_STATE::NORMAL && LineCount() >= 3) {
        MessageText->SetLineSpacing(NORMAL_EMO_LINE_SPACING);
        _horizontalPadding += NORMAL_EMO_PADDING_OFFSET;
        Setsize();
    } else if (_emoState == EMO_STATE::BIG) {
        MessageText->SetLineSpacing(BIG_EMO_LINE_SPACING);
        _horizontalPadding += BIG_EMO_PADDING_OFFSET;
        MessageText->SetAlignment(Engine::Gui::TextAnchor::UpperLeft);
    }
}

} // namespace Com::Ombrix::View::Popup::Messenger
