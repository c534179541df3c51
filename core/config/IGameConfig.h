#pragma once

#include "core/config/ComponentType.h"

#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::Smartfox {
class ISfsModule;
}
namespace Com::Ombrix::WebService {
class IWSModule;
}

namespace Com::Ombrix::Config {

// What a configuration holder hands out.
class IGameConfig {
public:
    virtual ~IGameConfig() = default;
};

// The real-time server.
class ISFSConfig {
public:
    virtual ~ISFSConfig() = default;
    virtual int Port() const = 0;
    virtual std::string Host() const = 0;
    virtual std::string Zone() const = 0;
    virtual int ClientVersion() const = 0;
    // Whether the connection is encrypted: by default on the production port only.
    virtual bool UseTls() const { return Port() == 443; }
    // A PEM file of CAs its certificate may be signed by, beside the system's; empty for none.
    virtual std::string ExtraCaFile() const { return {}; }
};

// The REST service; Host is its base URL.
class IWSConfig {
public:
    virtual ~IWSConfig() = default;
    virtual int AppId() const = 0;
    virtual std::string Host() const = 0;
    virtual std::string AppVersion() const = 0;
};

class IAssetConfig {
public:
    virtual ~IAssetConfig() = default;
    virtual std::string AssetBundleUrl() const = 0;
    virtual std::string ImageHost() const = 0;
};

class IMiscConfig {
public:
    virtual ~IMiscConfig() = default;
    virtual std::string FacebookPermissions() const = 0;
    virtual std::string PrivacyUrl() const = 0;
    virtual std::string FacebookContactUrl() const = 0;
    virtual std::string TermOfUseUrl() const = 0;
    virtual std::string ReportEmail() const = 0;
};

class IAttributionConfig {
public:
    virtual ~IAttributionConfig() = default;
    virtual std::string AttributionKey() const = 0;
    virtual std::string AttributioniOSId() const = 0;
    virtual std::string AttributionAndroidId() const = 0;
};

class IFeaturesConfig {
public:
    virtual ~IFeaturesConfig() = default;
    virtual bool AllowInviteAlly() const = 0;
    virtual bool AllowDenyConsentExplicit() const = 0;
    virtual std::string CurrencySymbol() const = 0;
};

class IAdsConfig {
public:
    virtual ~IAdsConfig() = default;
    // The ads adapter component to create.
    virtual ComponentType AdsAdapterType() const = 0;
    virtual std::string AppKey() const = 0;
};

class ILocalizeConfig {
public:
    virtual ~ILocalizeConfig() = default;
    virtual std::string DefaultLocaleName() const = 0;
    virtual std::string DefaultLocaleCode() const = 0;
    // With no stored locale, take the device's system language instead of DefaultLocaleCode.
    virtual bool FallBackSystemLocale() const = 0;
};

// The general configuration: one group per concern, a new group object on every read.
class IGeneralConfig : public IGameConfig {
public:
    virtual std::shared_ptr<ISFSConfig> SFSConfig() const = 0;
    virtual std::shared_ptr<IWSConfig> WSConfig() const = 0;
    virtual std::shared_ptr<IAssetConfig> AssetConfig() const = 0;
    virtual std::shared_ptr<IMiscConfig> MiscConfig() const = 0;
    virtual std::shared_ptr<IAttributionConfig> AttributionConfig() const = 0;
    virtual std::shared_ptr<IFeaturesConfig> FeaturesConfig() const = 0;
    virtual std::shared_ptr<IAdsConfig> AdsConfig() const = 0;
    virtual std::shared_ptr<ILocalizeConfig> LocalizeConfig() const = 0;
};

// The real-time modules in the order of registration, initialisation and dispatch.
class ISfsModuleConfig : public IGameConfig {
public:
    virtual const std::vector<std::shared_ptr<Smartfox::ISfsModule>>& Modules() const = 0;
};

// The REST modules in the order of registration and initialisation.
class IWSModuleConfig : public IGameConfig {
public:
    virtual const std::vector<std::shared_ptr<WebService::IWSModule>>& Modules() const = 0;
};

} // namespace Com::Ombrix::Config
