#include "data/dataPlaces.h"
#include "data/pictureSet.h"
#include "platform/platform.h"
#include "shell/commandLine.h"
#include "shell/mainLoop.h"

#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Big blocks (decoded sheets, lock buffers, textures of the software
    // renderer) get pages of their own that go back to the system when
    // freed. By default the allocator raises this threshold after the first
    // such block is freed, and the freed sheets then stay resident in the
    // heap: about 8 MB at the start prompt. Fixing the threshold fixes the
    // trimming one too; the top of the heap is kept up to a few megabytes,
    // so that a frame's passing allocations do not grow and shrink it on
    // every frame.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
#endif
    const CommandLine line = readCommandLine(argc, argv);
    if (!line.play) {
        std::fputs(line.out.c_str(), stdout);
        std::fputs(line.error.c_str(), stderr);
        return line.status;
    }
    std::string problem;
    if (!useDataPlaces(line.mediaFolder, &problem)) {
        platform::reportFatal(problem);
        return 1;
    }
    // The pictures of a set of one's own, everything else from the data.
    std::string pictureSet = line.pictureSet;
    if (const char* fromEnvironment = std::getenv("ODSLONA_PICTURES"); pictureSet.empty() && fromEnvironment)
        pictureSet = fromEnvironment;
    if (!pictureSet.empty() && !usePictureSet(pictureSet, &problem)) {
        platform::reportFatal(problem);
        return 1;
    }
    applyCommandLine(line);
    return runGame();
}
