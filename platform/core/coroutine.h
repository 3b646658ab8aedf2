#pragma once

// The coroutine library names under sr::, wherever the standard library keeps them: the web
// build's libc++ still has them only as std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace sr {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace sr
#else
#include <experimental/coroutine>
namespace sr {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace sr
#endif
