// A fingerprint of what a frame shows. Two frames with the same print look
// the same, so a loop that would draw the second may skip its drawing and
// flip: the screen already shows it, and an idle game costs next to nothing.
#pragma once

#include "core/names.h"

#include <cstdint>
#include <string>

class ScreenPrint {
public:
    ScreenPrint& add(long long value);
    ScreenPrint& add(const std::string& text);
    ScreenPrint& add(const void* pointer);
    template <typename T, size_t N>
    ScreenPrint& addAll(const T (&values)[N]) {
        for (const T& v : values) add(v);
        return *this;
    }
    uint64_t value() const { return hash_; }
    bool operator==(const ScreenPrint& other) const { return hash_ == other.hash_; }
    bool operator!=(const ScreenPrint& other) const { return hash_ != other.hash_; }

private:
    void mixWord(uint64_t word);
    void mix(const unsigned char* bytes, size_t count);
    uint64_t hash_ = 14695981039346656037ull;
};

// Everything drawGameScreen reads: the game-wide records it draws, the
// picture and the three values passed to it.
ScreenPrint gameScreenPrint(TurnMode turnMode, int turnTicks, int roundSeconds);

// Whether the display already shows a frame with this print: it was the
// print of the last frame flipped, nothing was flipped since, and the
// display still shows that frame.
bool screenShows(const ScreenPrint& print);
// Records the print of the frame just flipped.
void noteFlipped(const ScreenPrint& print);
