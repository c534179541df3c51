#pragma once

#include "core/config/IGameConfig.h"

#include <string>

namespace Com::Ombrix::Config {

// The general configuration of a product, with the default groups a product may reuse or extend.
class GameConfig : public IGeneralConfig {
public:
    class BaseLocalizeConfig : public ILocalizeConfig {
    public:
        std::string DefaultLocaleName() const override { return "France"; }
        std::string DefaultLocaleCode() const override { return "fr_FR"; }
        bool FallBackSystemLocale() const override { return true; }
    };

    class BaseMiscConfig : public IMiscConfig {
    public:
        std::string FacebookPermissions() const override { return "email"; }
        std::string PrivacyUrl() const override;
        std::string TermOfUseUrl() const override;
    };

    // The image host follows the test flag at every read.
    class BaseAssetConfig : public IAssetConfig {
    public:
        std::string ImageHost() const override;
        virtual std::string ImageDomainTest() const;
        virtual std::string ImageDomainProd() const;
        virtual std::string AssetHost() const;
    };

    class BaseFeaturesConfig : public IFeaturesConfig {
    public:
        bool AllowInviteAlly() const override { return false; }
        bool AllowDenyConsentExplicit() const override { return false; }
        std::string CurrencySymbol() const override { return "€"; }
    };

    class BaseAttributionConfig : public IAttributionConfig {
    public:
        std::string AttributionKey() const override;
    };
};

} // namespace Com::Ombrix::Config
