#include "core/utils/UrlUtils.h"

#include "core/global/GlobalManager.h"
#include "platform/base/Format.h"
#include "platform/engine/Debug.h"

namespace Com::Ombrix::Utils {

std::string UrlUtils::GetImageUrl(std::string_view url, int width, int height) {
    const auto& assets = Core::GlobalManager::assetConfig();
    // The start-up refuses a configuration without one; before it, a picture shows its fallback.
    if (!assets) {
        Engine::Debug::LogError("UrlUtils: a picture address was asked for before the start-up set the image host");
        return {};
    }
    return Base::Format("{0}/w_{1},h_{2}/{3}", assets->ImageHost(), width, height, url);
}

} // namespace Com::Ombrix::Utils
