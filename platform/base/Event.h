#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Base {

// The arguments record of an event that carries none.
struct EventArgs {};

// Returned when a callable without identity (a lambda) is added; removes exactly that handler.
class EventToken {
public:
    EventToken() = default;
    bool IsValid() const { return _id != 0; }
    friend bool operator==(const EventToken&, const EventToken&) = default;

private:
    template <class> friend class Event;
    explicit EventToken(std::uint64_t id) : _id(id) {}
    std::uint64_t _id = 0;
};

// A handler added through Event::Subscribe, removed when this goes (or on Reset) unless its event
// went first: an owner that keeps these needs neither a remove call per handler nor to know
// whether the source still lives.
class Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : _source(std::exchange(other._source, {})), _remove(std::exchange(other._remove, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _source = std::exchange(other._source, {});
            _remove = std::exchange(other._remove, {});
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (_remove && !_source.expired()) _remove();
        _source.reset();
        _remove = nullptr;
    }
    // The handler is still on a living event.
    bool Active() const { return _remove && !_source.expired(); }

private:
    template <class> friend class Event;
    Subscription(std::weak_ptr<void> source, std::function<void()> remove)
        : _source(std::move(source)), _remove(std::move(remove)) {}

    std::weak_ptr<void> _source;
    std::function<void()> _remove;
};

// A multicast event raised with a sender and an arguments record.
//
// Handlers run synchronously in the order they were added. A handler is identified by what it was
// added with (an object and member function, or a free function), so Remove(this, &T::M) removes
// exactly what Add(this, &T::M) added; adding the same pair twice adds it twice, as multicast
// delegates do, and Remove takes the most recently added copy.
//
// Raising works on a snapshot: handlers added while the event is being raised run from the next
// raise on; a handler removed while the event is being raised is not called again, not even later in
// the same raise, so an object may unsubscribe and die inside a handler.
template <class Args = EventArgs>
class Event {
public:
    using Sender = const void*;
    using Handler = std::function<void(Sender, const Args&)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T, class U>
    void Add(T* target, void (U::*method)(Sender, const Args&)) {
        static_assert(std::is_base_of_v<U, T>);
        Append(Identity::Of(target, method), [target, method](Sender s, const Args& a) { (target->*method)(s, a); });
    }

    template <class T, class U>
    void Remove(T* target, void (U::*method)(Sender, const Args&)) {
        RemoveIdentity(Identity::Of(target, method));
    }

    void Add(void (*function)(Sender, const Args&)) { Append(Identity::Of(function), function); }
    void Remove(void (*function)(Sender, const Args&)) { RemoveIdentity(Identity::Of(function)); }

    // A callable without identity (a lambda): keep the token to remove it.
    template <class F>
        requires std::is_invocable_v<F&, Sender, const Args&>
    [[nodiscard]] EventToken Add(F&& handler) {
        Identity id;
        id.token = ++_lastToken;
        Append(id, Handler(std::forward<F>(handler)));
        return EventToken(id.token);
    }

    // The same handlers, held by a Subscription that removes them.
    template <class T, class U>
    [[nodiscard]] Subscription Subscribe(T* target, void (U::*method)(Sender, const Args&)) {
        static_assert(std::is_base_of_v<U, T>);
        return Subscribe([target, method](Sender s, const Args& a) { (target->*method)(s, a); });
    }
    template <class F>
        requires std::is_invocable_v<F&, Sender, const Args&>
    [[nodiscard]] Subscription Subscribe(F&& handler) {
        const EventToken token = Add(std::forward<F>(handler));
        if (!_life) _life = std::make_shared<char>();
        return Subscription(_life, [this, token] { Remove(token); });
    }

    void Remove(EventToken token) {
        if (!token.IsValid()) return;
        Identity id;
        id.token = token._id;
        RemoveIdentity(id);
    }

    void Clear() {
        for (auto& entry : _entries) entry->alive = false;
        if (_raising == 0) _entries.clear(); else _needsCompaction = true;
    }

    bool Empty() const {
        for (const auto& entry : _entries)
            if (entry->alive) return false;
        return true;
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : _entries) n += entry->alive ? 1 : 0;
        return n;
    }

    void Raise(Sender sender, const Args& args) {
        const std::size_t count = _entries.size();
        ++_raising;
        struct Guard {
            Event& event;
            ~Guard() {
                if (--event._raising == 0 && event._needsCompaction) event.Compact();
            }
        } guard{*this};
        for (std::size_t i = 0; i < count; ++i) {
            Entry* entry = _entries[i].get();
            if (entry->alive) entry->handler(sender, args);
        }
    }

    void Raise(Sender sender) requires std::is_default_constructible_v<Args> { Raise(sender, Args{}); }

private:
    // What a handler was added with: the target and the bytes of its member or free function
    // pointer (compared as bytes together with the pointer's type), or a token for a lambda.
    struct Identity {
        const void* target = nullptr;
        const std::type_info* type = nullptr;
        unsigned char bytes[2 * sizeof(void*)] = {};
        std::uint64_t token = 0;

        template <class P>
        static Identity Of(const void* target, P pointer) {
            static_assert(sizeof(P) <= sizeof(bytes));
            Identity id;
            id.target = target;
            id.type = &typeid(P);
            std::memcpy(id.bytes, &pointer, sizeof(P));
            return id;
        }
        template <class F>
        static Identity Of(F* function) { return Of<F*>(nullptr, function); }

        bool operator==(const Identity& other) const {
            if (token != 0 || other.token != 0) return token == other.token;
            return target == other.target && type != nullptr && other.type != nullptr && *type == *other.type &&
                   std::memcmp(bytes, other.bytes, sizeof(bytes)) == 0;
        }
    };

    struct Entry {
        Identity identity;
        Handler handler;
        bool alive = true;
    };

    void Append(const Identity& id, Handler handler) {
        _entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), true}));
    }

    void RemoveIdentity(const Identity& id) {
        for (std::size_t i = _entries.size(); i-- > 0;) {
            Entry& entry = *_entries[i];
            if (!entry.alive || !(entry.identity == id)) continue;
            entry.alive = false;
            if (_raising == 0) _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            else _needsCompaction = true;
            return;
        }
    }

    void Compact() {
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
        _needsCompaction = false;
    }

    // Entries are boxed so a handler that adds another while it runs is never moved under its own feet.
    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _lastToken = 0;
    // Expires with the event, so that a subscription outliving it removes nothing. Made with the
    // first subscription: a screen holds thousands of events, most never subscribed that way.
    std::shared_ptr<void> _life;
    int _raising = 0;
    bool _needsCompaction = false;
};

} // namespace Base
