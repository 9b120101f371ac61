#pragma once
// <coroutine> where the standard library has it. libc++ 14 (the WebAssembly toolchain's) has
// only <experimental/coroutine>; its names are brought into std so routines are written once.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
