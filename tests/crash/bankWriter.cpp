// Writes the bank again and again with a rising amount, printing each amount
// once its write has returned, until it is killed. The crash loop kills it at
// random moments and then checks that the file holds a whole bank.
#include "data/bank.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BANK_FILE FIRST_AMOUNT\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    for (long amount = std::atol(argv[2]);; ++amount) {
        std::string error;
        if (!writeBank(path, static_cast<int>(amount), &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("%ld\n", amount);
        std::fflush(stdout);
    }
}
