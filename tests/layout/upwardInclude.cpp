// Compiled with the include folder of one part: it must find the headers of
// the parts below it, and fail on a part above it (LAYOUT_PROBE_UPWARD).
#ifdef LAYOUT_PROBE_UPWARD
#include LAYOUT_PROBE_UPWARD
#endif
#include LAYOUT_PROBE_BELOW

int main() { return 0; }
