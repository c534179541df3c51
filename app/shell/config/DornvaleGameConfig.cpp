/*
 * Answers the client's configuration questions from layered sources. An endpoint the user gave
 * comes first; otherwise the test flag picks between test and production settings, or the base
 * class supplies its default. The configuration objects hold no values of their own, so answers
 * follow the endpoints and the flag as they are at the time of the call. Endpoints::Set therefore
 * has to run before the first connection is made.
 */
#include "app/shell/config/DornvaleGameConfig.h"

#include "app/shell/config/Endpoints.h"

#include "core/ads/MozooAdapter.h"
#include "core/config/BuildSettings.h"
#include "core/config/TestHelper.h"
#include "platform/base/Format.h"
#include "platform/engine/Application.h"

namespace Com::Ombrix::Dornvale {

namespace {
using Helper::TestHelper;
namespace BuildSettings = Config::BuildSettings;

std::string Text(std::string_view setting) { return std::string(setting); }
} // namespace

// Endpoints::Put stores host and port together, so "--game-server localhost:9000" replaces both
// here and in Host, whatever the test flag says.
int DornvaleSFSConfig::Port() const {
    if (const auto& port = Endpoints::Current().gamePort) return *port;
    return TestHelper::IsTest() ? 9933 : 443;
}

std::string DornvaleSFSConfig::Host() const {
    if (const auto& host = Endpoints::Current().gameHost) return *host;
    return Text(TestHelper::IsTest() ? BuildSettings::SfsHostTest : BuildSettings::SfsHostProd);
}

// What counts is whether a choice was made, not its value: a stored "off" is a present false and
// wins over the base class's default.
bool DornvaleSFSConfig::UseTls() const { return Endpoints::Current().gameTls.value_or(ISFSConfig::UseTls()); }

// An empty string stands for no extra file, as it does in Endpoints::Set.
std::string DornvaleSFSConfig::ExtraCaFile() const { return Endpoints::Current().caFile.value_or(""); }

int DornvaleWSConfig::AppId() const { return TestHelper::IsTest() ? 9 : 8; }

// A given address arrives without trailing slashes, since Endpoints::Put strips them.
std::string DornvaleWSConfig::Host() const {
    if (const auto& url = Endpoints::Current().restUrl) return *url;
    return Text(TestHelper::IsTest() ? BuildSettings::WsHostTest : BuildSettings::WsHostProd);
}

std::string DornvaleWSConfig::AppVersion() const { return Engine::Application::Version(); }

std::string DornvaleAssetConfig::AssetBundleUrl() const {
    return AssetHost() + Base::Format("/bundle/{0}/dornvale/{1}/{2}", TestHelper::IsTest() ? "test" : "prod",
                                      Engine::Application::Version(), "android");
}

// Independent of AssetHost: overriding one leaves the other at its default.
std::string DornvaleAssetConfig::ImageHost() const {
    if (const auto& host = Endpoints::Current().imageHost) return *host;
    return BaseAssetConfig::ImageHost();
}

std::string DornvaleAssetConfig::AssetHost() const {
    if (const auto& host = Endpoints::Current().assetHost) return *host;
    return BaseAssetConfig::AssetHost();
}

std::string DornvaleMiscConfig::FacebookContactUrl() const { return Text(BuildSettings::SocialContactUrl); }

std::string DornvaleMiscConfig::ReportEmail() const { return Text(BuildSettings::ReportEmail); }

std::string DornvaleAttributionConfig::AttributioniOSId() const { return Text(BuildSettings::IosStoreId); }

std::string DornvaleAttributionConfig::AttributionAndroidId() const { return Text(BuildSettings::AndroidPackage); }

// Names the adapter's type without creating an adapter here.
Config::ComponentType DornvaleAdsConfig::AdsAdapterType() const { return Config::ComponentType::Of<Ads::MozooAdapter>(); }

std::string DornvaleAdsConfig::AppKey() const { return Text(BuildSettings::AdsAppKey); }

// Makes a new object on each call, as the other group getters here do. Two calls give different
// pointers but the same answers, so callers should not compare them by address.
std::shared_ptr<Config::ISFSConfig> DornvaleGameConfig::SFSConfig() const { return std::make_shared<DornvaleSFSConfig>(); }

std::shared_ptr<Config::IWSConfig> DornvaleGameConfig::WSConfig() const { return std::make_shared<DornvaleWSConfig>(); }

std::shared_ptr<Config::IAssetConfig> DornvaleGameConfig::AssetConfig() const {
    return std::make_shared<DornvaleAssetConfig>();
}

std::shared_ptr<Config::IMiscConfig> DornvaleGameConfig::MiscConfig() const { return std::make_shared<DornvaleMiscConfig>(); }

std::shared_ptr<Config::IAttributionConfig> DornvaleGameConfig::AttributionConfig() const {
    return std::make_shared<DornvaleAttributionConfig>();
}

std::shared_ptr<Config::IFeaturesConfig> DornvaleGameConfig::FeaturesConfig() const {
    return std::make_shared<DornvaleFeaturesConfig>();
}

std::shared_ptr<Config::IAdsConfig> DornvaleGameConfig::AdsConfig() const { return std::make_shared<DornvaleAdsConfig>(); }

// The base localisation settings are used unchanged, so there is no product class for them.
std::shared_ptr<Config::ILocalizeConfig> DornvaleGameConfig::LocalizeConfig() const {
    return std::make_shared<Config::GameConfig::BaseLocalizeConfig>();
}

} // namespace Com::Ombrix::Dornvale
