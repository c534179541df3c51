#pragma once

#include <map>
#include <string>

namespace Com::Ombrix::Helper {

// Chat emoticon codes and the inline sprites that show them.
class EmotionHelper {
public:
    // Emoticon code to sprite index: "(emo1)" 0 to "(emo16)" 15.
    static const std::map<std::string, int>& Emotions();

    // Every emoticon code of the text replaced by the sprite tag of its index, and the rest escaped
    // so that its tags are shown as written; an empty text is returned as it is.
    static std::string ConvertEmotion(const std::string& text);
};

} // namespace Com::Ombrix::Helper
