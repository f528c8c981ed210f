#include "shell/commandLine.h"
#include "shell/mainLoop.h"

#include <cstdio>

int main(int argc, char** argv) {
    const CommandLine line = readCommandLine(argc, argv);
    if (!line.play) {
        std::fputs(line.out.c_str(), stdout);
        std::fputs(line.error.c_str(), stderr);
        return line.status;
    }
    return runGame();
}
