#include "core/utils/UrlUtils.h"

#include "core/global/GlobalManager.h"
#include "platform/base/Format.h"

#include <stdexcept>

namespace Com::Ombrix::Utils {

std::string UrlUtils::GetImageUrl(std::string_view url, int width, int height) {
    const auto& assets = Core::GlobalManager::assetConfig();
    if (!assets) throw std::logic_error("UrlUtils: no asset configuration before start-up");
    return Base::Format("{0}/w_{1},h_{2}/{3}", assets->ImageHost(), width, height, url);
}

} // namespace Com::Ombrix::Utils
