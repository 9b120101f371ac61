/*
 * Erases the type of a callable by pairing raw storage with a table of three functions: call, move
 * and destroy. Assign picks the table for the callable's type, and the storage then holds either
 * the object itself or a pointer to it. A null table pointer means empty, and the storage is not
 * read in that state.
 */
#pragma once
// InplaceFunction<R(Args...)>: a move-only callable holder that keeps callables of up to
// kCapacity bytes inside itself, so that giving a pooled tween its setter or completion
// callback does not touch the heap. Bigger callables fall back to one heap block.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class InplaceFunction;

template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

template <class R, class... Args>
class InplaceFunction<R(Args...)> {
public:
    static constexpr size_t kCapacity = 64;

    InplaceFunction() = default;
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    ~InplaceFunction() { Reset(); }

    template <class F>
    void Assign(F&& f) {
        using Fn = std::decay_t<F>;
        // The old callable is destroyed first, so f must not refer to anything it owns. _ops is
        // set after construction, so a constructor that throws leaves the holder empty.
        Reset();
        if constexpr (std::is_pointer_v<Fn> || IsStdFunction<Fn>::value) {
            if (!f) return;  // an empty std::function or a null function pointer stays empty
        }
        if constexpr (Inline<Fn>) {
            ::new (static_cast<void*>(_storage)) Fn(std::forward<F>(f));
            _ops = &s_inlineOps<Fn>;
        } else {
            *reinterpret_cast<Fn**>(_storage) = new Fn(std::forward<F>(f));
            _ops = &s_heapOps<Fn>;
        }
    }

    void Reset() {
        if (_ops) {
            _ops->destroy(_storage);
            _ops = nullptr;
        }
    }

    explicit operator bool() const { return _ops != nullptr; }
    // Must not be called while empty, since _ops is null then; test with operator bool first. The
    // const_cast lets a const holder run a callable that changes its own state.
    R operator()(Args... args) const { return _ops->call(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* from, void* to);
        void (*destroy)(void*);
    };

    // Moving a holder is noexcept, so a type whose move may throw goes to the heap, where a move
    // just copies the pointer.
    template <class Fn>
    static constexpr bool Inline = sizeof(Fn) <= kCapacity && alignof(Fn) <= alignof(std::max_align_t) &&
                                   std::is_nothrow_move_constructible_v<Fn>;

    template <class Fn>
    static inline const Ops s_inlineOps{
        [](void* s, Args&&... args) -> R { return (*static_cast<Fn*>(s))(std::forward<Args>(args)...); },
        [](void* from, void* to) {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        },
        [](void* s) { static_cast<Fn*>(s)->~Fn(); },
    };
    // Moving leaves the old pointer in place without deleting it; MoveFrom clears the source's
    // _ops so the block has one owner.
    template <class Fn>
    static inline const Ops s_heapOps{
        [](void* s, Args&&... args) -> R { return (**static_cast<Fn**>(s))(std::forward<Args>(args)...); },
        [](void* from, void* to) { *static_cast<Fn**>(to) = *static_cast<Fn**>(from); },
        [](void* s) { delete *static_cast<Fn**>(s); },
    };

    // This holder must be empty on entry, or its callable would be overwritten without being
    // destroyed. The source ends up empty.
    void MoveFrom(InplaceFunction& other) {
        if (!other._ops) return;
        other._ops->move(other._storage, _storage);
        _ops = other._ops;
        other._ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char _storage[kCapacity];
    const Ops* _ops = nullptr;
};

}  // namespace engine
