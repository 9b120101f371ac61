#pragma once
// CallbackList<Args...>: the multicast callback list behind every On...Event of the game.
//
//   health.OnDeathEvent.Subscribe(this, &PlayerHUD::OnDeath);     // receiver + member function
//   health.OnDeathEvent.Unsubscribe(this, &PlayerHUD::OnDeath);
//   timer.OnStopEvent.Subscribe(this, [this] { ... });             // explicit key + any callable
//   timer.OnStopEvent.Unsubscribe(this);
//   health.OnDeathEvent.Invoke();
//
// Handlers run in subscription order. Nothing is deduplicated: subscribing twice runs twice and
// takes two removals. Unsubscribe removes the most recently added equal entry, or nothing.
// Equality is (receiver, member function) for member subscriptions, (function) for free
// functions and (key) for keyed callables; the three kinds never match each other. A receiver
// is known by the address it was given as, so name it the same way (usually this) on both
// sides. The address is only compared, never followed (unless the handler lives in a virtual
// base), so unsubscribing is safe even after the receiver is gone.
//
// An Invoke walks the list as it was when the Invoke began: handlers added or removed during
// it take effect from the next Invoke, so a handler removed mid-invoke by another one still runs
// this time. The walk holds its own reference to that list, so handlers may subscribe,
// unsubscribe (themselves or others), clear, invoke again or destroy the CallbackList itself;
// but the remaining handlers of that walk are still called, so their receivers must still be
// alive (an owner destroyed inside its own Invoke, with handlers left, is not supported).
//
// Storage is copy-on-write: the entries live in a shared vector; Invoke only takes a reference
// to it (no allocation), and a change made while a walk (or a copy of the list) shares it first
// copies it. Copying a CallbackList copies its subscriptions. Main thread only.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class CallbackList {
public:
    using Function = std::function<void(Args...)>;

    // A member function called on receiver. Obj may derive from the class declaring it.
    template <class Obj, class R>
    void Subscribe(Obj* receiver, void (R::*handler)(Args...)) {
        Add(MakeMember<Obj, R, void (R::*)(Args...)>(receiver, handler));
    }
    template <class Obj, class R>
    void Subscribe(const Obj* receiver, void (R::*handler)(Args...) const) {
        Add(MakeMember<const Obj, const R, void (R::*)(Args...) const>(receiver, handler));
    }
    template <class Obj, class R>
    void Unsubscribe(Obj* receiver, void (R::*handler)(Args...)) {
        RemoveLast(MakeMember<Obj, R, void (R::*)(Args...)>(receiver, handler));
    }
    template <class Obj, class R>
    void Unsubscribe(const Obj* receiver, void (R::*handler)(Args...) const) {
        RemoveLast(MakeMember<const Obj, const R, void (R::*)(Args...) const>(receiver, handler));
    }

    // A free function, identified by itself.
    void Subscribe(void (*fn)(Args...)) { Add(MakeFree(fn)); }
    void Unsubscribe(void (*fn)(Args...)) { RemoveLast(MakeFree(fn)); }

    // Any callable, identified by key (usually the subscriber's this, or any pointer used as an
    // id). A null fn is ignored.
    void Subscribe(const void* key, Function fn) {
        if (!fn) return;
        Entry e;
        e.key = key;
        e.call = &CallKeyed;
        e.fn = std::move(fn);
        Add(std::move(e));
    }
    void Unsubscribe(const void* key) {
        Entry e;
        e.key = key;
        RemoveLast(e);
    }

    // Removes every member and keyed subscription of receiver, e.g. when it is destroyed.
    void UnsubscribeAll(const void* receiver) {
        if (!_entries) return;
        auto sameReceiver = [receiver](const Entry& e) { return e.key == receiver && e.kind != &s_freeKind; };
        if (std::none_of(_entries->begin(), _entries->end(), sameReceiver)) return;
        std::erase_if(Writable(), sameReceiver);
    }

    void Invoke(Args... args) const {
        if (!_entries || _entries->empty()) return;
        // Keeps this walk's entries alive whatever the handlers do to the list.
        std::shared_ptr<const std::vector<Entry>> walk = _entries;
        for (const Entry& e : *walk) e.call(e, args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() { _entries.reset(); }
    size_t Count() const { return _entries ? _entries->size() : 0; }
    bool Empty() const { return Count() == 0; }

private:
    // Big enough for a member function pointer under the ABIs we build with (two words).
    struct Handler {
        alignas(void*) unsigned char bytes[2 * sizeof(void*)] = {};
    };

    struct Entry {
        const void* key = nullptr;   // receiver as given, or explicit key; null for free functions
        void* target = nullptr;      // receiver, already adjusted to the handler's class
        const void* kind = nullptr;  // which handler type the bytes hold; null for keyed entries
        bool (*same)(const Handler&, const Handler&) = nullptr;
        void (*call)(const Entry&, std::add_lvalue_reference_t<Args>...) = nullptr;
        Handler handler;
        Function fn;  // keyed entries only

        bool Matches(const Entry& other) const {
            if (key != other.key || kind != other.kind) return false;
            return kind == nullptr || same(handler, other.handler);
        }
    };

    // One tag object per handler type; its address tells the kinds apart, since equal bytes in
    // pointers to members of different classes mean different functions.
    template <class M>
    static inline const char s_kind = 0;
    static inline const char s_freeKind = 0;

    template <class M>
    static Handler Store(M m) {
        static_assert(sizeof(M) <= sizeof(Handler::bytes), "handler pointer too large to store");
        Handler h;
        std::memcpy(h.bytes, &m, sizeof(M));
        return h;
    }
    template <class M>
    static M Load(const Handler& h) {
        M m;
        std::memcpy(&m, h.bytes, sizeof(M));
        return m;
    }
    // Compared as pointers rather than as bytes so the language's equality decides.
    template <class M>
    static bool Same(const Handler& a, const Handler& b) {
        return Load<M>(a) == Load<M>(b);
    }

    template <class Obj, class R, class M>
    static Entry MakeMember(Obj* receiver, M handler) {
        static_assert(std::is_base_of_v<std::remove_const_t<R>, std::remove_const_t<Obj>>,
                      "the handler must be a member function of the receiver's class or a base of it");
        R* target = static_cast<R*>(receiver);  // adjusted to the class declaring the handler
        Entry e;
        e.key = receiver;
        e.target = const_cast<std::remove_const_t<R>*>(target);
        e.kind = &s_kind<M>;
        e.same = &Same<M>;
        e.call = &CallMember<R, M>;
        e.handler = Store(handler);
        return e;
    }
    static Entry MakeFree(void (*fn)(Args...)) {
        Entry e;
        e.kind = &s_freeKind;
        e.same = &Same<void (*)(Args...)>;
        e.call = &CallFree;
        e.handler = Store(fn);
        return e;
    }

    template <class R, class M>
    static void CallMember(const Entry& e, std::add_lvalue_reference_t<Args>... args) {
        R* receiver = static_cast<R*>(e.target);
        (receiver->*Load<M>(e.handler))(args...);
    }
    static void CallFree(const Entry& e, std::add_lvalue_reference_t<Args>... args) {
        Load<void (*)(Args...)>(e.handler)(args...);
    }
    static void CallKeyed(const Entry& e, std::add_lvalue_reference_t<Args>... args) { e.fn(args...); }

    // The vector to change, copied first when a walk or another list still shares it.
    std::vector<Entry>& Writable() {
        if (!_entries) {
            _entries = std::make_shared<std::vector<Entry>>();
        } else if (_entries.use_count() > 1) {
            _entries = std::make_shared<std::vector<Entry>>(*_entries);
        }
        return *_entries;
    }

    void Add(Entry e) { Writable().push_back(std::move(e)); }

    void RemoveLast(const Entry& probe) {
        if (!_entries) return;
        for (size_t i = _entries->size(); i-- > 0;) {
            if ((*_entries)[i].Matches(probe)) {
                std::vector<Entry>& entries = Writable();
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Entry>> _entries;
};

}  // namespace engine
