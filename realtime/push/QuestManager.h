#pragma once

#include "platform/realtime/ParamObject.h"
#include "realtime/module/ISfsModule.h"

#include <string>
#include <vector>

namespace Com::Ombrix::Smartfox::Quest {

struct QuestCommand {
    static constexpr int Enabled = 2;
    static constexpr int Disabled = 3;
    static constexpr int EnabledBoost = 4;
    static constexpr int DisabledBoost = 5;
    static constexpr int Reload = 10;
};

// The ids of the quests or boosters a notice names ("q").
struct QuestItemsMessage {
    explicit QuestItemsMessage(const Platform::Realtime::ParamObject& param);
    std::vector<int> ItemIds;
};

struct QuestEnabledMessage : QuestItemsMessage {
    using QuestItemsMessage::QuestItemsMessage;
};
struct QuestDisabledMessage : QuestItemsMessage {
    using QuestItemsMessage::QuestItemsMessage;
};
struct QuestEnabledBoostMessage : QuestItemsMessage {
    using QuestItemsMessage::QuestItemsMessage;
};
struct QuestDisabledBoostMessage : QuestItemsMessage {
    using QuestItemsMessage::QuestItemsMessage;
};

// The server's notices of quests and boosters switched on and off, and of a full quest reload,
// handed to the REST quest module.
class QuestManager final : public ISfsModule {
public:
    static constexpr const char* PREFIX = "q";

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Com::Ombrix::Smartfox::Quest
