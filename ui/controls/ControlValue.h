#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Com::Ombrix::View {

// A value a list control keeps for its screen (an entry's key, a choice): any copyable type with ==,
// or none. Copies share one object, so a control can tell the very same object (SameObject) from an
// equal value (==); a text is held as std::string.
class ControlValue {
public:
    ControlValue() = default;
    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, ControlValue>)
    ControlValue(T&& value)  // NOLINT: a value converts as a boxed one would
        : _holder(std::make_shared<Holder<Stored<T>>>(Stored<T>(std::forward<T>(value)))) {}

    bool HasValue() const { return _holder != nullptr; }
    explicit operator bool() const { return HasValue(); }

    // The held value when it is a T, else null.
    template <class T> const T* As() const {
        if (!_holder || _holder->Type() != typeid(T)) return nullptr;
        return &static_cast<const Holder<T>&>(*_holder).value;
    }

    // The value as text: a text as it is, a number or anything {fmt} prints in its usual form;
    // empty for none and for other types.
    std::string ToString() const { return _holder ? _holder->ToString() : std::string(); }

    // Both none, or copies of one object.
    static bool SameObject(const ControlValue& a, const ControlValue& b) { return a._holder == b._holder; }

    // Both none, or values of the same type that compare equal.
    friend bool operator==(const ControlValue& a, const ControlValue& b) {
        if (a._holder == b._holder) return true;
        if (!a._holder || !b._holder) return false;
        return a._holder->Equals(*b._holder);
    }

private:
    template <class T>
    using Stored = std::conditional_t<std::is_convertible_v<T, std::string>, std::string, std::decay_t<T>>;

    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual const std::type_info& Type() const = 0;
        virtual bool Equals(const HolderBase& other) const = 0;
        virtual std::string ToString() const = 0;
    };

    template <class T> struct Holder final : HolderBase {
        explicit Holder(T v) : value(std::move(v)) {}
        const std::type_info& Type() const override { return typeid(T); }
        bool Equals(const HolderBase& other) const override {
            return other.Type() == typeid(T) && static_cast<const Holder&>(other).value == value;
        }
        std::string ToString() const override {
            if constexpr (std::is_same_v<T, std::string>) return value;
            else if constexpr (fmt::is_formattable<T>::value) return fmt::format("{}", value);
            else return {};
        }
        T value;
    };

    std::shared_ptr<const HolderBase> _holder;
};

} // namespace Com::Ombrix::View
