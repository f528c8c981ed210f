// The rules of a turn that need no screen: what a typed character does,
// the word's byte limit, the lookup in the word base, the board test, the
// tile a letter marks, and the answer's tidying and comparison.
#pragma once

#include "core/geometry.h"
#include "core/letters.h"

#include <string>
#include <vector>

// A word holds at most 13 bytes of UTF-8 (each Polish letter takes two),
// and Enter judges it from 4 bytes on: four letters, or three with a Polish
// one among them.
constexpr size_t wordByteLimit = 13;
constexpr size_t shortestWordBytes = 4;

// What a character typed during a turn does.
enum class KeyAction {
    letter,   // one of the game's 35 letters (capitals count as small)
    space,    // a space: part of an answer, otherwise only a click
    erase,    // Backspace or Delete
    enter,    // submits the word or the answer
    nothing,  // anything else, and no character at all: no click either
};
struct TypedKey {
    KeyAction action;
    TileCode code;  // the letter's TileCode; -1 for the other actions
};
TypedKey readKey(int unichar);

// Whether the letter's bytes still fit into a word that holds `text`.
bool letterFits(const std::string& text, TileCode code);

// Slot of `word` among base[0 .. count - 1] (same length, same bytes), the
// first that matches; -1 when none does.
int findWord(const std::string* base, int count, const std::string& word);

// The board test: each letter, in order, takes the first cell of `board`
// that holds its TileCode, and that cell is struck out (99), so a letter the
// word holds twice needs two tiles. A letter without a tile is a miss; the
// first miss is reported as 1 + its TileCode and its position in the word.
struct BoardTest {
    int matched = 0;
    int missingLetter = 0;  // 0: none missing
    int missingPos = 99;    // 99: none missing
    bool accepted(int count) const { return matched == count; }
};
BoardTest testBoard(TileCode board[boardCells], const TileCode* letters, int count);

// The cell a letter of an accepted word marks: among the cells of `letters`
// that hold its TileCode, in cell order, entry `draw` modulo their number.
// -1 when no cell holds the letter.
int cellToMark(const TileCode letters[boardCells], TileCode code, int draw);

// What the answer box keeps after each frame of typing: a leading space is
// dropped, and of two spaces at the end the last one, so the words of an
// answer stand one space apart.
void tidyAnswer(std::string& answer);
// The answer as Enter submits it: one trailing space dropped.
std::string submittedAnswer(std::string answer);
// Whether the answer is one of the picture's two accepted forms, or one of
// its further answers as written or without its Polish letters, byte for
// byte. An empty form or further answer accepts nothing.
bool answerIsRight(const std::string& answer, const std::string& formA, const std::string& formB,
                   const std::vector<std::string>& extra = {});

// The rest after each point of the answer bonus counted out: the first 35
// steps, which also empty the board, are slower.
double bonusStepRest(int step);
