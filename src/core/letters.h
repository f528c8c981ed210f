// The game's letters: the TileCode of every letter, its UTF-8 bytes, and
// the one-byte form of a word.
#pragma once

#include <string>

// A letter code: 0..25 are a..z, 26..34 are ą ć ę ł ń ó ś ź ż. A board cell
// holding 90 or more is empty; the game writes 99 for an empty cell or a
// used tile.
using TileCode = int;
constexpr TileCode emptyCell = 99;
constexpr TileCode firstEmptyCode = 90;
constexpr int letterCount = 35;

// The nine Polish letters in TileCode order (26..34), as UTF-8.
extern const char* const polishLetters[9];

// TileCode of a typed character (a Unicode code point), or -1 when the
// character is not a letter of the game. Capitals count as small letters.
TileCode tileCodeOfChar(int unichar);

// TileCode (26..34) of the small Polish letter whose two UTF-8 bytes begin
// at byte i of text, or -1 when none does.
TileCode polishLetterAt(const std::string& text, size_t i);

// UTF-8 bytes of the small letter with this TileCode.
std::string letterBytes(TileCode code);

// Number of bytes of the last character of a UTF-8 text (0 when empty).
size_t lastCharacterBytes(const std::string& text);

// The text with ą ć ę ł ń ó ś ź ż written as a c e l n o s z z: the form a
// keyboard without Polish letters types.
std::string withoutPolishLetters(const std::string& text);

// Every character a font of the game must hold: the printable ASCII
// characters and the eighteen Polish letters, small and capital. The game's
// own texts, the catalogue's and what a player types are drawn from these.
std::u32string lettersFontsMustHold();
