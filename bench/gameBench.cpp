// How long start-up's data loading and one frame take.
//
// Run from the folder that holds media/, with an X display (bench/run.sh
// starts Xvfb when there is none). The game runs in a private folder of
// links to that media, with a private home: the picture, the temporary word
// list and the bank it writes never reach the working copy or the player's
// files, and the folder is gone at the end. The frame figures are printed as ratios
// to one full-screen bitmap draw and flip, the cheapest frame there is.
#include "data/loadData.h"
#include "data/wordBase.h"
#include "data/wordList.h"
#include "platform/platform.h"
#include "render/render.h"
#include "rounds/rounds.h"
#include "core/gameState.h"
#include "shell/mainLoop.h"
#include "shell/mediaLifecycle.h"
#include "turn/judging.h"
#include "turn/turn.h"
#include "help/help.h"
#include "support/isolation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A full-size word base: 9000 words of 5 to 9 letters, some Polish.
void writeLargeBase(const std::string& folder) {
    std::vector<std::string> words;
    const char* syllables[] = {"ka", "mo", "ża", "ło", "ry", "pie", "dom", "ść", "ną", "ek"};
    for (int i = 0; i < 9000; ++i) {
        std::string word;
        for (int n = i; word.size() < 5 || n > 0; n /= 10) word += syllables[n % 10];
        words.push_back(word);
    }
    std::ofstream(folder + "/bazaH.txt", std::ios::binary) << encodeWordList(words);
}

void BM_loadData(benchmark::State& state) {
    const std::string root = makeTemporaryFolder("odslona-bench");
    const std::string media = root + "/media";
    mkdir(media.c_str(), 0755);
    writeLargeBase(media);
    std::ofstream(media + "/data.txt") << std::string(150, '\n');
    setenv("ODSLONA_BANK", (root + "/bank.txt").c_str(), 1);
    char cwd[4096];
    const std::string back = getcwd(cwd, sizeof cwd) ? cwd : ".";
    if (chdir(root.c_str()) != 0) state.SkipWithError("cannot enter the temporary folder");
    for (auto _ : state) {
        game.wordCount = 0;
        loadData();
        benchmark::DoNotOptimize(game.wordCount);
    }
    state.counters["words"] = game.baseWords;
    if (chdir(back.c_str()) != 0) std::perror("chdir");
    unsetenv("ODSLONA_BANK");
    removeTree(root);
}
BENCHMARK(BM_loadData)->Unit(benchmark::kMillisecond);

// The shipped word base as start-up reads it (media/bazaH.txt of the
// folder the benchmark runs from).
void BM_loadShippedWordBase(benchmark::State& state) {
    for (auto _ : state) {
        game.wordCount = 0;
        benchmark::DoNotOptimize(loadWordBase("media/bazaH.txt"));
    }
    state.counters["words"] = game.wordCount - 1;
}
BENCHMARK(BM_loadShippedWordBase)->Unit(benchmark::kMillisecond);

// Judging a typed word against the shipped base: a word it lacks is the
// longest look-up, every slot compared.
void BM_judgeWordShippedBase(benchmark::State& state) {
    game.wordCount = 0;
    loadWordBase("media/bazaH.txt");
    const std::string word = state.range(0) ? "żółwiątko" : game.wordBase[game.wordCount / 2];
    for (auto _ : state) benchmark::DoNotOptimize(findWord(game.wordBase, game.wordCount, word));
    state.counters["words"] = game.wordCount - 1;
}
BENCHMARK(BM_judgeWordShippedBase)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

bool mediaUp = false;

// What some frames keep from one frame to the next, as the game keeps it:
// made when the media come up, gone before they go.
struct KeptFrames {
    KeptFrame under;  // the final's screen under the result's pieces
    KeptHelpFrame rules{HelpPage::rules};
    KeptHelpFrame info{HelpPage::info};
};
std::unique_ptr<KeptFrames> kept;

// Brings the display and the media up once, for every benchmark; without a
// state to report to, a problem only leaves them down.
bool bringUpMedia(benchmark::State* state) {
    if (mediaUp) return true;
    std::string problem = "no X display (run bench/run.sh)";
    if (!std::getenv("DISPLAY") || !initMedia(displayWindow, &problem)) {
        if (state) state->SkipWithError(problem.c_str());
        return false;
    }
    loadData();
    layoutBoard();
    kept = std::make_unique<KeptFrames>();
    mediaUp = true;
    return true;
}
bool bringUpMedia(benchmark::State& state) { return bringUpMedia(&state); }

// The same draw as the yardstick, without blending, as the game draws its
// opaque background: the stricter yardstick.
void BM_fullScreenCopy(benchmark::State& state) {
    if (!bringUpMedia(state)) return;
    for (auto _ : state) {
        {
            OpaqueDrawing opaque;
            al_draw_bitmap(media.backgroundBitmap, 0, 0, 0);
        }
        platform::flip();
    }
}
BENCHMARK(BM_fullScreenCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_loopPass(benchmark::State& state) {
    if (!bringUpMedia(state)) return;
    LoopState loop;
    startLoop(loop);
    loop.roundActive = 1;  // a round in play: the board is drawn in full
    game.roundNumber = 1;
    setupRound();
    for (auto _ : state) {
        if (!loopPass(loop)) state.SkipWithError("the loop ended");
    }
}
BENCHMARK(BM_loopPass)->Unit(benchmark::kMillisecond)->UseRealTime();

void normalRound() {
    game.gamePhase = phaseNormal;
    game.roundNumber = 0;
    setupRound();
}

void finalRound() {
    game.roundNumber = 12;
    game.gamePhase = phaseFinal;
    chooseFinalWords();
    setupRound();
}


// Every kind of frame measured, each from the state its setUp makes; frame
// f of a stretch passes f to draw. The first is the yardstick: one
// full-screen bitmap draw, the cheapest frame there is.
struct FrameKind {
    const char* benchmark;
    const char* name;
    void (*setUp)();
    std::function<void(int frame)> draw;
};

const std::vector<FrameKind>& frameKinds() {
    static const std::vector<FrameKind> kinds = {
        {"BM_fullScreenBlit", "one full-screen bitmap draw + flip", normalRound,
         [](int) { al_draw_bitmap(media.backgroundBitmap, 0, 0, 0); }},
        {"BM_gameScreenFrame", "game screen", normalRound, [](int) { drawGameScreen(modeTyping, 30, 42); }},
        // Each frame has one letter more (or, after eight, none), so that
        // every frame differs from the last and is drawn in full.
        {"BM_turnFrame", "turn, a word typed", normalRound,
         [](int f) {
             const int typed = f % 9;
             for (int i = 0; i < typed; ++i) game.typedLetters[i] = game.boardLetters[i];
             int seconds = 42;
             drawTurnScreen(modeTyping, f % 120, seconds, typed);
             drawTypingCursor(modeTyping, typed, "żółtkowy", f % 2 == 0);
         }},
        // The seven columns of the final's board, the clock and the letters.
        {"BM_finalFrame", "final, a word typed", finalRound,
         [](int f) {
             const int typed = f % 6;
             for (int i = 0; i < typed; ++i) game.typedLetters[i] = game.boardLetters[i * 5];
             int seconds = 0;
             drawTurnScreen(modeTyping, f % 122, seconds, typed);
         }},
        // The result's dearest frame: the most pieces the shower lets fall.
        {"BM_resultFrame", "result, 100 pieces falling", finalRound,
         [](int f) { drawResultShowerFrame(modeFinalScoring, maxFallingPieces, f, &kept->under); }},
        {"BM_rulesFrame", "rules, drawn whole", normalRound, [](int) { drawRulesFrame(modeTyping, 42, 30); }},
        {"BM_infoFrame", "information, drawn whole", normalRound, [](int) { drawInfoFrame(modeTyping, 42, 30); }},
        // As a help screen draws itself again while it is up (after the
        // display was uncovered, say): the kept frame, copied.
        {"BM_rulesFrameKept", "rules, kept frame copied", normalRound,
         [](int) { kept->rules.draw(modeTyping, 42, 30); }},
        {"BM_infoFrameKept", "information, kept frame copied", normalRound,
         [](int) { kept->info.draw(modeTyping, 42, 30); }},
    };
    return kinds;
}

void registerFrameBenchmarks() {
    for (const FrameKind& kind : frameKinds()) {
        benchmark::RegisterBenchmark(kind.benchmark, [&kind](benchmark::State& state) {
            if (!bringUpMedia(state)) return;
            kind.setUp();
            int frame = 0;
            for (auto _ : state) {
                kind.draw(frame++);
                platform::flip();
            }
            game.gamePhase = phaseNormal;
        })->Unit(benchmark::kMillisecond)->UseRealTime();
    }
}

// The frame ratios measured side by side: rounds that each time a stretch of
// every kind of frame, the yardstick first, one after the other, so that a
// machine whose speed changes from one second to the next (a shared one)
// slows all of a round alike. Each ratio is the median over the rounds of
// that round's time against its yardstick's.
void printInterleavedRatios(int rounds, int framesPerStretch) {
    if (!mediaUp && !bringUpMedia(nullptr)) return;
    const std::vector<FrameKind>& kinds = frameKinds();
    const size_t count = kinds.size();
    std::vector<std::vector<double>> ratios(count);
    for (int r = 0; r < rounds; ++r) {
        std::vector<double> seconds(count);
        for (size_t k = 0; k < count; ++k) {
            kinds[k].setUp();
            kinds[k].draw(0);  // the first frame may draw a kept frame afresh
            platform::flip();
            const double start = al_get_time();
            for (int f = 1; f <= framesPerStretch; ++f) {
                kinds[k].draw(f);
                platform::flip();
            }
            seconds[k] = al_get_time() - start;
        }
        for (size_t k = 0; k < count; ++k) ratios[k].push_back(seconds[k] / seconds[0]);
    }
    game.gamePhase = phaseNormal;
    std::printf("\nSide by side, %d rounds of %d frames each (median, least and most of the rounds):\n", rounds,
                framesPerStretch);
    for (size_t k = 1; k < count; ++k) {
        std::vector<double>& v = ratios[k];
        std::sort(v.begin(), v.end());
        std::printf("  %-32s %.2f x the yardstick (%.2f .. %.2f)\n", kinds[k].name, v[v.size() / 2], v.front(),
                    v.back());
    }
}

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0) continue;
            // With repetitions the median stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!platform::startLibrary()) return 1;
    const std::unique_ptr<PrivatePlayFolder> play = enterPlayFolder(".");
    if (!play) return 1;
    registerFrameBenchmarks();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::pair<const char*, const char*> yardsticks[] = {
        {"BM_fullScreenBlit", "one full-screen bitmap draw + flip"},
        {"BM_fullScreenCopy", "one full-screen draw without blending + flip"}};
    for (const auto& [base, what] : yardsticks) {
        const auto blit = reporter.times.find(base);
        if (blit == reporter.times.end() || blit->second <= 0) continue;
        std::vector<const char*> names = {"BM_loopPass"};
        for (const FrameKind& kind : frameKinds()) names.push_back(kind.benchmark);
        for (const char* name : names) {
            if (std::strcmp(name, base) == 0) continue;
            const auto it = reporter.times.find(name);
            if (it != reporter.times.end())
                std::printf("%-20s %.2f x %s\n", name, it->second / blit->second, what);
        }
    }
    printInterleavedRatios(15, 20);
    kept.reset();
    if (mediaUp) shutdownMedia();
    benchmark::Shutdown();
    return 0;
}
