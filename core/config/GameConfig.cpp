/*
 * Supplies a product's default addresses, each built from the build settings as a new string; a
 * product replaces one by overriding its virtual method.
 */
#include "core/config/GameConfig.h"

#include "core/config/BuildSettings.h"
#include "core/config/TestHelper.h"

namespace Com::Ombrix::Config {

std::string GameConfig::BaseMiscConfig::PrivacyUrl() const {
    return std::string(BuildSettings::MakerSite).append("/confidentialite.php");
}

std::string GameConfig::BaseMiscConfig::TermOfUseUrl() const {
    return std::string(BuildSettings::MakerSite).append("/conditions.php");
}

std::string GameConfig::BaseAssetConfig::ImageHost() const {
    // Both domains are virtual, so a product can override one and keep this choice. Each call also
    // reads the stored flag, which notifies the mode follower if one is set.
    return Helper::TestHelper::IsTest() ? ImageDomainTest() : ImageDomainProd();
}

std::string GameConfig::BaseAssetConfig::ImageDomainTest() const { return std::string(BuildSettings::ImageHostTest); }

std::string GameConfig::BaseAssetConfig::ImageDomainProd() const { return std::string(BuildSettings::ImageHostProd); }

std::string GameConfig::BaseAssetConfig::AssetHost() const { return std::string(BuildSettings::AssetHost); }

std::string GameConfig::BaseAttributionConfig::AttributionKey() const {
    return std::string(BuildSettings::AttributionKey);
}

} // namespace Com::Ombrix::Config
