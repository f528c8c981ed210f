/*
 * Prints each new state once; the environment variable is read only on the first call.
 */
#include "core/trace.h"

#include <cstdio>
#include <cstdlib>

void traceState(const std::string& state) {
    static const bool on = std::getenv("ODSLONA_TRACE") != nullptr;
    static std::string last;
    if (!on || state == last) return;
    last = state;
    std::printf("odslona-trace: %s\n", state.c_str());
    std::fflush(stdout);
}
