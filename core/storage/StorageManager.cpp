/*
 * Routes each setting to one of two stores by its name: the login token goes to ProtectedStore,
 * the rest to Prefs. Enum overloads turn the key into its name with KeyOf, so both kinds of key
 * meet the same IsProtected test. Numbers and flags aimed at the token are refused with a warning
 * on save, and on load they quietly give the caller's default.
 */
#include "core/storage/StorageManager.h"

#include "core/systemutility/Console.h"
#include "core/utils/ParseInteger.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/ProtectedStore.h"


namespace Com::Ombrix::Storage {

namespace {
using Engine::Prefs;
using Engine::ProtectedStore;

std::string KeyOf(StorageKey key) { return std::string(Name(key)); }

// Compares text rather than the enum, so a caller passing the plain string "OmbrixToken" is routed
// like one passing the member.
bool IsProtected(const std::string& key) { return key == Name(StorageKey::OmbrixToken); }

// The token is text: a number or flag written under its name is refused rather than put in the
// preferences.
bool RefusedAsProtected(const std::string& key) {
    if (!IsProtected(key)) return false;
    // Logs the key's name alone; the refused value must not reach the log.
    SystemUtility::Console::LogWarning("StorageManager: " + key + " holds text only");
    return true;
}

} // namespace

void StorageManager::Save(StorageKey key, const std::string& value) {
    const std::string name = KeyOf(key);
    if (IsProtected(name)) ProtectedStore::Save(name, value);
    else Prefs::SetString(name, value);
}

void StorageManager::Save(StorageKey key, int value) { Save(KeyOf(key), value); }

void StorageManager::Save(StorageKey key, bool value) { Save(KeyOf(key), value); }

void StorageManager::Save(StorageKey key, float value) {
    const std::string name = KeyOf(key);
    if (!RefusedAsProtected(name)) Prefs::SetFloat(name, value);
}

// Written as decimal text through SetString, so it has to be read back with LoadLong, which parses
// that text; LoadInt asks for a stored integer instead.
void StorageManager::Save(StorageKey key, std::int64_t value) {
    const std::string name = KeyOf(key);
    if (!RefusedAsProtected(name)) Prefs::SetString(name, std::to_string(value));
}

// The conditional yields an int, which selects the int overload below; that overload also does the
// token check.
void StorageManager::Save(const std::string& key, bool value) { Save(key, value ? 1 : 0); }

void StorageManager::Save(const std::string& key, int value) {
    if (!RefusedAsProtected(key)) Prefs::SetInt(key, value);
}

std::string StorageManager::Load(StorageKey key, const std::string& defaultValue) {
    return Load(KeyOf(key), defaultValue);
}

std::string StorageManager::Load(const std::string& key, const std::string& defaultValue) {
    if (IsProtected(key)) return ProtectedStore::Load(key).value_or(defaultValue);
    return Prefs::GetString(key, defaultValue);
}

int StorageManager::LoadInt(StorageKey key, int defaultValue) { return LoadInt(KeyOf(key), defaultValue); }

int StorageManager::LoadInt(const std::string& key, int defaultValue) {
    return IsProtected(key) ? defaultValue : Prefs::GetInt(key, defaultValue);
}

std::int64_t StorageManager::LoadLong(StorageKey key, std::int64_t defaultValue) {
    return LoadLong(KeyOf(key), defaultValue);
}

std::int64_t StorageManager::LoadLong(const std::string& key, std::int64_t defaultValue) {
    // A missing key leaves here, so the warning below is reached only when a stored value fails to
    // parse.
    if (IsProtected(key) || !Prefs::HasKey(key)) return defaultValue;
    if (const auto value = Utils::Detail::ParseInt64(Prefs::GetString(key))) return *value;
    SystemUtility::Console::LogWarning("StorageManager: " + key + " is not a 64-bit integer; the default is used");
    return defaultValue;
}

bool StorageManager::LoadBool(StorageKey key, bool defaultValue) { return LoadBool(KeyOf(key), defaultValue); }

// The default travels through LoadInt as 1 or 0 and is turned back by the comparison: true becomes
// 1, and 1 != 0 is true.
bool StorageManager::LoadBool(const std::string& key, bool defaultValue) {
    return LoadInt(key, defaultValue ? 1 : 0) != 0;
}

float StorageManager::LoadFloat(StorageKey key, float defaultValue) {
    const std::string name = KeyOf(key);
    return IsProtected(name) ? defaultValue : Prefs::GetFloat(name, defaultValue);
}

bool StorageManager::HasKey(StorageKey key) { return HasKey(KeyOf(key)); }

bool StorageManager::HasKey(const std::string& key) {
    return IsProtected(key) ? ProtectedStore::Has(key) : Prefs::HasKey(key);
}

void StorageManager::Remove(StorageKey key) { Remove(KeyOf(key)); }

void StorageManager::Remove(const std::string& key) {
    if (IsProtected(key)) ProtectedStore::Remove(key);
    else Prefs::DeleteKey(key);
}

// Both stores have to be emptied, since the token is not among the preferences.
void StorageManager::RemoveAll() {
    Prefs::DeleteAll();
    ProtectedStore::RemoveAll();
}

} // namespace Com::Ombrix::Storage
