/*
 * Forwards each static call to one process-wide PrefsFile, which is built on first use and holds
 * values in memory until SetFolder opens its file.
 */
#include "platform/engine/ProtectedStore.h"

#include "platform/engine/Prefs.h"

namespace Engine {

namespace {

PrefsFile& SecretStore() {
    static PrefsFile store("protected.sqlite", PrefsFile::Access::Secret);
    return store;
}

} // namespace

void ProtectedStore::SetFolder(const std::string& folder) { SecretStore().Open(folder); }

void ProtectedStore::Save(const std::string& key, const std::string& value) { SecretStore().Write(key, value); }

std::optional<std::string> ProtectedStore::Load(const std::string& key) {
    std::optional<PrefsFile::Value> value = SecretStore().Read(key);
    // The store can hold ints and floats too, so a value that isn't text loads as nothing, just
    // like a missing key. The text is moved out of the local result.
    std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text != nullptr ? std::optional(std::move(*text)) : std::nullopt;
}

bool ProtectedStore::Has(const std::string& key) { return SecretStore().Read(key).has_value(); }
void ProtectedStore::Remove(const std::string& key) { SecretStore().Delete(key); }
void ProtectedStore::RemoveAll() { SecretStore().DeleteAll(); }
void ProtectedStore::Flush() { SecretStore().WaitForScrub(); }

} // namespace Engine
