// Writes the test fixture's media folder into a given folder, for the tests
// that run the real game under X.
#include "support/fixture.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: odslona_fixture DIR\n");
        return 2;
    }
    FixtureDir::writeMedia(argv[1], FixtureOptions());
    return 0;
}
