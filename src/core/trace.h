// Lines that tell a watcher outside the program (the tests that drive the
// real game under X) which state the game has reached, so that they wait
// for it instead of for a guessed time. Printed to standard output only
// when the environment variable ODSLONA_TRACE is set.
#pragma once

#include <string>

// Prints "odslona-trace: <state>" and flushes, when tracing is on and the
// state differs from the last one printed: a state may be reported at
// every frame that shows it.
void traceState(const std::string& state);
