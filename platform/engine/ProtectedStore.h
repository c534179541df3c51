#pragma once

#include <optional>
#include <string>

namespace Engine {

// The store for secrets: text values by key, committed at once to "protected.sqlite" in the data
// folder, a file readable and writable by its owner only. No value ever reaches the log.
// Until SetFolder is called the values live in memory only. Main thread only.
class ProtectedStore {
public:
    // Opens (or creates) the store in this folder; values written before are not carried over.
    static void SetFolder(const std::string& folder);

    static void Save(const std::string& key, const std::string& value);
    static std::optional<std::string> Load(const std::string& key);
    static bool Has(const std::string& key);
    static void Remove(const std::string& key);
    static void RemoveAll();

    // Changes are committed when the calls above return; this also waits until the journal holds
    // nothing of a changed or removed value (done on a worker moments after each change).
    static void Flush();
};

} // namespace Engine
