/*
 * Keeps the table of translated texts for the chosen locale and pushes them into the registered
 * texts. Initialize, LoadTranslations and RetryFailedFetch all end in Retrieve, which applies a
 * cached table at once and then asks the injected service. With a cache, the reply is merged and
 * cached without an event; without one, it decides between switching the locale and raising the
 * failure. Replies can arrive after another locale was asked for, so _requestedLocale and
 * _currentLocale decide what is still shown. Construction only picks the locale, and Initialize
 * must follow injection or the service is not asked.
 */
#include "core/language/LanguageManager.h"

#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/language/PathHelper.h"
#include "core/language/TranslationJson.h"
#include "core/storage/StorageManager.h"
#include "core/utils/FileUtils.h"
#include "core/utils/JsonHelper.h"
#include "platform/base/Format.h"
#include "platform/base/Hash.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Com::Ombrix::Language {

namespace {

using Storage::StorageKey;
using Storage::StorageManager;

// A revision outside the int range is refused, never wrapped.
int RevisionOf(const nlohmann::json& value) {
    if (value.is_null()) return 0;
    // The parser stores 7 as unsigned and -1 as signed, so each kind has its own range check.
    // 3000000000 or 2.5 reaches the throw, which makes ReadReply give up the whole reply.
    if (value.is_number_unsigned()) {
        if (const auto number = value.get<std::uint64_t>(); number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        if (const auto number = value.get<std::int64_t>();
            number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
    }
    throw std::invalid_argument("the translations' revision is not an int");
}

// Hashing gives a file name of 32 hexadecimal digits whatever characters the locale holds.
// CreateCacheFile builds the same folder and name separately, so the two must change together.
std::string CachePath(const std::string& locale) {
    return Helper::PathHelper::Combine(Helper::PathHelper::LangFolder(), Base::Md5Hex(locale));
}

// For en_US the settings key is lang.en_US.revision.
std::string RevisionKey(const std::string& locale) { return Base::Format("{0}.{1}.{2}", "lang", locale, "revision"); }

} // namespace

LanguageManager::LanguageManager(const Config::ILocalizeConfig& config)
    : _defaultLocaleCode(config.DefaultLocaleCode()),
      _systemLocale{{"English", "en_US"}, {config.DefaultLocaleName(), config.DefaultLocaleCode()}} {
    // Reads _defaultLocaleCode and _systemLocale, so it runs once both are filled.
    _currentLocale = GetLocalLocale(config.FallBackSystemLocale());
}

LanguageManager::LanguageManager(std::string currentLocale) : _currentLocale(std::move(currentLocale)) {}

void LanguageManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&LanguageManager::_translationService);
}

// The map knows only English and the default locale's own language name, so another device
// language ends at the default code. The choice is saved, so later starts return early with the
// stored value and no longer look at the device's language.
std::string LanguageManager::GetLocalLocale(bool fallBackSystemLocale) const {
    if (std::string stored = StorageManager::Load(StorageKey::Locale, ""); !stored.empty()) return stored;
    std::string locale = _defaultLocaleCode;
    if (fallBackSystemLocale) {
        if (const auto found = _systemLocale.find(Engine::Application::SystemLanguage()); found != _systemLocale.end())
            locale = found->second;
    }
    StorageManager::Save(StorageKey::Locale, locale);
    return locale;
}

void LanguageManager::Initialize() { Retrieve(_currentLocale, GetLanguageRevision(_currentLocale)); }

std::string LanguageManager::Get(const std::string& key) const {
    // Texts can be registered before the first table arrives; returning the key here spares a
    // warning for each of them.
    if (key.empty() || _currentLocale.empty() || _languageData.empty()) return key;
    // A key whose content is null counts as present: it shows as the key, without a warning.
    if (const auto found = _languageData.find(key); found != _languageData.end()) return found->second.value_or(key);
    Engine::Debug::LogWarning("Locale " + _currentLocale + " missing language key: " + key);
    return key;
}

void LanguageManager::LoadTranslations(const std::string& locale) {
    if (locale.empty() || locale == _currentLocale) return;
    Retrieve(locale, -1);
}

void LanguageManager::RetryFailedFetch() {
    // Retrieve clears the flag at once, so a second call while the retry is pending does nothing.
    if (_retrievalFailed) Retrieve(_requestedLocale, -1);
}

int LanguageManager::GetLanguageRevision(const std::string& locale) const {
    return StorageManager::LoadInt(RevisionKey(locale), -1);
}

void LanguageManager::Retrieve(const std::string& locale, int revision) {
    _requestedLocale = locale;
    _retrievalFailed = false;
    const std::string path = CachePath(locale);
    bool cached = false;
    if (Utils::FileUtils::Exist(path)) {
        // Stays without a value when reading fails, which tells a broken cache from a valid list
        // with no entries.
        std::optional<std::vector<TranslationElement>> list;
        try {
            const std::string text = Utils::FileUtils::ReadAllText(path);
            if (text.empty()) {
                SetCurrentLocale(locale);
                return;
            }
            list = Utils::JsonHelper::JsonToArray<TranslationElement>(text);
        } catch (const std::exception&) {
            list.reset();
        }
        if (list) {
            // The locale goes first because Get returns bare keys while it is empty, and listeners
            // of the event then see the new one.
            SetCurrentLocale(locale);
            Parse(*list);
            UpdateEntities();
            ChangeLanguageHandler.Raise(this);
            cached = true;
        } else {
            // A cache that cannot be read is fetched again in full, as if there were none.
            Engine::Debug::LogWarning("The cached translations of " + locale + " cannot be read: fetching them again");
            // The stored revision describes texts that could not be read. Asking only for texts
            // newer than, say, 12 would leave out the older ones.
            revision = -1;
        }
    }

    if (!_translationService) return;
    // The callbacks hold a plain pointer to this manager, so they must not run after it is
    // destroyed.
    if (cached) {
        _translationService->LoadTexts(locale, revision,
                                      [this, locale](const std::optional<std::string>& r) { OnCheckRevision(locale, r); });
    } else {
        _translationService->LoadTexts(locale, revision,
                                      [this, locale](const std::optional<std::string>& r) { OnRetrieveTranslation(locale, r); });
    }
}

// A missing data object fails the reply, but a missing or null list does not: a data object with
// revision 7, locale en_US and no list gives revision 7 and no texts.
std::optional<TranslationElements> LanguageManager::ReadReply(const std::optional<std::string>& rawText) {
    if (!rawText) return std::nullopt;
    try {
        const auto reply = nlohmann::json::parse(*rawText);
        TranslationResponse read;
        const auto data = reply.find("data");
        if (data == reply.end() || !data->is_object()) throw std::invalid_argument("no data");
        if (const auto revision = data->find("revision"); revision != data->end())
            read.data.revision = RevisionOf(*revision);
        read.data.locale = TextOf(*data, "locale").value_or("");
        if (const auto list = data->find("list"); list != data->end() && !list->is_null())
            read.data.list = list->get<std::vector<TranslationElement>>();
        // A member of a local is not moved implicitly on return; without std::move the whole list
        // would be copied.
        return std::move(read.data);
    } catch (const std::exception&) {
        // The size only: the body is the service's, not ours to log.
        Engine::Debug::LogWarning("Unreadable translations of " + std::to_string(rawText->size()) + " bytes");
        return std::nullopt;
    }
}

void LanguageManager::OnRetrieveTranslation(const std::string& askedLocale, const std::optional<std::string>& rawText) {
    const auto reply = ReadReply(rawText);
    if (!reply) {
        // A late failure for a locale since abandoned still raises the event but must not mark the
        // newer request as failed.
        if (askedLocale == _requestedLocale) _retrievalFailed = true;
        ChangeLanguageFailedHandler.Raise(this, ChangeLanguageFailedArgs{askedLocale});
        return;
    }
    CreateCacheFile(reply->locale, reply->revision, reply->list);
    if (!IsShown(askedLocale)) return;
    Parse(reply->list);
    SetCurrentLocale(reply->locale);
    UpdateEntities();
    ChangeLanguageHandler.Raise(this);
}

void LanguageManager::OnCheckRevision(const std::string& askedLocale, const std::optional<std::string>& rawText) {
    const auto reply = ReadReply(rawText);
    // The cached texts are already applied, so a failed check is passed over without an event.
    if (!reply) return;
    if (IsShown(askedLocale)) Parse(reply->list);
    CreateCacheFile(reply->locale, reply->revision, reply->list);
}

void LanguageManager::SetCurrentLocale(const std::string& locale) {
    _currentLocale = locale;
    StorageManager::Save(StorageKey::Locale, locale);
}

bool LanguageManager::IsShown(const std::string& askedLocale) const {
    // With en_US shown and fr_FR asked for after de_DE, a late de_DE reply gives false, while one
    // for en_US still gives true.
    return askedLocale == _requestedLocale || askedLocale == _currentLocale;
}

void LanguageManager::Parse(const std::vector<TranslationElement>& list) {
    // When a name occurs twice in the list, the later entry wins.
    for (const TranslationElement& element : list) _languageData[element.name] = element.content;
}

void LanguageManager::CreateCacheFile(const std::string& locale, int revision,
                                      const std::vector<TranslationElement>& list) {
    // A failed write leaves no file, so the next start asks for the texts again.
    (void)Utils::FileUtils::CreateFile(Helper::PathHelper::LangFolder(), Base::Md5Hex(locale),
                                       Utils::JsonHelper::ArrayToJson(list));
    StorageManager::Save(RevisionKey(locale), revision);
}

void LanguageManager::UpdateEntities() {
    // The count is taken once: texts added during the loop were already set by AddEntity.
    const int count = _localizeElement.Count();
    for (int i = 0; i < count; ++i) {
        // A copy: re-texting may register or remove texts.
        const LocalizeEntry entry = _localizeElement[i];
        if (entry.Alive()) entry.entity->SetText(Get(entry.entity->Key()));
    }
    // Going backwards matters because removal moves the last entry into the gap. With five entries
    // and a dead one at 2, entry 4 moves there, and it was already checked.
    for (int i = _localizeElement.Count(); i-- > 0;)
        if (!_localizeElement[i].Alive()) _localizeElement.UnorderedRemoveAt(i);
}

void LanguageManager::AddEntity(ILocalizeText* entity) {
    if (!entity) return;
    LocalizeEntry entry;
    entry.entity = entity;
    // A text that is no engine object has no life token and counts as alive until it is removed.
    if (const auto* object = dynamic_cast<const Engine::Object*>(entity)) {
        entry.life = object->LifeToken();
        entry.engineObject = true;
    }
    _localizeElement.Add(std::move(entry));
    entity->SetText(Get(entity->Key()));
}

void LanguageManager::RemoveEntity(ILocalizeText* entity) {
    if (!entity) return;
    // Entries compare by pointer alone, so this one needs no life token to match.
    LocalizeEntry entry;
    entry.entity = entity;
    _localizeElement.UnorderedRemove(entry);
}

void LanguageManager::SetLocalizeVariable(const std::string& variable, const std::string& value) {
    // Stored before the texts are set again, so a text that calls GetLocalizeVariable while being
    // set gets the new value.
    _localizeVariable[variable] = value;
    UpdateEntities();
    ChangeLocalizeVariableHandler.Raise(this, ChangeLocalizeVariableArgs{variable});
}

std::string LanguageManager::GetLocalizeVariable(const std::string& variable) const {
    if (variable.empty()) return {};
    const auto found = _localizeVariable.find(variable);
    return found == _localizeVariable.end() ? std::string() : found->second;
}

std::string Translate(const std::string& key) {
    const auto& manager = Core::GlobalManager::languageManager();
    return manager ? manager->Get(key) : key;
}

} // namespace Com::Ombrix::Language
