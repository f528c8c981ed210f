// How fast a whole game plays on the scripted platform: the program from its
// title to its exit, twelve rounds with words typed and answers given, the
// final and the result, every frame blind. The figure is virtual seconds of
// game per wall second (and per processor second, which a busy machine does
// not sway): the tests and the soak play whole games, and this is what they
// cost.
//
// Each iteration plays the same game, from one seed, with the shipped
// media in a private folder of links; the bank, the picture and the logs
// it writes stay in a private home that is gone at the end.
#include "data/bank.h"
#include "support/fixture.h"
#include "support/isolation.h"
#include "support/randomGame.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_wholeGame(benchmark::State& state) {
    std::unique_ptr<PrivatePlayFolder> play;
    try {
        play = std::make_unique<PrivatePlayFolder>(ODSLONA_SOURCE_DIR);
        mkdir("bank", 0755);
        setenv("ODSLONA_BANK", (play->path() + "/bank/bank.txt").c_str(), 1);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    RandomRunOptions options;
    options.seed = static_cast<unsigned>(state.range(0));
    options.maxGames = 1;
    double virtualSeconds = 0;
    double processor = 0;
    long frames = 0;
    int rounds = 0;
    for (auto _ : state) {
        writeFile(bankPath(), bankFileText(300));
        const double start = processorSeconds();
        const RandomRunReport report = playRandomRun(options);
        processor += processorSeconds() - start;
        if (!report.ok() || report.games.size() != 1) {
            state.SkipWithError(report.ok() ? "no whole game was played" : report.faults[0].c_str());
            break;
        }
        virtualSeconds += report.virtualSeconds;
        frames += report.frames;
        rounds += report.games[0].rounds;
    }
    state.counters["virtual_s_per_wall_s"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kIsRate);
    state.counters["virtual_s_per_cpu_s"] = processor > 0 ? virtualSeconds / processor : 0;
    state.counters["virtual_s"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["rounds"] = benchmark::Counter(rounds, benchmark::Counter::kAvgIterations);
    unsetenv("ODSLONA_BANK");
}
// Seed 5 plays twelve rounds (eleven answered) and a won final; seed 2 a
// game of 47 turns.
BENCHMARK(BM_wholeGame)->Arg(5)->Arg(2)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
