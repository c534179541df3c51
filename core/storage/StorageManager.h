#pragma once

#include "core/storage/StorageKey.h"

#include <cstdint>
#include <string>

namespace Com::Ombrix::Storage {

// Every setting that survives a restart, in the engine's preferences under the key's name, each
// write committed at once. Booleans are stored as 1 or 0 (any non-zero integer reads as true),
// 64-bit integers as decimal text. A value that is missing, of another type, or not a number where
// one is asked for reads as the caller's default.
//
// The login token OmbrixToken (the member or the text key of that name) lives apart, in the
// protected store, and holds text only: it never reaches the preferences or the log.
class StorageManager {
public:
    static void Save(StorageKey key, const std::string& value);
    static void Save(StorageKey key, const char* value) { Save(key, std::string(value)); }
    static void Save(StorageKey key, int value);
    static void Save(StorageKey key, bool value);
    static void Save(StorageKey key, float value);
    static void Save(StorageKey key, std::int64_t value);
    static void Save(const std::string& key, bool value);
    static void Save(const std::string& key, int value);

    static std::string Load(StorageKey key, const std::string& defaultValue);
    static std::string Load(const std::string& key, const std::string& defaultValue);
    static int LoadInt(StorageKey key, int defaultValue);
    static int LoadInt(const std::string& key, int defaultValue);
    static std::int64_t LoadLong(StorageKey key, std::int64_t defaultValue);
    static std::int64_t LoadLong(const std::string& key, std::int64_t defaultValue);
    static bool LoadBool(StorageKey key, bool defaultValue);
    static bool LoadBool(const std::string& key, bool defaultValue);
    static float LoadFloat(StorageKey key, float defaultValue);

    static bool HasKey(StorageKey key);
    static bool HasKey(const std::string& key);
    static void Remove(StorageKey key);
    static void Remove(const std::string& key);
    // Every stored value, the login token included.
    static void RemoveAll();
};

} // namespace Com::Ombrix::Storage
