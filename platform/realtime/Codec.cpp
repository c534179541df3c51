/*
 * Translates messages to and from their wire form: a big-endian length, a byte for the kind, and a
 * tree of keyed, tagged values. EncodeFrame lets a Writer append the tree and fills in the length
 * last; DecodeFrame checks the length and passes the rest to DecodePayload, which walks it with a
 * Reader. Writer and Reader mirror each other, so a change to one layout needs the same change in
 * the other. Both count nesting from 1 at the message body, apply the caller's limits and keep the
 * first error they meet.
 */
#include "platform/realtime/Codec.h"

#include <utf8/checked.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <string_view>
#include <type_traits>

namespace Platform::Realtime {

namespace {

// The unsigned integer that carries a value's bits on the wire.
template <class T>
struct WireBits {
    using Type = std::make_unsigned_t<T>;
};
// make_unsigned doesn't take floating-point types, so the integer of equal size is named here;
// bit_cast requires the sizes to match.
template <>
struct WireBits<double> {
    using Type = std::uint64_t;
};

// Two separate ranges, so a value between them is refused as well. DecodePayload relies on this
// before it casts the byte to MessageKind.
bool IsKnownKind(std::uint8_t kind) {
    return (kind >= static_cast<std::uint8_t>(MessageKind::ClientHello) &&
            kind <= static_cast<std::uint8_t>(MessageKind::KeepAlive)) ||
           (kind >= static_cast<std::uint8_t>(MessageKind::ServerHello) &&
            kind <= static_cast<std::uint8_t>(MessageKind::KeepAliveAnswer));
}

// Keys and most texts are ASCII, which needs no decoding.
bool IsValidUtf8(std::string_view text) {
    // Starting in mid-text is sound, because each ASCII byte before that point is a whole
    // character. Of the bytes 61 62 C3 A9 only C3 A9 is decoded; plain ASCII or empty text leaves
    // an empty range, which is valid.
    const auto firstNonAscii =
        std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return utf8::is_valid(firstNonAscii, text.end());
}

// Appends to one growing buffer and reports failure through Error() rather than by return value.
// After an error the buffer holds a partial message that must not be used. The limits are held by
// reference and have to outlive the writer.
class Writer {
public:
    explicit Writer(const CodecLimits& limits) : _limits(limits) {}

    std::vector<std::uint8_t>& Bytes() { return _bytes; }
    CodecError Error() const { return _error; }

    template <class T>
    void Number(T value) {
        using U = typename WireBits<T>::Type;
        const auto bits = std::bit_cast<U>(value);
        // Highest byte first: a 16-bit 258 is 0x0102 and goes out as 01 02, and -2 goes out as FF
        // FE. The shift is signed so that it can drop below zero and end the loop.
        for (int shift = (sizeof(U) - 1) * 8; shift >= 0; shift -= 8) {
            _bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
        }
    }

    // Writes a four-byte entry count, then for each entry a two-byte key length, the key, a type
    // tag and the value. An empty object is 00 00 00 00; one entry with the key "a" and a bool
    // takes 4 + 2 + 1 + 1 + 1 = 9 bytes.
    void Object(const ParamObject& object, std::size_t depth) {
        if (depth > _limits.maxDepth) return Fail(CodecError::TooDeep);
        if (!Count(object.Size())) return;
        for (const auto& entry : object.Entries()) {
            // The key's length travels in two bytes, so a key of 65536 bytes would be written with
            // length 0.
            if (entry.key.size() > std::numeric_limits<std::uint16_t>::max()) return Fail(CodecError::KeyTooLong);
            if (!IsValidUtf8(entry.key)) return Fail(CodecError::BadUtf8);
            Number(static_cast<std::uint16_t>(entry.key.size()));
            _bytes.insert(_bytes.end(), entry.key.begin(), entry.key.end());
            _bytes.push_back(static_cast<std::uint8_t>(TypeOfValue(entry.value)));
            std::visit([this, depth](const auto& value) { Value(value, depth); }, entry.value);
            // The visited overloads return nothing, so a failure inside a value shows only here.
            if (_error != CodecError::None) return;
        }
    }

private:
    bool Count(std::size_t count) {
        if (count > _limits.maxArrayLength) {
            Fail(CodecError::ArrayTooLong);
            return false;
        }
        Number(static_cast<std::uint32_t>(count));
        return true;
    }

    void Fail(CodecError error) {
        // Only the first error is kept, so the cause isn't overwritten by what follows from it.
        if (_error == CodecError::None) _error = error;
    }

    // The overloads share one signature so that a single visit fits them all, though only nested
    // values use the depth. This one is preferred to the arithmetic template for bool, which has
    // no unsigned counterpart.
    void Value(bool value, std::size_t) { _bytes.push_back(value ? 1 : 0); }
    void Value(const std::string& text, std::size_t) {
        if (!IsValidUtf8(text)) return Fail(CodecError::BadUtf8);
        // Refused before it is copied; the size of the whole frame is checked again at the end of
        // EncodeFrame.
        if (text.size() > _limits.maxFrameSize) return Fail(CodecError::FrameTooLarge);
        Number(static_cast<std::uint32_t>(text.size()));
        _bytes.insert(_bytes.end(), text.begin(), text.end());
    }
    void Value(const ParamObjectPtr& object, std::size_t depth) {
        if (!object) return Fail(CodecError::NullObject);
        // The only place where writing goes a level deeper. Objects inside an array come through
        // here too, so they count one level below the object that holds the array.
        Object(*object, depth + 1);
    }
    template <class T>
    void Value(T number, std::size_t) requires std::is_arithmetic_v<T> { Number(number); }
    template <class T>
    void Value(const std::vector<T>& items, std::size_t depth) {
        // Elements follow the count without tags of their own, since the array's tag already tells
        // their type.
        if (!Count(items.size())) return;
        for (const auto& item : items) {
            Value(item, depth);
            if (_error != CodecError::None) return;
        }
    }

    const CodecLimits& _limits;
    std::vector<std::uint8_t> _bytes;
    CodecError _error = CodecError::None;
};

// Walks the bytes with a cursor that moves forward only after Need has confirmed that enough are
// left. It refers to the caller's bytes and limits without copying them, so both have to outlive
// it.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, const CodecLimits& limits)
        : _at(bytes.data()), _end(bytes.data() + bytes.size()), _limits(limits) {}

    CodecError Error() const { return _error; }
    bool AtEnd() const { return _at == _end; }

    bool Byte(std::uint8_t& value) {
        if (!Need(1)) return false;
        value = *_at++;
        return true;
    }

    template <class T>
    bool Number(T& value) {
        using U = typename WireBits<T>::Type;
        if (!Need(sizeof(U))) return false;
        U bits = 0;
        // Undoes the Writer's order: 01 02 gives 1, then 1 * 256 + 2 = 258. The cast narrows the
        // result again, because small types are widened to int for the shift.
        for (std::size_t i = 0; i < sizeof(U); ++i) bits = static_cast<U>((bits << 8) | *_at++);
        value = std::bit_cast<T>(bits);
        return true;
    }

    ParamObjectPtr Object(std::size_t depth) {
        if (depth > _limits.maxDepth) {
            Fail(CodecError::TooDeep);
            return nullptr;
        }
        // The smallest entry: a key length, an empty key, a tag and a one-byte value.
        std::uint32_t count = 0;
        if (!Count(count, 4)) return nullptr;
        auto object = ParamObject::NewInstance();
        // Capped: the count is only a claim until the entries have been read.
        object->Reserve(std::min<std::size_t>(count, 16));
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint16_t keyLength = 0;
            std::string key;
            std::uint8_t tag = 0;
            // The order is that of the wire, and the first failure stops the chain, so Text never
            // works with a length that was not read.
            if (!Number(keyLength) || !Text(keyLength, key) || !Byte(tag)) return nullptr;
            auto value = Value(tag, depth);
            if (!value) return nullptr;
            object->Put(std::move(key), std::move(*value));
        }
        return object;
    }

private:
    void Fail(CodecError error) {
        if (_error == CodecError::None) _error = error;
    }

    bool Need(std::size_t size) {
        // Compares with the distance to the end; adding a large size to the cursor first could
        // form a pointer outside the buffer.
        if (static_cast<std::size_t>(_end - _at) >= size) return true;
        Fail(CodecError::Truncated);
        return false;
    }

    // A count of items of at least `minItemSize` bytes each, checked against what is left before
    // anything is allocated for them.
    bool Count(std::uint32_t& count, std::size_t minItemSize) {
        if (!Number(count)) return false;
        if (count > _limits.maxArrayLength) {
            Fail(CodecError::ArrayTooLong);
            return false;
        }
        // A claim of 1000 entries needs at least 4000 bytes, so with 10 left it fails as truncated
        // before anything is reserved.
        return Need(static_cast<std::size_t>(count) * minItemSize);
    }

    bool Text(std::size_t length, std::string& text) {
        // Comes before the copy, so a false length cannot make the string allocate more than the
        // input holds.
        if (!Need(length)) return false;
        text.assign(reinterpret_cast<const char*>(_at), length);
        _at += length;
        if (IsValidUtf8(text)) return true;
        Fail(CodecError::BadUtf8);
        return false;
    }

    // Text values have a four-byte length, unlike keys, whose two-byte length Object reads itself.
    bool Text(std::string& text) {
        std::uint32_t length = 0;
        return Number(length) && Text(length, text);
    }

    template <class T>
    std::optional<ParamObject::Value> NumberArray() {
        std::uint32_t count = 0;
        if (!Count(count, sizeof(T))) return std::nullopt;
        // Can be sized up front, because Count has shown that the bytes for all elements are
        // there; the memory is no larger than that part of the input.
        std::vector<T> items(count);
        for (auto& item : items) Number(item);  // within what Count checked
        return items;
    }

    // Reads the value that belongs to the tag. The type returned selects the alternative in the
    // variant, and an empty optional means that the error is already recorded.
    std::optional<ParamObject::Value> Value(std::uint8_t tag, std::size_t depth) {
        switch (static_cast<ParamType>(tag)) {
            case ParamType::Bool: {
                std::uint8_t value = 0;
                if (!Byte(value)) return std::nullopt;
                // Bytes other than 0 and 1 are refused, so each bool has just one encoding.
                if (value <= 1) return value == 1;
                Fail(CodecError::BadBool);
                return std::nullopt;
            }
            case ParamType::Byte: return Scalar<std::uint8_t>();
            case ParamType::Short: return Scalar<std::int16_t>();
            case ParamType::Int: return Scalar<std::int32_t>();
            case ParamType::Long: return Scalar<std::int64_t>();
            case ParamType::Double: return Scalar<double>();
            case ParamType::UtfString: {
                std::string text;
                if (!Text(text)) return std::nullopt;
                return text;
            }
            case ParamType::ByteArray: {
                std::uint32_t count = 0;
                if (!Count(count, 1)) return std::nullopt;
                // Count has confirmed that this range lies within the input, so it can be copied
                // in one go.
                std::vector<std::uint8_t> bytes(_at, _at + count);
                _at += count;
                return bytes;
            }
            case ParamType::ShortArray: return NumberArray<std::int16_t>();
            case ParamType::IntArray: return NumberArray<std::int32_t>();
            case ParamType::UtfStringArray: {
                std::uint32_t count = 0;
                // The smallest element is an empty string, which is its four-byte length alone.
                if (!Count(count, 4)) return std::nullopt;
                std::vector<std::string> texts;
                for (std::uint32_t i = 0; i < count; ++i) {
                    if (!Text(texts.emplace_back())) return std::nullopt;
                }
                return texts;
            }
            case ParamType::ParamObject: {
                // Object and Value call each other, and the depth passed here is what bounds that
                // recursion.
                auto object = Object(depth + 1);
                if (!object) return std::nullopt;
                return object;
            }
            case ParamType::ParamObjectArray: {
                // Grown as elements arrive rather than sized up front: a count that nested
                // arrays each claim would otherwise reserve memory many times the frame's size.
                std::uint32_t count = 0;
                // The smallest element is an empty object, a four-byte count of zero.
                if (!Count(count, 4)) return std::nullopt;
                std::vector<ParamObjectPtr> objects;
                for (std::uint32_t i = 0; i < count; ++i) {
                    auto object = Object(depth + 1);
                    if (!object) return std::nullopt;
                    objects.push_back(std::move(object));
                }
                return objects;
            }
        }
        // Reached by a tag that matches no case. Its value's size is unknown, so it cannot be
        // skipped and decoding has to stop.
        Fail(CodecError::BadTypeTag);
        return std::nullopt;
    }

    template <class T>
    std::optional<ParamObject::Value> Scalar() {
        T value{};
        if (!Number(value)) return std::nullopt;
        return value;
    }

    const std::uint8_t* _at;
    const std::uint8_t* _end;
    const CodecLimits& _limits;
    CodecError _error = CodecError::None;
};

} // namespace

// Goes by number alone, so a kind sent by clients has to be numbered below ServerHello.
bool IsServerMessage(MessageKind kind) { return kind >= MessageKind::ServerHello; }

const char* CodecErrorText(CodecError error) {
    switch (error) {
        case CodecError::None: return "no error";
        case CodecError::Truncated: return "truncated data";
        case CodecError::TrailingBytes: return "bytes after the message";
        case CodecError::FrameTooLarge: return "frame too large";
        case CodecError::ArrayTooLong: return "array or object too long";
        case CodecError::TooDeep: return "objects nested too deep";
        case CodecError::KeyTooLong: return "key too long";
        case CodecError::BadKind: return "unknown message kind";
        case CodecError::BadTypeTag: return "unknown type tag";
        case CodecError::BadBool: return "bool neither 0 nor 1";
        case CodecError::BadUtf8: return "text not UTF-8";
        case CodecError::NullObject: return "null object";
    }
    // Reached only by a value outside the enumeration.
    return "unknown error";
}

EncodeResult EncodeFrame(const Message& message, const CodecLimits& limits) {
    if (!message.body) return {{}, CodecError::NullObject};
    Writer writer(limits);
    auto& bytes = writer.Bytes();
    // Leaves room for the length, which is known only after the body has been written.
    bytes.resize(FrameHeaderSize);
    bytes.push_back(static_cast<std::uint8_t>(message.kind));
    writer.Object(*message.body, 1);
    if (writer.Error() != CodecError::None) return {{}, writer.Error()};
    // The header is not counted: an empty body gives one byte of kind and four of count, so the
    // length is 5.
    const std::size_t length = bytes.size() - FrameHeaderSize;
    if (length > limits.maxFrameSize) return {{}, CodecError::FrameTooLarge};
    for (std::size_t i = 0; i < FrameHeaderSize; ++i) {
        // Highest byte first, as ReadFrameLength expects it. With a header of four bytes the
        // shifts are 24, 16, 8 and 0, so 5 is stored as 00 00 00 05.
        bytes[i] = static_cast<std::uint8_t>(length >> ((FrameHeaderSize - 1 - i) * 8));
    }
    return {std::move(bytes), CodecError::None};
}

// The bytes 00 00 01 02 give 258. Each is widened to unsigned before the shift, as a byte of 0x80
// or more shifted by 24 would reach the sign bit of an int.
std::uint32_t ReadFrameLength(std::span<const std::uint8_t, FrameHeaderSize> header) {
    return static_cast<std::uint32_t>(header[0]) << 24 | static_cast<std::uint32_t>(header[1]) << 16 |
           static_cast<std::uint32_t>(header[2]) << 8 | static_cast<std::uint32_t>(header[3]);
}

// Takes a frame without its header, as the session reads it. A message comes back only if the
// payload holds a known kind, one complete object and nothing more; an empty payload is truncated.
DecodeResult DecodePayload(std::span<const std::uint8_t> payload, const CodecLimits& limits) {
    if (payload.size() > limits.maxFrameSize) return {{}, CodecError::FrameTooLarge};
    Reader reader(payload, limits);
    std::uint8_t kind = 0;
    if (!reader.Byte(kind)) return {{}, reader.Error()};
    if (!IsKnownKind(kind)) return {{}, CodecError::BadKind};
    auto body = reader.Object(1);
    if (!body) return {{}, reader.Error()};
    // Bytes left over mean that the sender's length and content disagree, so the whole message is
    // refused.
    if (!reader.AtEnd()) return {{}, CodecError::TrailingBytes};
    return {Message{static_cast<MessageKind>(kind), std::move(body)}, CodecError::None};
}

// Expects exactly one whole frame. If the header says 5, four bytes after it are truncated data
// and six are trailing bytes.
DecodeResult DecodeFrame(std::span<const std::uint8_t> frame, const CodecLimits& limits) {
    // Has to come first, since taking the header from a shorter span is undefined.
    if (frame.size() < FrameHeaderSize) return {{}, CodecError::Truncated};
    const std::size_t length = ReadFrameLength(frame.first<FrameHeaderSize>());
    if (length > limits.maxFrameSize) return {{}, CodecError::FrameTooLarge};
    const auto payload = frame.subspan(FrameHeaderSize);
    if (payload.size() < length) return {{}, CodecError::Truncated};
    if (payload.size() > length) return {{}, CodecError::TrailingBytes};
    return DecodePayload(payload, limits);
}

} // namespace Platform::Realtime
