#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Platform::Realtime {

class ParamObject;
using ParamObjectPtr = std::shared_ptr<ParamObject>;

// The value types a parameter object holds. The numbers are the type tags of the wire format.
enum class ParamType : std::uint8_t {
    Bool = 1,
    Byte = 2,
    Short = 3,
    Int = 4,
    Long = 5,
    Double = 6,
    UtfString = 7,
    ByteArray = 8,
    ShortArray = 9,
    IntArray = 10,
    UtfStringArray = 11,
    ParamObject = 12,
    ParamObjectArray = 13,
};

const char* ParamTypeName(ParamType type);

// A typed, string-keyed parameter object: what login and extension requests carry and what the
// server answers with.
//
// Keys keep their insertion order; a Put on an existing key replaces its value in place. A missing
// key, or a key holding another type, reads as the type's default (0, false, "", empty, nullptr);
// TypeOf tells those cases apart. Nested objects are shared, not copied, as the callers expect of a
// reference type.
class ParamObject {
public:
    using Value = std::variant<bool, std::uint8_t, std::int16_t, std::int32_t, std::int64_t, double, std::string,
                               std::vector<std::uint8_t>, std::vector<std::int16_t>, std::vector<std::int32_t>,
                               std::vector<std::string>, ParamObjectPtr, std::vector<ParamObjectPtr>>;

    struct Entry {
        std::string key;
        Value value;
    };

    static ParamObjectPtr NewInstance();

    bool ContainsKey(const std::string& key) const;
    std::size_t Size() const { return _entries.size(); }
    std::vector<std::string> GetKeys() const;
    bool RemoveElement(const std::string& key);
    std::optional<ParamType> TypeOf(const std::string& key) const;

    void PutBool(const std::string& key, bool value);
    void PutByte(const std::string& key, std::uint8_t value);
    void PutShort(const std::string& key, std::int16_t value);
    void PutInt(const std::string& key, std::int32_t value);
    void PutLong(const std::string& key, std::int64_t value);
    void PutDouble(const std::string& key, double value);
    void PutUtfString(const std::string& key, std::string value);
    void PutByteArray(const std::string& key, std::vector<std::uint8_t> value);
    void PutShortArray(const std::string& key, std::vector<std::int16_t> value);
    void PutIntArray(const std::string& key, std::vector<std::int32_t> value);
    void PutUtfStringArray(const std::string& key, std::vector<std::string> value);
    void PutParamObject(const std::string& key, ParamObjectPtr value);
    void PutParamObjectArray(const std::string& key, std::vector<ParamObjectPtr> value);

    bool GetBool(const std::string& key) const;
    std::uint8_t GetByte(const std::string& key) const;
    std::int16_t GetShort(const std::string& key) const;
    std::int32_t GetInt(const std::string& key) const;
    std::int64_t GetLong(const std::string& key) const;
    double GetDouble(const std::string& key) const;
    std::string GetUtfString(const std::string& key) const;
    std::vector<std::uint8_t> GetByteArray(const std::string& key) const;
    // The same bytes read as signed values (200 reads as -56).
    std::vector<std::int8_t> GetSByteArray(const std::string& key) const;
    std::vector<std::int16_t> GetShortArray(const std::string& key) const;
    std::vector<std::int32_t> GetIntArray(const std::string& key) const;
    std::vector<std::string> GetUtfStringArray(const std::string& key) const;
    ParamObjectPtr GetParamObject(const std::string& key) const;
    std::vector<ParamObjectPtr> GetParamObjectArray(const std::string& key) const;

    // Deep: same keys in the same order with equal values; nested objects compare by content.
    bool Equals(const ParamObject& other) const;
    // One line, keys in order, with each value's type: {"a": int 1, "b": utf "x"}.
    std::string Dump() const;

    // The entries in key order, for the codec and for readers that walk every key.
    const std::vector<Entry>& Entries() const { return _entries; }
    // Room for `count` keys, for a builder that knows how many it will put.
    void Reserve(std::size_t count) { _entries.reserve(count); }
    // Stores a value as the typed Put of its type would.
    void Put(std::string key, Value value);

private:
    std::optional<std::size_t> IndexOf(const std::string& key) const;
    const Value* Find(const std::string& key) const;
    template <class T>
    T Get(const std::string& key) const;
    void RebuildIndex();

    std::vector<Entry> _entries;
    // Key to entry position, kept only once an object grows past a few keys, so that lookups stay
    // cheap on large objects and small ones pay nothing for it.
    std::unordered_map<std::string, std::size_t> _index;
};

ParamType TypeOfValue(const ParamObject::Value& value);

} // namespace Platform::Realtime
