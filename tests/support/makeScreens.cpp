// Renders situations of the game with the shipped media into PNG files, for
// docs/screens: those a player cannot reach yet without playing turns (a
// round with tiles taken, the finalist's announcement, the final).
// Usage: odslona_screens SOURCE_DIR OUT_DIR
#include "data/loadData.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "render/render.h"
#include "rounds/rounds.h"
#include "core/gameState.h"
#include "shell/mediaLifecycle.h"
#include "support/isolation.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string out;

void save(const std::string& name) {
    const std::string path = out + "/" + name;
    if (!al_save_bitmap(path.c_str(), scripted::screen()))
        std::fprintf(stderr, "cannot save %s\n", path.c_str());
    else
        std::printf("%s\n", path.c_str());
}

void frame(TurnMode turnMode, int turnTicks, int seconds) {
    drawBoard(turnMode, turnTicks);
    drawClock(seconds);
    drawTiles();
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
    std::unique_ptr<PrivateHome> home;
    std::string play;
    try {
        home = std::make_unique<PrivateHome>();
        play = home->root() + "/play";
        mkdir(play.c_str(), 0755);
        linkShippedMedia(absolute(argv[1]), play);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (chdir(play.c_str()) != 0) return 1;
    scripted::reset();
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
    game.scores[0] = 47;
    game.scores[1] = 132;
    game.scores[2] = 18;
    game.currentPlayer = 1;
    game.missCount = 1;
    game.bankAmount = 450;
    frame(modeTyping, 44, 74);
    save("round.png");

    // The last normal round is over: the finalist is named.
    game.roundNumber = 12;
    for (int r = 1; r <= 12; ++r) game.roundStatus[r] = r % 4 == 0 ? markUnanswered : markAnswered;
    game.scores[0] = 120;
    game.scores[1] = 80;
    game.scores[2] = 95;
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

    // The final is over: three columns found, the rest shown in grey.
    for (int c : {0, 2, 5}) {
        game.columnFound[c] = 1;
        game.foundFinalWords[c] = game.finalWords[c];
        for (int r = 0; r < 5; ++r) game.boardLetters[c * 5 + r] = emptyCell;
    }
    frame(modeFinalTimeUp, 122, 0);
    save("finalOver.png");

    shutdownMedia();
    if (chdir(here.c_str()) != 0) std::perror(here.c_str());
    return 0;
}
