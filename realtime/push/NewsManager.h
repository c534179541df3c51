#pragma once

#include "realtime/module/ISfsModule.h"

#include <string>

namespace Com::Ombrix::Smartfox::News {

enum class NewsCommand { PublishNews = 1, UnpublishNews = 2 };

// The server's notices of news items published and withdrawn, handed to the REST news module.
class NewsManager final : public ISfsModule {
public:
    static constexpr const char* PREFIX = "n";

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Com::Ombrix::Smartfox::News
