#pragma once

#include "core/config/GameConfig.h"

namespace Com::Ombrix::Dornvale {

// The real-time server: port 9933 and the test host in the test environment, else 443 and the
// production host.
class DornvaleSFSConfig final : public Config::ISFSConfig {
public:
    int Port() const override;
    std::string Host() const override;
    std::string Zone() const override { return "Dornvale"; }
    int ClientVersion() const override { return 11; }
    bool UseTls() const override;
    std::string ExtraCaFile() const override;
};

// The REST service: application id 9 and the test base URL in the test environment, else 8 and the
// production one.
class DornvaleWSConfig final : public Config::IWSConfig {
public:
    int AppId() const override;
    std::string Host() const override;
    std::string AppVersion() const override;
};

class DornvaleAssetConfig final : public Config::GameConfig::BaseAssetConfig {
public:
    std::string AssetBundleUrl() const override;
    std::string ImageHost() const override;
    std::string AssetHost() const override;
};

class DornvaleMiscConfig final : public Config::GameConfig::BaseMiscConfig {
public:
    std::string FacebookContactUrl() const override;
    std::string ReportEmail() const override;
};

class DornvaleAttributionConfig final : public Config::GameConfig::BaseAttributionConfig {
public:
    std::string AttributioniOSId() const override;
    std::string AttributionAndroidId() const override;
};

class DornvaleFeaturesConfig final : public Config::IFeaturesConfig {
public:
    bool AllowInviteAlly() const override { return false; }
    bool AllowDenyConsentExplicit() const override { return true; }
    std::string CurrencySymbol() const override { return "€"; }
};

class DornvaleAdsConfig final : public Config::IAdsConfig {
public:
    Config::ComponentType AdsAdapterType() const override;
    std::string AppKey() const override;
};

// The product's general configuration. The environment-dependent values read the test flag when
// they are read, not when the group is made.
class DornvaleGameConfig final : public Config::GameConfig {
public:
    std::shared_ptr<Config::ISFSConfig> SFSConfig() const override;
    std::shared_ptr<Config::IWSConfig> WSConfig() const override;
    std::shared_ptr<Config::IAssetConfig> AssetConfig() const override;
    std::shared_ptr<Config::IMiscConfig> MiscConfig() const override;
    std::shared_ptr<Config::IAttributionConfig> AttributionConfig() const override;
    std::shared_ptr<Config::IFeaturesConfig> FeaturesConfig() const override;
    std::shared_ptr<Config::IAdsConfig> AdsConfig() const override;
    std::shared_ptr<Config::ILocalizeConfig> LocalizeConfig() const override;
};

} // namespace Com::Ombrix::Dornvale
