// The word base file: one line of bytes shifted by 11, holding the words
// each followed by the separator "q".
#pragma once

#include "data/fileRead.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr unsigned char wordShift = 11;
constexpr char wordSeparator = 'q';

// Stored bytes to plain bytes: (byte - 11) mod 256, each byte on its own.
std::string decodeShifted(const std::string& stored);
// Plain bytes to stored bytes: (byte + 11) mod 256.
std::string encodeShifted(const std::string& plain);

// The most words the base can hold (9000 slots): slot 0 stays empty and the
// slot after the last word takes the final empty read.
constexpr int maxBaseWords = 8998;

// The most of a word base that is read: eight times a full table of the
// longest words a player can type.
constexpr std::size_t maxWordBaseBytes = 1 << 20;

// Reads the plain text into the slots from slot 1 on, exactly as reading the
// plain file word by word gives them: a read that meets the end of the text
// right after a separator still counts and leaves its slot empty. Reading
// stops when the table is full. Returns the word count (the last slot read).
int parseWordText(const std::string& plain, std::string* slots, int slotCount);

// The stored line of a word base file: its first line, at most
// maxWordBaseBytes of it, and only from a regular file.
FileRead readWordBaseFile(const std::string& path);

// Slots the plain text fills when nothing stops the reading: one for each
// separator and one for a last word without its own.
long wordsInText(const std::string& plain);

// What a player should be told when the game uses less than the whole base:
// it holds more words than the table, or more bytes than are read. Empty
// when the base is used whole.
std::vector<std::string> wordBaseCutNotes(const std::string& path, const FileRead& read);

// Loads the word base into game.wordBase / game.wordCount, decoded in
// memory: no plain copy is written anywhere. Returns what the player should
// be told: a file that cannot be read, a base cut short.
std::vector<std::string> loadWordBase(const std::string& storedPath);

// The one-byte form of a UTF-8 word: a..z as themselves, ą ć ę ł ń ó ś ź ż
// as A..I. Returns false when the word holds anything else: a byte below
// 0x80 that is not a..z, or one of 0x80 or above that begins none of the
// nine Polish letters.
bool oneByteForm(const std::string& utf8, std::string* out);

// Whether a word of the base can be dealt onto the board: five letters.
bool isFiveLetterWord(const std::string& utf8);

