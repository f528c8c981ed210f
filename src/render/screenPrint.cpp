/*
 * Folds values into a 64-bit fingerprint and remembers the print of the last flipped frame. Each
 * add mixes one 64-bit word, or a length and then the text's bytes eight at a time;
 * gameScreenPrint chains adds over the game state the game screen reads. noteFlipped stores a
 * print with the platform's flip count, and screenShows compares both, so any later flip makes it
 * answer false until noteFlipped runs again.
 */
#include "render/screenPrint.h"

#include "core/gameState.h"
#include "core/media.h"
#include "platform/platform.h"

#include <cstring>

namespace {

// known stays false until the first noteFlipped, so screenShows answers false before any frame is
// recorded.
struct ShownFrame {
    bool known = false;
    ScreenPrint print;
    unsigned long flip = 0;
};
ShownFrame shown;

}  // namespace

// A frame's print is taken at every frame of every loop, hundreds of times
// a second while a word is typed: it mixes whole 64-bit words, not bytes.
void ScreenPrint::mixWord(uint64_t word) {
    hash_ ^= word;
    hash_ *= 0x9E3779B97F4A7C15ull;
    hash_ ^= hash_ >> 29;
}

void ScreenPrint::mix(const unsigned char* bytes, size_t count) {
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        mixWord(word);
    }
    // A tail of 1 to 7 bytes fills the low bytes of a zeroed word: 13 bytes mix one whole word,
    // then 5 bytes padded with zeros.
    if (i < count) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, count - i);
        mixWord(word);
    }
}

ScreenPrint& ScreenPrint::add(long long value) {
    mixWord(static_cast<uint64_t>(value));
    return *this;
}

ScreenPrint& ScreenPrint::add(const std::string& text) {
    // The length first, so that "ab" + "c" and "a" + "bc" differ.
    add(static_cast<long long>(text.size()));
    mix(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return *this;
}

ScreenPrint& ScreenPrint::add(const void* pointer) {
    return add(static_cast<long long>(reinterpret_cast<uintptr_t>(pointer)));
}

ScreenPrint gameScreenPrint(TurnMode turnMode, int turnTicks, int roundSeconds) {
    ScreenPrint print;
    print.add(turnMode).add(turnTicks).add(roundSeconds);
    print.add(game.gamePhase).add(game.boardOriginX).add(game.boardOriginY);
    print.addAll(game.boardLetters).addAll(game.tileState).addAll(game.finalValues);
    print.addAll(game.pictureFields);
    print.add(game.baseWords).add(game.pictureCount).add(game.bankAmount);
    print.add(game.roundNumber).addAll(game.roundStatus);
    print.add(game.currentPlayer);
    print.add(game.playerCount);
    // Only the first playerCount players are mixed, so a change to a player beyond them leaves the
    // print as it was.
    for (int p = 0; p < game.playerCount; ++p) print.add(game.players[p].name).add(game.players[p].score);
    print.add(game.hoveredButton).add(game.missCount);
    print.add(platform::soundMuted());
    print.addAll(game.columnFound).addAll(game.foundFinalWords).addAll(game.finalWords);
    print.add(media.pictureBitmap).add(media.pictureVersion).add(media.backgroundBitmap);
    return print;
}

bool screenShows(const ScreenPrint& print) {
    return shown.known && shown.print == print && shown.flip == platform::flipsDone() &&
           platform::screenShowsLastFrame();
}

void noteFlipped(const ScreenPrint& print) {
    shown.known = true;
    shown.print = print;
    shown.flip = platform::flipsDone();
}
