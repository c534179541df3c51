#pragma once

#include <any>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Base {

class IEnumerator;
using EnumeratorPtr = std::shared_ptr<IEnumerator>;

// A wait object: something a routine yields for its runner to interpret (seconds, end of frame, an
// async operation). The engine defines the kinds; this layer only carries them.
class YieldInstruction {
public:
    virtual ~YieldInstruction() = default;
};

// What an enumerator yields: nothing (give up the step), another enumerator (run it first), a wait
// object, or any other value.
class Yield {
public:
    enum class Kind { Nothing, Enumerator, Instruction, Value };

    Yield() = default;
    static Yield Of(EnumeratorPtr enumerator) {
        Yield y;
        if (enumerator) { y._kind = Kind::Enumerator; y._enumerator = std::move(enumerator); }
        return y;
    }
    static Yield Of(std::shared_ptr<YieldInstruction> instruction) {
        Yield y;
        if (instruction) { y._kind = Kind::Instruction; y._instruction = std::move(instruction); }
        return y;
    }
    static Yield OfValue(std::any value) {
        Yield y;
        if (value.has_value()) { y._kind = Kind::Value; y._value = std::move(value); }
        return y;
    }

    Kind GetKind() const { return _kind; }
    bool IsNothing() const { return _kind == Kind::Nothing; }
    const EnumeratorPtr& Enumerator() const { return _enumerator; }
    const std::shared_ptr<YieldInstruction>& Instruction() const { return _instruction; }
    template <class T> T* InstructionAs() const { return dynamic_cast<T*>(_instruction.get()); }
    const std::any& Value() const { return _value; }

private:
    Kind _kind = Kind::Nothing;
    EnumeratorPtr _enumerator;
    std::shared_ptr<YieldInstruction> _instruction;
    std::any _value;
};

// The contract of tasks and routines: advance one step, then read what the step yielded.
class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    virtual const Yield& Current() const = 0;
    virtual void Reset() = 0;
};

// A C++20 coroutine that is an IEnumerator:
//
//     Base::Enumerator Fade(Engine::Ref<Image> image) {
//         co_yield nullptr;                          // give up this step
//         co_yield Engine::WaitForSeconds{0.5f};     // a wait object (copied)
//         co_yield Other();                          // run another enumerator to its end first
//         co_yield 42;                               // any other value
//     }
//
// Write routines as free or member functions taking their parameters by value, using co_yield
// only; never as lambdas with captures, and never with co_await (g++ 12 miscompiles both).
// An exception thrown inside the body comes out of the MoveNext that ran it. Reset is not
// supported, as with compiler-generated iterators.
class Enumerator final : public IEnumerator {
public:
    struct promise_type {
        Yield current;
        std::exception_ptr exception;

        Enumerator get_return_object() { return Enumerator(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        template <class T>
        std::suspend_always yield_value(T&& value) {
            current = MakeYield(std::forward<T>(value));
            return {};
        }
    };

    Enumerator() = default;
    Enumerator(Enumerator&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Enumerator& operator=(Enumerator&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Enumerator(const Enumerator&) = delete;
    Enumerator& operator=(const Enumerator&) = delete;
    ~Enumerator() override { Destroy(); }

    bool MoveNext() override {
        if (!_handle || _handle.done()) return false;
        _handle.resume();
        if (_handle.promise().exception) {
            auto exception = std::exchange(_handle.promise().exception, {});
            _handle.promise().current = Yield();
            std::rethrow_exception(exception);
        }
        if (_handle.done()) {
            _handle.promise().current = Yield();
            return false;
        }
        return true;
    }

    const Yield& Current() const override {
        static const Yield nothing;
        return _handle ? _handle.promise().current : nothing;
    }

    void Reset() override { throw std::logic_error("Base::Enumerator does not support Reset"); }

    bool Done() const { return !_handle || _handle.done(); }

    // Boxes this enumerator so it can be shared with a runner.
    EnumeratorPtr Share() && { return std::make_shared<Enumerator>(std::move(*this)); }

private:
    using Handle = std::coroutine_handle<promise_type>;
    explicit Enumerator(Handle handle) : _handle(handle) {}

    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }

    template <class T>
    static Yield MakeYield(T&& value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<V, std::nullptr_t>) {
            return Yield();
        } else if constexpr (std::is_same_v<V, Yield>) {
            return std::forward<T>(value);
        } else if constexpr (std::is_same_v<V, Enumerator>) {
            static_assert(!std::is_lvalue_reference_v<T>, "yield an Enumerator by value: co_yield std::move(e)");
            return Yield::Of(std::make_shared<Enumerator>(std::move(value)));
        } else if constexpr (IsSharedPtr<V>::value) {
            using P = typename V::element_type;
            if constexpr (std::is_base_of_v<IEnumerator, P>) return Yield::Of(EnumeratorPtr(value));
            else if constexpr (std::is_base_of_v<YieldInstruction, P>) return Yield::Of(std::shared_ptr<YieldInstruction>(value));
            else return Yield::OfValue(std::any(std::forward<T>(value)));
        } else if constexpr (std::is_base_of_v<YieldInstruction, V>) {
            return Yield::Of(std::shared_ptr<YieldInstruction>(std::make_shared<V>(std::forward<T>(value))));
        } else {
            return Yield::OfValue(std::any(std::forward<T>(value)));
        }
    }

    template <class> struct IsSharedPtr : std::false_type {};
    template <class P> struct IsSharedPtr<std::shared_ptr<P>> : std::true_type {};

    Handle _handle;
};

} // namespace Base
