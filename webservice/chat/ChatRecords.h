#pragma once

#include "platform/base/Event.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Chat {

// A preset chat sentence; table chat messages refer to it by id. Both keys are required, and the
// content must not be null.
class Sentence {
public:
    explicit Sentence(const nlohmann::json& data);

    int Id = 0;
    // The value's text form.
    std::string Content;
};

// The payload of GET chat/sentence: one sentence per element, in reply order.
struct SentenceList {
    explicit SentenceList(const nlohmann::json& data);
    std::vector<Sentence> Sentences;
};

// The payload of GET chat/account.
struct MuteStatus {
    explicit MuteStatus(const nlohmann::json& data);
    bool IsMuted = false;
};

struct MuteChatArgs : Base::EventArgs {
    explicit MuteChatArgs(bool isMuted) : IsMuted(isMuted) {}
    bool IsMuted;
};

} // namespace Com::Ombrix::WebService::Chat
