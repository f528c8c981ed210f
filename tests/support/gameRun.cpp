/*
 * Sets up and drives the game for tests on the scripted platform. freshGame clears the game state,
 * the new-words log, the media record, the script and the control keys, then sets the virtual time
 * limit; startMediaForTest then brings up the window, the data and the board. The pixel helpers
 * read and compare screen colours. LoopDriver runs the main loop one pass at a time against the
 * virtual clock. playTurn hooks the opening of the key queue to run a turn's script, presses
 * Space, and waits until one more queue has closed.
 */
#include "support/gameRun.h"

#include "data/loadData.h"
#include "data/newWordsLog.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "render/controlKeys.h"
#include "core/gameState.h"
#include "core/letters.h"
#include "shell/mainLoop.h"
#include "shell/mediaLifecycle.h"

#include <cstdlib>

void freshGame(double timeLimit) {
    resetGameState();
    // Words a test's full log kept must not reach the next test's log.
    resetNewWordsLog();
    media = Media();
    scripted::reset();
    forgetControlKeys();
    scripted::limitTime(timeLimit);
}

void startMediaForTest() {
    startRun();
    initMedia(displayWindow);
    loadData();
    layoutBoard();
}

void dealBoard(const std::string& letters) {
    const std::vector<int> codes = tileCodes(letters);
    for (int i = 0; i < boardCells; ++i) {
        // Cells past the end of the code list become emptyCell. unmarkedLetters gets the same
        // letter, and tileState 0 leaves the tile unmarked.
        game.boardLetters[i] = i < static_cast<int>(codes.size()) ? static_cast<TileCode>(codes[i]) : emptyCell;
        game.unmarkedLetters[i] = game.boardLetters[i];
        game.tileState[i] = 0;
    }
}

void pointerOnButton(SideButton k, int buttons, double at) {
    const ScreenRect hit = sideButtonHit(k);
    // Integer halves: a hit area at (100, 40) of 31 by 20 puts the pointer at (115, 50).
    scripted::mouseAt(hit.x + hit.w / 2, hit.y + hit.h / 2, buttons, at);
}

Rgb pixel(ALLEGRO_BITMAP* bitmap, int x, int y) {
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(bitmap, x, y), &r, &g, &b);
    return {r, g, b};
}

Rgb screenPixel(int x, int y) { return pixel(scripted::screen(), x, y); }

bool closeTo(const Rgb& c, const int e[3], int tolerance) {
    // Each component is checked on its own, not as a summed distance: (112, 88, 100) is close to
    // (100, 100, 100) at tolerance 12.
    return std::abs(c.r - e[0]) <= tolerance && std::abs(c.g - e[1]) <= tolerance &&
           std::abs(c.b - e[2]) <= tolerance;
}

bool closeTo(const Rgb& c, const Rgb& e, int tolerance) {
    const int expected[3] = {e.r, e.g, e.b};
    return closeTo(c, expected, tolerance);
}

std::string describe(const Rgb& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

LoopDriver::LoopDriver() { startLoop(loop); }

LoopDriver::~LoopDriver() { scripted::onKeyQueueOpen(nullptr); }

bool LoopDriver::pass() {
    // Once the loop has ended, no further pass is run.
    if (ended) return false;
    if (!loopPass(loop)) {
        ended = true;
        return false;
    }
    platform::rest(loop.frameDelay);
    return true;
}

bool LoopDriver::runUntil(const std::function<bool()>& done, double seconds) {
    // The deadline is in virtual time. done is checked only after a pass, so zero seconds returns
    // false without passing.
    const double until = scripted::clock() + seconds;
    while (scripted::clock() < until) {
        if (!pass()) return false;
        if (done()) return true;
    }
    return false;
}

bool LoopDriver::playTurn(const std::function<void(double start)>& script, double seconds) {
    // The turn counts as returned when more key queues have closed than before the Space.
    const int closedBefore = scripted::keyQueuesClosed();
    scripted::onKeyQueueOpen([script](double at) {
        // The hook clears itself, so only the first queue opening after this Space runs the
        // script.
        scripted::onKeyQueueOpen(nullptr);  // this turn's only
        if (script) script(at);
    });
    scripted::pressKey(ALLEGRO_KEY_SPACE, scripted::clock(), 0.05);
    const bool returned =
        runUntil([closedBefore] { return scripted::keyQueuesClosed() > closedBefore; }, seconds);
    // Cleared again for a turn that never opened a queue, so the script cannot fire in a later
    // turn.
    scripted::onKeyQueueOpen(nullptr);
    return returned;
}

bool LoopDriver::untilStartPrompt(double seconds) {
    if (loop.roundActive == 0) return true;
    return runUntil([this] { return loop.roundActive == 0; }, seconds);
}

std::vector<int> playerScores() {
    std::vector<int> scores;
    for (int p = 0; p < game.playerCount; ++p) scores.push_back(game.players[p].score);
    return scores;
}

void setPlayerScores(const std::vector<int>& scores) {
    // Stops at the shorter of playerCount and the list: extra values are ignored, and players past
    // the list keep their scores.
    for (int p = 0; p < game.playerCount && p < static_cast<int>(scores.size()); ++p) game.players[p].score = scores[p];
}

std::vector<int> tileCodes(const std::string& utf8) {
    std::vector<int> out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const TileCode polish = polishLetterAt(utf8, i);
        // polishLetterAt gives a code of 0 or more for a Polish letter at i, whose second byte is
        // then skipped. Any other byte counts from 'a': in "żuk", ż gives 34, then u gives 20 and
        // k gives 10.
        out.push_back(polish >= 0 ? polish : utf8[i] - 'a');
        if (polish >= 0) ++i;
    }
    return out;
}
