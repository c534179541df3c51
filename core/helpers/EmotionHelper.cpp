#include "core/helpers/EmotionHelper.h"

#include "platform/base/Format.h"
#include "platform/base/StringUtil.h"
#include "platform/gui/text/TextLayout.h"

#include <cstddef>
#include <string_view>

namespace Com::Ombrix::Helper {

namespace {

constexpr const char* SpriteTag = "<sprite={0} color=#00000000>";

// The lengths a code may have, longest first.
constexpr std::size_t CodeLengths[] = {7, 6, 3};

std::map<std::string, int> MakeEmotions() {
    std::map<std::string, int> emotions;
    for (int index = 0; index < 16; ++index) emotions.emplace(Base::Format("(emo{0})", index + 1), index);
    return emotions;
}

} // namespace

const std::map<std::string, int>& EmotionHelper::Emotions() {
    static const std::map<std::string, int> emotions = MakeEmotions();
    return emotions;
}

std::string EmotionHelper::ConvertEmotion(const std::string& text) {
    if (text.empty()) return text;
    const auto& emotions = Emotions();

    // Codes are ASCII, so scanning bytes finds exactly what scanning characters would. What lies
    // between codes is the player's own text: its tags are shown as written.
    std::string converted;
    std::size_t plainFrom = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t step = 1;
        for (const std::size_t length : CodeLengths) {
            if (position + length > text.size()) continue;
            const auto found = emotions.find(text.substr(position, length));
            if (found == emotions.end()) continue;
            converted += Engine::Gui::EscapeRichText(std::string_view(text).substr(plainFrom, position - plainFrom));
            converted += Base::Format(SpriteTag, found->second);
            step = length;
            plainFrom = position + length;
            break;
        }
        position += step;
    }
    converted += Engine::Gui::EscapeRichText(std::string_view(text).substr(plainFrom));
    return converted;
}

} // namespace Com::Ombrix::Helper
