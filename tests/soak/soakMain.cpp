// The soak: whole random games, one run of the program after another, each
// played from its own seed through runGame on the scripted platform, with
// the money checked at every frame and the bank file carried from one run
// to the next as a player's would be. Meant for the sanitizer build, where
// a crash, a leak or undefined behaviour ends the process.
//
// Usage: odslona_soak [--games N] [--first-seed S] [--seed S [--bank AMOUNT]]
//                     [--media shipped|fixture] [--look SECONDS]
//                     [--wall-limit SECONDS] [--verbose]
//
// Runs seeds S, S + 1, ... until N games have been played (a run plays one
// game, or more when T is chosen at its result). Each run's seed and
// starting bank are printed before it plays, so that a failing run can be
// replayed alone with --seed and --bank. Exit status: 0 when every rule
// held, 1 when a run broke one, 2 for a wrong command line, 3 when a run
// took longer than the wall limit.
#include "support/fixture.h"
#include "support/isolation.h"
#include "support/randomGame.h"

#include "data/bank.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Settings {
    int games = 100;
    unsigned firstSeed = 1;
    bool oneSeed = false;
    std::optional<int> bank;
    bool shipped = true;
    double look = 1.5;
    unsigned wallLimit = 900;
    bool verbose = false;
};

const char* usage =
    "usage: odslona_soak [--games N] [--first-seed S] [--seed S [--bank AMOUNT]]\n"
    "                    [--media shipped|fixture] [--look SECONDS] [--wall-limit SECONDS] [--verbose]\n";

bool readSettings(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        auto value = [&]() { return std::string(argv[++i]); };
        try {
            if (arg == "--games" && hasValue) {
                s.games = std::stoi(value());
            } else if (arg == "--first-seed" && hasValue) {
                s.firstSeed = static_cast<unsigned>(std::stoul(value()));
            } else if (arg == "--seed" && hasValue) {
                s.firstSeed = static_cast<unsigned>(std::stoul(value()));
                s.oneSeed = true;
            } else if (arg == "--bank" && hasValue) {
                s.bank = std::stoi(value());
            } else if (arg == "--media" && hasValue) {
                const std::string m = value();
                if (m != "shipped" && m != "fixture") return false;
                s.shipped = m == "shipped";
            } else if (arg == "--look" && hasValue) {
                s.look = std::stod(value());
            } else if (arg == "--wall-limit" && hasValue) {
                s.wallLimit = static_cast<unsigned>(std::stoul(value()));
            } else if (arg == "--verbose") {
                s.verbose = true;
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return s.games > 0;
}

// The seed of the run in progress, for the watchdog's message.
volatile std::sig_atomic_t currentSeed = 0;

void wallLimitReached(int) {
    char line[128];
    const int n = std::snprintf(line, sizeof line, "seed %u: HUNG: the run exceeded its wall-clock limit\n",
                                static_cast<unsigned>(currentSeed));
    if (n > 0) {
        const ssize_t written = write(STDOUT_FILENO, line, static_cast<size_t>(n));
        (void)written;
    }
    _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!readSettings(argc, argv, settings)) {
        std::fputs(usage, stderr);
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    setenv("ODSLONA_NO_DIALOG", "1", 1);

    // Nothing of the player's is touched: a private home, and a folder of
    // the game's own where the runs play, their bank inside it.
    std::unique_ptr<PrivatePlayFolder> play;
    std::unique_ptr<PrivateHome> home;
    std::unique_ptr<FixtureDir> fixture;
    try {
        if (settings.shipped) {
            play = std::make_unique<PrivatePlayFolder>(ODSLONA_SOURCE_DIR);
            mkdir("bank", 0755);
            setenv("ODSLONA_BANK", (play->path() + "/bank/bank.txt").c_str(), 1);
        } else {
            home = std::make_unique<PrivateHome>();
            fixture = std::make_unique<FixtureDir>();
            mkdir((fixture->path() + "/bank").c_str(), 0755);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "odslona_soak: %s\n", e.what());
        return 1;
    }
    if (settings.bank) writeFile(bankPath(), bankFileText(*settings.bank));

    std::signal(SIGALRM, wallLimitReached);
    const auto wallStart = std::chrono::steady_clock::now();
    int games = 0;
    int runs = 0;
    int failedRuns = 0;
    double virtualSeconds = 0;
    long frames = 0;
    std::map<std::string, int> seen;
    bool haveBankLeft = false;
    int bankLeft = 0;
    for (unsigned seed = settings.firstSeed; games < settings.games; ++seed) {
        // Now and then a run starts from a bank the chain would seldom
        // reach: a debt, or a fortune near the largest bank there is.
        std::mt19937 banks(seed * 2654435761u);
        const bool setBank = !settings.oneSeed && banks() % 10 == 0;
        if (setBank) {
            const int kind = static_cast<int>(banks() % 3);
            const int amount = kind == 0   ? -1 - static_cast<int>(banks() % 500)
                               : kind == 1 ? static_cast<int>(banks() % 5000)
                                           : 1000000 + static_cast<int>(banks() % 999000000);
            writeFile(bankPath(), bankFileText(amount));
            haveBankLeft = false;
        }
        const int bank = bankInFile(readFile(bankPath()));
        std::printf("seed %u: bank %d%s (replay: --seed %u --bank %d)\n", seed, bank, setBank ? " set" : "", seed,
                    bank);
        currentSeed = static_cast<std::sig_atomic_t>(seed);
        RandomRunOptions options;
        options.seed = seed;
        options.lookSeconds = settings.look;
        options.verbose = settings.verbose;
        const auto runStart = std::chrono::steady_clock::now();
        alarm(settings.wallLimit);
        const RandomRunReport report = playRandomRun(options);
        alarm(0);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
        ++runs;
        games += static_cast<int>(report.games.size());
        virtualSeconds += report.virtualSeconds;
        frames += report.frames;
        std::fputs(report.describe().c_str(), stdout);
        for (const auto& s : report.seen) seen[s.first] += s.second;
        if (haveBankLeft && report.bankAtStart != bankLeft) {
            std::printf("seed %u: FAULT the run began with a bank of %d; the last run left %d\n", seed,
                        report.bankAtStart, bankLeft);
            ++failedRuns;
        }
        bankLeft = report.bankAtEnd;
        haveBankLeft = true;
        for (const std::string& f : report.faults) std::printf("seed %u: FAULT %s\n", seed, f.c_str());
        if (!report.ok()) ++failedRuns;
        std::printf("seed %u: %s, %.0f virtual s in %.2f wall s (%.0f x), %ld frames\n", seed,
                    report.ok() ? "ok" : "FAILED", report.virtualSeconds, wall,
                    wall > 0 ? report.virtualSeconds / wall : 0.0, report.frames);
        if (report.games.empty()) {
            std::printf("seed %u: FAULT no game was played\n", seed);
            ++failedRuns;
            break;
        }
        if (settings.oneSeed) break;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("soak: %d games in %d runs, %d runs failed; %.0f virtual s in %.1f wall s (%.0f x), %ld frames\n",
                games, runs, failedRuns, virtualSeconds, wall, wall > 0 ? virtualSeconds / wall : 0.0, frames);
    std::printf("soak: seen");
    for (const auto& s : seen) std::printf("%s %s %d", &s == &*seen.begin() ? "" : ";", s.first.c_str(), s.second);
    std::printf("\n");
    fixture.reset();
    home.reset();
    play.reset();
    return failedRuns == 0 ? 0 : 1;
}
