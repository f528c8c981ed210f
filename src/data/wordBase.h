// The word base file: one line of bytes shifted by 11, holding the words
// each followed by the separator "q".
#pragma once

#include <string>

constexpr unsigned char wordShift = 11;
constexpr char wordSeparator = 'q';

// Stored bytes to plain bytes: (byte - 11) mod 256, each byte on its own.
std::string decodeShifted(const std::string& stored);
// Plain bytes to stored bytes: (byte + 11) mod 256.
std::string encodeShifted(const std::string& plain);

// Reads the plain text into the slots from slot 1 on, exactly as reading the
// plain file word by word gives them: a read that meets the end of the text
// right after a separator still counts and leaves its slot empty. Reading
// stops when the table is full. Returns the word count (the last slot read).
int parseWordText(const std::string& plain, std::string* slots, int slotCount);

// The first line of a file (without its line feed); empty when the file
// cannot be read. `readable` tells which.
std::string readFirstLine(const std::string& path, bool* readable = nullptr);

// Loads the word base into game.wordBase / game.wordCount, going through the
// temporary plain file when it can be written and read back, in memory
// otherwise. The temporary file is removed afterwards.
void loadWordBase(const std::string& storedPath, const std::string& plainPath);

// The one-byte form of a UTF-8 word: a..z as themselves, ą ć ę ł ń ó ś ź ż
// as A..I. Returns false when the word holds anything else: a byte below
// 0x80 that is not a..z, or one of 0x80 or above that begins none of the
// nine Polish letters.
bool oneByteForm(const std::string& utf8, std::string* out);

// Whether a word of the base can be dealt onto the board: five letters.
bool isFiveLetterWord(const std::string& utf8);

struct GameState;
// The number of words in the loaded base: the slots from 1 to wordCount that
// hold a word. (The read that meets the end of the file after the last
// separator leaves one more slot, empty.)
int wordsInBase(const GameState& state);
