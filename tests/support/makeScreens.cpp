// Renders situations of the game with the shipped media into PNG files, for
// docs/screens: a round with tiles taken, turns and every verdict, the
// finalist's announcement, the final played with its loss cell, its result
// and the help screens, each played on the scripted platform so that it
// comes out the same.
// Usage: odslona_screens SOURCE_DIR OUT_DIR
#include "data/loadData.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "help/help.h"
#include "render/render.h"
#include "render/takenPoints.h"
#include "rounds/rounds.h"
#include "core/gameState.h"
#include "shell/mainLoop.h"
#include "shell/mediaLifecycle.h"
#include "support/gameRun.h"
#include "support/isolation.h"
#include "turn/judging.h"
#include "turn/turn.h"
#include "turn/verdicts.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <unistd.h>

namespace {

std::string out;
bool saveFailed = false;

void save(const std::string& name) {
    const std::string path = out + "/" + name;
    if (!al_save_bitmap(path.c_str(), scripted::screen())) {
        std::fprintf(stderr, "cannot save %s\n", path.c_str());
        saveFailed = true;
    } else
        std::printf("%s\n", path.c_str());
}

struct Shot {
    long frame;  // counted from the call of watchFrames
    std::string name;
};

// From now on saves the chosen frames, and holds a key down from the given
// frame on (0: none). The other frames are drawn blind, which is quick.
void watchFrames(const std::vector<Shot>& shots, long pressAt = -1, int key = 0) {
    const long first = scripted::frameCount();
    auto wanted = [shots, first](long frame) {
        return std::any_of(shots.begin(), shots.end(), [&](const Shot& s) { return first + s.frame == frame; });
    };
    auto look = [wanted](long frame) {
        scripted::drawBlindUntil(wanted(frame) ? 0.0 : 1e12);
        platform::targetScreen();
    };
    look(first + 1);
    scripted::onFlip([=](ALLEGRO_BITMAP*, long frame, double at) {
        for (const Shot& s : shots)
            if (first + s.frame == frame) save(s.name);
        if (first + pressAt == frame) scripted::pressKey(key, at, 0.05);
        look(frame + 1);
    });
}

void frame(TurnMode turnMode, int turnTicks, int seconds) { drawGameScreen(turnMode, turnTicks, seconds); }

// Saves the first frame flipped at or after each of the given moments of
// the virtual clock; the frames in between are drawn blind.
void shootAt(std::vector<std::pair<double, std::string>> shots) {
    std::sort(shots.begin(), shots.end());
    auto next = std::make_shared<size_t>(0);
    scripted::drawBlindUntil(shots.empty() ? 1e12 : shots[0].first);
    platform::targetScreen();
    scripted::onFlip([shots, next](ALLEGRO_BITMAP* screen, long, double at) {
        // A frame's target is chosen when the frame before it is flipped:
        // one begun before the moment was drawn blind, and the next is saved.
        const bool seen = al_get_target_bitmap() == screen;
        while (seen && *next < shots.size() && at >= shots[*next].first) {
            save(shots[*next].second);
            ++*next;
        }
        const bool due = *next < shots.size() && at >= shots[*next].first;
        scripted::drawBlindUntil(due ? 0 : *next < shots.size() ? shots[*next].first : 1e12);
    });
}

// Plays one turn of the loop's values with `word` typed from 0.5 s on and
// `answer` from 12 s on (0.3 s a character), saving the frames asked for
// (moments counted from the turn's start); then draws the loop's screen
// with the verdict and saves it as `verdict` (unless empty).
void playScriptedTurn(LoopState& loop, const std::string& word, const std::string& answer,
                      const std::vector<std::pair<double, std::string>>& shots, const std::string& verdict) {
    const double t0 = scripted::clock();
    scripted::typeText(word, t0 + 0.5);
    if (!answer.empty()) scripted::typeText(answer, t0 + 12.0);
    std::vector<std::pair<double, std::string>> at;
    for (const auto& [when, name] : shots) at.push_back({t0 + when, name});
    shootAt(at);
    playTurn(loop);
    scripted::onFlip(nullptr);
    if (loop.turnMode == modeAnswerGuessed) loop.roundActive = 0;
    if (verdict.empty()) return;
    scripted::drawBlindUntil(0);
    platform::targetScreen();
    drawLoopScreen(loop);
    showVerdicts(loop);
    save(verdict);
}

bool holdsPolishLetter(const std::string& word) {
    return std::any_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A word of the base, within the turn's limits, that misses a letter of the
// board.
std::string wordWithALetterMissing() {
    for (int slot = 1; slot < game.wordCount; ++slot) {
        const std::string& word = game.wordBase[slot];
        if (word.size() < shortestWordBytes || word.size() > wordByteLimit) continue;
        std::vector<TileCode> letters;
        for (size_t i = 0; i < word.size(); ++i) {
            const TileCode polish = polishLetterAt(word, i);
            letters.push_back(polish >= 0 ? polish : word[i] - 'a');
            if (polish >= 0) ++i;
        }
        TileCode board[boardCells];
        std::copy(game.boardLetters, game.boardLetters + boardCells, board);
        if (!testBoard(board, letters.data(), static_cast<int>(letters.size())).accepted(static_cast<int>(letters.size())))
            return word;
    }
    return "żółw";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: odslona_screens SOURCE_DIR OUT_DIR\n");
        return 2;
    }
    char cwd[4096];
    const std::string here = getcwd(cwd, sizeof cwd) ? cwd : ".";
    auto absolute = [&here](const std::string& path) { return path[0] == '/' ? path : here + "/" + path; };
    out = absolute(argv[2]);
    // The game runs from a private folder of links to the shipped media,
    // with a private home: its bank and picture never reach the player's
    // files or the working copy.
    const std::unique_ptr<PrivatePlayFolder> play = enterPlayFolder(absolute(argv[1]));
    if (!play) return 1;
    scripted::reset();
    // A screen that waits for a frame or a key its script never gives ends
    // on the time limit's Escape, and the run fails, rather than hanging.
    scripted::limitTime(3600.0);
    std::string problem;
    if (!initMedia(displayWindow, &problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    loadData();
    layoutBoard();
    std::srand(7);
    scripted::drawBlindUntil(1e9);

    // Round 3 with a few words played.
    game.roundNumber = 2;
    game.roundStatus[1] = markAnswered;
    game.roundStatus[2] = markUnanswered;
    int roundActive = 0;
    startRound(roundActive);
    scripted::drawBlindUntil(0);
    platform::targetScreen();
    const int taken[] = {1, 2, 6, 8, 12, 13, 14, 17, 18, 21, 23, 24, 27, 30, 31};
    for (int cell : taken) game.boardLetters[cell] = emptyCell;
    game.tileState[4] = 1;
    game.tileState[9] = 1;
    game.players[0].score = 47;
    game.players[1].score = 132;
    game.players[2].score = 18;
    game.currentPlayer = 1;
    game.missCount = 1;
    game.bankAmount = 450;
    frame(modeTyping, 44, 74);
    save("round.png");

    // The last normal round is over: the finalist is named.
    game.roundNumber = 12;
    for (int r = 1; r <= 12; ++r) game.roundStatus[r] = r % 4 == 0 ? markUnanswered : markAnswered;
    game.players[0].score = 120;
    game.players[1].score = 80;
    game.players[2].score = 95;
    for (int& cell : game.boardLetters) cell = emptyCell;
    for (int& state : game.tileState) state = 0;
    long flips = 0;
    scripted::onFlip([&flips](ALLEGRO_BITMAP*, long, double) {
        if (++flips == 31) save("finalist.png");
    });
    startRound(roundActive);
    scripted::onFlip(nullptr);
    frame(modeTyping, 0, 0);
    save("final.png");

    int dealtFinal[boardCells];
    std::copy(game.boardLetters, game.boardLetters + boardCells, dealtFinal);

    // The final played: a column's letters turning, then the loss cell's
    // "Zabieramy Ci te:" count after another column was found.
    {
        const GameState dealt = game;
        LoopState loop;
        const int lossColumn =
            static_cast<int>(std::find(game.finalValues, game.finalValues + boardCells, 0) - game.finalValues) / 5;
        const double t0 = scripted::clock();
        scripted::typeText(game.finalWords[(lossColumn + 3) % 7] + "\r", t0 + 0.5);
        scripted::typeText(game.finalWords[lossColumn] + "\r", t0 + 10.5);
        scripted::typeChar(27, t0 + 25.0);
        // Frames are drawn blind but for the two saved; a frame's target is
        // chosen when the one before it is flipped.
        bool turningSaved = false, takenSaved = false;
        int countFrames = 0;
        // A point goes to the bank before each frame of the count, and
        // nothing else moves the bank in the final.
        int bankSeen = game.bankAmount;
        scripted::onFlip([&](ALLEGRO_BITMAP* screen, long, double) {
            const bool real = al_get_target_bitmap() == screen;
            const int turned = static_cast<int>(std::count(game.tileState, game.tileState + boardCells, 1));
            if (real && !turningSaved && loop.turnMode == modeFinalTurning && turned == 3) {
                save("finalTurning.png");
                turningSaved = true;
            }
            if (game.bankAmount != bankSeen) ++countFrames;
            bankSeen = game.bankAmount;
            if (real && !takenSaved && countFrames == 40) {
                save("takenPoints.png");
                takenSaved = true;
            }
            const bool next = (!turningSaved && loop.turnMode == modeFinalTurning && turned == 2) ||
                              (!takenSaved && countFrames == 39);
            scripted::drawBlindUntil(next ? 0 : 1e12);
        });
        playTurn(loop);
        scripted::onFlip(nullptr);
        scripted::drawBlindUntil(0);
        platform::targetScreen();
        // The Escape that ended it must not end the screens that follow.
        platform::rest(0.1);
        platform::takeKeyboardSnapshot();
        game = dealt;
    }

    // The final is over: three columns found, the rest shown in grey.
    for (int c : {0, 2, 5}) {
        game.columnFound[c] = 1;
        game.foundFinalWords[c] = game.finalWords[c];
        for (int r = 0; r < 5; ++r) game.boardLetters[c * 5 + r] = emptyCell;
    }
    frame(modeFinalTimeUp, 122, 0);
    save("finalOver.png");

    game.currentPlayer = 0;

    // A won final: the bank goes to the finalist zł by zł, then pieces fall.
    game.gamePhase = phaseFinalWon;
    for (int c = 0; c < 7; ++c) {
        game.columnFound[c] = 1;
        game.foundFinalWords[c] = game.finalWords[c];
        for (int r = 0; r < 5; ++r) game.boardLetters[c * 5 + r] = emptyCell;
    }
    game.players[0].score = 960;
    game.bankAmount = 2540;
    watchFrames({{60 + 1500, "payout.png"}, {60 + 2540 + 700, "pieces.png"}}, 60 + 2540 + 701, ALLEGRO_KEY_N);
    showGameResult(modeFinalScoring);

    // A final lost on time: the panel with the winnings, at once.
    std::copy(dealtFinal, dealtFinal + boardCells, game.boardLetters);
    for (int& found : game.columnFound) found = 0;
    for (int c : {1, 4, 6}) {
        game.columnFound[c] = 1;
        game.foundFinalWords[c] = game.finalWords[c];
        for (int r = 0; r < 5; ++r) game.boardLetters[c * 5 + r] = emptyCell;
    }
    game.gamePhase = phaseFinalTimeUp;
    game.players[0].score = 388;
    game.bankAmount = 1210;
    // The panel is drawn once after the band, and then stands still.
    watchFrames({{60 + 1, "result.png"}}, 60 + 1, ALLEGRO_KEY_N);
    showGameResult(modeFinalTimeUp);

    // Turns of a round: a word not in the base, a letter missing, time up,
    // a word with its tiles marked and taken and a wrong answer, then a
    // word with Polish letters typed and the picture named for the bonus.
    resetGameState();
    loadData();
    layoutBoard();
    scripted::onFlip(nullptr);
    scripted::drawBlindUntil(1e12);
    platform::targetScreen();
    startRound(roundActive);
    game.players[0].score = 12;
    game.players[1].score = 7;
    {
        LoopState loop;
        loop.promptGreen = al_map_rgb(20, 180, 20);
        loop.promptGrey = al_map_rgb(200, 200, 200);
        loop.firstRoundStarted = true;
        loop.roundActive = 1;
        loop.roundSeconds = 9;
        std::string unknown = "żółwiątko";
        if (findWord(game.wordBase, game.wordCount, unknown) >= 0) unknown = "qwertyż";
        playScriptedTurn(loop, unknown + "\r", "", {}, "notFound.png");
        playScriptedTurn(loop, wordWithALetterMissing() + "\r", "", {}, "letterMissing.png");
        playScriptedTurn(loop, "", "", {}, "timeUp.png");
        // Two of the seven words of the board, the second with a Polish
        // letter if one has.
        std::string first = game.finalWords[1], second = game.finalWords[0];
        for (const std::string& w : game.finalWords)
            if (holdsPolishLetter(w) && w != first) second = w;
        if (second == first) second = game.finalWords[2];
        const double enter = 0.5 + 0.3 * 5;
        playScriptedTurn(loop, first + "\r", "nie wiem\r",
                         {{enter + 2.0, "marking.png"}, {enter + 5 * 0.8 + 1.05, "taking.png"},
                          {12.0 + 0.3 * 5 + 0.1, "answer.png"}},
                         "wrongAnswer.png");
        loop.roundSeconds = 40;
        const std::string named = game.pictureFields[4];
        // All its letters typed, before Enter.
        const double letters = static_cast<double>(
            std::count_if(second.begin(), second.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        playScriptedTurn(loop, second + "\r", named + "\r",
                         {{0.5 + 0.3 * (letters - 1) + 0.1, "typing.png"},
                          {12.0 + 0.3 * static_cast<double>(named.size()) + 1.0, "bonus.png"}},
                         "");
    }

    // The help screens over a round in play.
    resetGameState();
    loadData();
    layoutBoard();
    game.roundNumber = 2;
    game.roundStatus[1] = markAnswered;
    game.roundStatus[2] = markUnanswered;
    scripted::onFlip(nullptr);
    scripted::drawBlindUntil(1e12);
    startRound(roundActive);
    for (int cell : {3, 7, 8, 19, 22, 29, 30}) game.boardLetters[cell] = emptyCell;
    game.currentPlayer = 1;
    game.players[0].score = 47;
    game.players[1].score = 132;
    game.players[2].score = 18;
    game.bankAmount = 1210;
    watchFrames({{1, "rules.png"}});
    pointerOnButton(rulesButton, 1, scripted::clock());
    pointerOnButton(rulesButton, 0, scripted::clock() + 0.0005);
    showRules(modeTyping, 74, 30);
    watchFrames({{1, "info.png"}});
    pointerOnButton(infoButton, 1, scripted::clock());
    pointerOnButton(infoButton, 0, scripted::clock() + 0.0005);
    showInfo(modeTyping, 74, 30);

    scripted::onFlip(nullptr);
    scripted::drawBlindUntil(0);
    platform::targetScreen();
    shutdownMedia();
    if (scripted::timedOut())
        std::fprintf(stderr, "a screen waited for ever: the shots after it are missing or wrong\n");
    return saveFailed || scripted::timedOut() ? 1 : 0;
}
