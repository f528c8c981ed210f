// Preconditions that callers promise and the start-up checks guarantee.
// When one is broken anyway, the function says which and declines its work
// instead of dividing by zero or looping for ever.
#pragma once

#include <cstdio>

inline bool promiseKept(bool kept, const char* function, const char* promise) {
    if (!kept) std::fprintf(stderr, "odslona: %s: broken promise: %s\n", function, promise);
    return kept;
}
