/*
 * Keeps typed key-value pairs in insertion order in _entries and resolves keys through IndexOf.
 * Past eight keys, _index maps each key to its position; at eight or fewer it stays empty and
 * lookups scan the vector. Put and RemoveElement must each leave _index either empty or exact,
 * because IndexOf trusts it whenever it holds anything. Comparing and dumping walk the entries in
 * order and recurse into nested objects.
 */
#include "platform/realtime/ParamObject.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <type_traits>

namespace Platform::Realtime {

namespace {

// Below this many keys a linear scan beats hashing the key.
constexpr std::size_t IndexThreshold = 8;

bool SameValue(const ParamObject::Value& a, const ParamObject::Value& b);

// Two null pointers match, and a null never matches an object, even an empty one. The same-pointer
// shortcut agrees with a full comparison because doubles compare by bits, so a NaN inside equals
// itself.
bool SameObject(const ParamObjectPtr& a, const ParamObjectPtr& b) {
    if (!a || !b) return a == b;
    return a == b || a->Equals(*b);
}

bool SameValue(const ParamObject::Value& a, const ParamObject::Value& b) {
    // Int 1 and long 1 are different values here. Past this check the std::get below cannot throw,
    // since both sides hold the same alternative.
    if (a.index() != b.index()) return false;
    return std::visit(
        [&b](const auto& left) {
            using T = std::decay_t<decltype(left)>;
            const T& right = std::get<T>(b);
            if constexpr (std::is_same_v<T, double>) {
                // By bits, so that NaN equals itself and -0 stays apart from 0, as the codec keeps them.
                return std::bit_cast<std::uint64_t>(left) == std::bit_cast<std::uint64_t>(right);
            } else if constexpr (std::is_same_v<T, ParamObjectPtr>) {
                return SameObject(left, right);
            } else if constexpr (std::is_same_v<T, std::vector<ParamObjectPtr>>) {
                return std::equal(left.begin(), left.end(), right.begin(), right.end(), SameObject);
            } else {
                return left == right;
            }
        },
        a);
}

void DumpText(std::string& out, const std::string& text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test for
        // control characters; as unsigned they are copied through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += Hex[byte >> 4];
            out += Hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

void DumpObject(std::string& out, const ParamObjectPtr& object) {
    if (object) {
        out += object->Dump();
    } else {
        out += "null";
    }
}

// The item writer is passed in, so text, object and number arrays share this loop. An empty list
// gives [].
template <class T, class DumpItem>
void DumpList(std::string& out, const std::vector<T>& items, DumpItem dumpItem) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ", ";
        dumpItem(out, items[i]);
    }
    out += ']';
}

void DumpValue(std::string& out, const ParamObject::Value& value) {
    const auto number = [](std::string& o, auto n) { o += std::to_string(n); };
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // bool and double are arithmetic types too, so their branches must come before the
            // is_arithmetic one, which would print true as 1 and give doubles six fixed decimals.
            if constexpr (std::is_same_v<T, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, double>) {
                char text[32];
                // to_chars writes the shortest digits that read back as the same double (0.1 stays
                // 0.1) and adds no terminator, hence the append up to the returned end. Such text
                // takes at most 24 characters.
                out.append(text, std::to_chars(text, text + sizeof text, v).ptr);
            } else if constexpr (std::is_arithmetic_v<T>) {
                number(out, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                DumpText(out, v);
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                DumpList(out, v, DumpText);
            } else if constexpr (std::is_same_v<T, ParamObjectPtr>) {
                DumpObject(out, v);
            } else if constexpr (std::is_same_v<T, std::vector<ParamObjectPtr>>) {
                DumpList(out, v, DumpObject);
            } else {
                DumpList(out, v, number);
            }
        },
        value);
}

} // namespace

// Index 0, bool, gives tag 1, and index 12, the object array, gives tag 13. The assertion compares
// only the number of alternatives, so swapping two of them would still build and silently change
// the tags.
ParamType TypeOfValue(const ParamObject::Value& value) {
    // The variant lists its alternatives in tag order, from 1.
    static_assert(std::variant_size_v<ParamObject::Value> == static_cast<std::size_t>(ParamType::ParamObjectArray));
    return static_cast<ParamType>(value.index() + 1);
}

const char* ParamTypeName(ParamType type) {
    switch (type) {
        case ParamType::Bool: return "bool";
        case ParamType::Byte: return "byte";
        case ParamType::Short: return "short";
        case ParamType::Int: return "int";
        case ParamType::Long: return "long";
        case ParamType::Double: return "double";
        case ParamType::UtfString: return "utf";
        case ParamType::ByteArray: return "byte[]";
        case ParamType::ShortArray: return "short[]";
        case ParamType::IntArray: return "int[]";
        case ParamType::UtfStringArray: return "utf[]";
        case ParamType::ParamObject: return "object";
        case ParamType::ParamObjectArray: return "object[]";
    }
    return "?";
}

ParamObjectPtr ParamObject::NewInstance() { return std::make_shared<ParamObject>(); }

// A non-empty index covers every key, so a miss there is final. An empty one means there are at
// most eight keys to scan.
std::optional<std::size_t> ParamObject::IndexOf(const std::string& key) const {
    if (!_index.empty()) {
        const auto found = _index.find(key);
        if (found == _index.end()) return std::nullopt;
        return found->second;
    }
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].key == key) return i;
    }
    return std::nullopt;
}

// The pointer aims into _entries and is good only until the next Put or RemoveElement, which may
// move or overwrite the entry.
const ParamObject::Value* ParamObject::Find(const std::string& key) const {
    const auto position = IndexOf(key);
    return position ? &_entries[*position].value : nullptr;
}

void ParamObject::RebuildIndex() {
    _index.clear();
    // Leaving the index empty is what sends IndexOf back to the scan, as when a removal takes nine
    // keys down to eight.
    if (_entries.size() <= IndexThreshold) return;
    _index.reserve(_entries.size());
    for (std::size_t i = 0; i < _entries.size(); ++i) _index.emplace(_entries[i].key, i);
}

// Looking the key up first keeps keys unique. A replacement keeps its position, so the index needs
// no change.
void ParamObject::Put(std::string key, Value value) {
    if (const auto position = IndexOf(key)) {
        _entries[*position].value = std::move(value);
        return;
    }
    _entries.push_back(Entry{std::move(key), std::move(value)});
    if (!_index.empty()) {
        // The key parameter has been moved from by now, so the stored key is read back. One
        // insertion is enough, as appending shifts no earlier entry.
        _index.emplace(_entries.back().key, _entries.size() - 1);
    } else if (_entries.size() > IndexThreshold) {
        // The ninth key gets here: the index is still empty and has to take in the eight earlier
        // keys as well.
        RebuildIndex();
    }
}

bool ParamObject::ContainsKey(const std::string& key) const { return Find(key) != nullptr; }

std::vector<std::string> ParamObject::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& entry : _entries) keys.push_back(entry.key);
    return keys;
}

bool ParamObject::RemoveElement(const std::string& key) {
    const auto position = IndexOf(key);
    if (!position) return false;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(*position));
    // Erasing moves every later entry down by one: removing a from a, b, c leaves b at 0 and c at
    // 1. The stored positions are then stale, so the whole index is rebuilt.
    RebuildIndex();
    return true;
}

std::optional<ParamType> ParamObject::TypeOf(const std::string& key) const {
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    return TypeOfValue(*value);
}

// Matches the exact stored type and converts nothing: GetLong on a key put as int 5 returns 0. The
// result is a copy, though a copied ParamObjectPtr still refers to the same nested object.
template <class T>
T ParamObject::Get(const std::string& key) const {
    const Value* value = Find(key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : T{};
}

// In these typed puts the parameter type alone picks the variant alternative, and with it the wire
// tag: 5 stored through PutShort is a short, through PutInt an int.
void ParamObject::PutBool(const std::string& key, bool value) { Put(key, value); }
void ParamObject::PutByte(const std::string& key, std::uint8_t value) { Put(key, value); }
void ParamObject::PutShort(const std::string& key, std::int16_t value) { Put(key, value); }
void ParamObject::PutInt(const std::string& key, std::int32_t value) { Put(key, value); }
void ParamObject::PutLong(const std::string& key, std::int64_t value) { Put(key, value); }
void ParamObject::PutDouble(const std::string& key, double value) { Put(key, value); }
void ParamObject::PutUtfString(const std::string& key, std::string value) { Put(key, std::move(value)); }
void ParamObject::PutByteArray(const std::string& key, std::vector<std::uint8_t> value) { Put(key, std::move(value)); }
void ParamObject::PutShortArray(const std::string& key, std::vector<std::int16_t> value) { Put(key, std::move(value)); }
void ParamObject::PutIntArray(const std::string& key, std::vector<std::int32_t> value) { Put(key, std::move(value)); }
void ParamObject::PutUtfStringArray(const std::string& key, std::vector<std::string> value) {
    Put(key, std::move(value));
}
void ParamObject::PutParamObject(const std::string& key, ParamObjectPtr value) { Put(key, std::move(value)); }
void ParamObject::PutParamObjectArray(const std::string& key, std::vector<ParamObjectPtr> value) {
    Put(key, std::move(value));
}

bool ParamObject::GetBool(const std::string& key) const { return Get<bool>(key); }
std::uint8_t ParamObject::GetByte(const std::string& key) const { return Get<std::uint8_t>(key); }
std::int16_t ParamObject::GetShort(const std::string& key) const { return Get<std::int16_t>(key); }
std::int32_t ParamObject::GetInt(const std::string& key) const { return Get<std::int32_t>(key); }
std::int64_t ParamObject::GetLong(const std::string& key) const { return Get<std::int64_t>(key); }
double ParamObject::GetDouble(const std::string& key) const { return Get<double>(key); }
std::string ParamObject::GetUtfString(const std::string& key) const { return Get<std::string>(key); }
std::vector<std::uint8_t> ParamObject::GetByteArray(const std::string& key) const {
    return Get<std::vector<std::uint8_t>>(key);
}
std::vector<std::int8_t> ParamObject::GetSByteArray(const std::string& key) const {
    const auto bytes = GetByteArray(key);
    // Sized up front because std::transform writes over existing elements and does not append.
    std::vector<std::int8_t> signedBytes(bytes.size());
    std::transform(bytes.begin(), bytes.end(), signedBytes.begin(),
                   [](std::uint8_t b) { return static_cast<std::int8_t>(b); });
    return signedBytes;
}
std::vector<std::int16_t> ParamObject::GetShortArray(const std::string& key) const {
    return Get<std::vector<std::int16_t>>(key);
}
std::vector<std::int32_t> ParamObject::GetIntArray(const std::string& key) const {
    return Get<std::vector<std::int32_t>>(key);
}
std::vector<std::string> ParamObject::GetUtfStringArray(const std::string& key) const {
    return Get<std::vector<std::string>>(key);
}
ParamObjectPtr ParamObject::GetParamObject(const std::string& key) const { return Get<ParamObjectPtr>(key); }
std::vector<ParamObjectPtr> ParamObject::GetParamObjectArray(const std::string& key) const {
    return Get<std::vector<ParamObjectPtr>>(key);
}

bool ParamObject::Equals(const ParamObject& other) const {
    return std::equal(_entries.begin(), _entries.end(), other._entries.begin(), other._entries.end(),
                      [](const Entry& a, const Entry& b) { return a.key == b.key && SameValue(a.value, b.value); });
}

// An object under p that holds int 1 under n comes out as {"p": object {"n": int 1}}, with
// DumpObject calling Dump again for the inner braces.
std::string ParamObject::Dump() const {
    std::string out = "{";
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const auto& entry = _entries[i];
        if (i > 0) out += ", ";
        DumpText(out, entry.key);
        out += ": ";
        out += ParamTypeName(TypeOfValue(entry.value));
        out += ' ';
        DumpValue(out, entry.value);
    }
    out += '}';
    return out;
}

} // namespace Platform::Realtime
