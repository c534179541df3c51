#pragma once

#include "core/config/IGameConfig.h"
#include "core/datastructures/NList.h"
#include "core/di/Inject.h"
#include "core/language/ILocalizeText.h"
#include "core/language/ITranslationSource.h"
#include "platform/base/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Com::Ombrix::Language {

// One entry of a locale's translation list, as the service sends it and the cache file keeps it.
struct TranslationElement {
    std::string name;                    // the key
    std::optional<std::string> content;  // the text; none when the service sent null
};

// The "data" of the service's reply.
struct TranslationElements {
    int revision = 0;
    std::string locale;
    std::vector<TranslationElement> list;
};

// The service's whole reply, as read from its raw text.
struct TranslationResponse {
    TranslationElements data;
};

struct ChangeLanguageFailedArgs {
    // The locale whose texts could not be had.
    std::string Locale;
};

struct ChangeLocalizeVariableArgs {
    // The name of the variable that was set.
    std::string Variable;
};

// The texts of the current locale by translation key. Each locale's table comes from the
// translation service and is cached in a file of its own, with its revision in the settings, so a
// start shows the cached texts at once and asks the service only for a newer revision. Registered
// texts are re-texted whenever a table is applied or a variable is set.
class LanguageManager final : public Core::IInjectable {
public:
    // Chooses the locale: the stored one, else (with the fallback) the device's language, else the
    // default; the choice is stored.
    explicit LanguageManager(const Config::ILocalizeConfig& config);
    // A manager on a fixed locale, with no default and no stored choice.
    explicit LanguageManager(std::string currentLocale);

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    // Applies the current locale's cache and asks the service for anything newer than its revision.
    void Initialize();

    // The key itself when it is empty, when no locale or no table is loaded, or when the table lacks
    // it (the last case is logged as a warning).
    std::string Get(const std::string& key) const;
    const std::string& CurrentLocale() const { return _currentLocale; }

    // Switches to another locale: its cache at once when there is one, then all its texts from the
    // service. An empty locale or the current one does nothing. The locale is stored as the choice
    // only once its texts are shown, so a failed switch leaves the next start on the texts it has.
    void LoadTranslations(const std::string& locale);
    // Asks again for the texts of the latest locale whose fetch failed with none of its texts on
    // the device, as after a sign-in, once the service answers; nothing otherwise.
    void RetryFailedFetch();
    // The revision of the locale's cached texts; -1 when none was ever stored.
    int GetLanguageRevision(const std::string& locale) const;

    // Registers a text and sets it at once; it must be removed before it is destroyed.
    void AddEntity(ILocalizeText* entity);
    // The last registered text takes the removed one's place.
    void RemoveEntity(ILocalizeText* entity);

    void SetLocalizeVariable(const std::string& variable, const std::string& value);
    // "" for an empty name or one never set.
    std::string GetLocalizeVariable(const std::string& variable) const;

    // Sets each listed key to its text, in order; keys not listed keep theirs.
    void Parse(const std::vector<TranslationElement>& list);

    // Raised with the manager as sender after a locale's texts have been applied and re-texted.
    Base::Event<> ChangeLanguageHandler;
    // Raised with the manager as sender when a locale with no texts on the device could not be
    // switched to: the service failed or its reply could not be read. The current locale stays.
    Base::Event<ChangeLanguageFailedArgs> ChangeLanguageFailedHandler;
    // Raised with the manager as sender after a variable has been set and the texts re-texted.
    Base::Event<ChangeLocalizeVariableArgs> ChangeLocalizeVariableHandler;

private:
    // A registered text; for an engine component also its life, so a text destroyed without being
    // removed is passed over instead of written to.
    struct LocalizeEntry {
        ILocalizeText* entity = nullptr;
        std::weak_ptr<const void> life;
        bool engineObject = false;

        bool Alive() const { return entity && (!engineObject || !life.expired()); }
        friend bool operator==(const LocalizeEntry& a, const LocalizeEntry& b) { return a.entity == b.entity; }
    };

    std::string GetLocalLocale(bool fallBackSystemLocale) const;
    void Retrieve(const std::string& locale, int revision);
    void OnRetrieveTranslation(const std::string& askedLocale, const std::optional<std::string>& rawText);
    void OnCheckRevision(const std::string& askedLocale, const std::optional<std::string>& rawText);
    // The reply's texts, or none when the call failed or its text cannot be read.
    static std::optional<TranslationElements> ReadReply(const std::optional<std::string>& rawText);
    // An answer for a locale that is neither shown nor the last one asked for comes too late: the
    // player has chosen another since. It is cached, not shown.
    bool IsShown(const std::string& askedLocale) const;
    void CreateCacheFile(const std::string& locale, int revision, const std::vector<TranslationElement>& list);
    void UpdateEntities();
    // The locale shown becomes the one the next start begins with.
    void SetCurrentLocale(const std::string& locale);

    std::shared_ptr<ITranslationSource> _translationService;
    std::string _defaultLocaleCode;
    std::unordered_map<std::string, std::optional<std::string>> _languageData;
    std::unordered_map<std::string, std::string> _localizeVariable;
    std::unordered_map<std::string, std::string> _systemLocale;
    std::string _currentLocale;
    Core::DataStructures::NList<LocalizeEntry> _localizeElement;
    // The locale of the latest retrieval.
    std::string _requestedLocale;
    // That retrieval got no texts and had none cached.
    bool _retrievalFailed = false;
};

// The current locale's text of the key through GlobalManager::languageManager(); the key itself
// until start-up has made the manager.
std::string Translate(const std::string& key);

} // namespace Com::Ombrix::Language
