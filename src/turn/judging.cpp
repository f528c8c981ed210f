/*
 * Turns typed characters, words and answers into the turn's decisions without drawing anything.
 * readKey sorts a character, letterFits limits the word's bytes, findWord looks it up, testBoard
 * strikes tiles out of the board it is given (the turn passes a copy), cellToMark picks which tile
 * a letter marks, and the answer helpers tidy and compare the typed answer.
 */
#include "turn/judging.h"

TypedKey readKey(int c) {
    if (c == ' ') return {KeyAction::space, -1};
    if (c == 8 || c == 127) return {KeyAction::erase, -1};
    if (c == 13) return {KeyAction::enter, -1};
    const TileCode code = tileCodeOfChar(c);
    if (code >= 0) return {KeyAction::letter, code};
    return {KeyAction::nothing, -1};
}

bool letterFits(const std::string& text, TileCode code) {
    return text.size() + letterBytes(code).size() <= wordByteLimit;
}

int findWord(const std::string* base, int count, const std::string& word) {
    for (int slot = 0; slot < count; ++slot) {
        if (base[slot] == word) return slot;
    }
    return -1;
}

BoardTest testBoard(TileCode board[boardCells], const TileCode* letters, int count) {
    BoardTest test;
    for (int i = 0; i < count; ++i) {
        int cell = 0;
        while (cell < boardCells && board[cell] != letters[i]) ++cell;
        if (cell < boardCells) {
            board[cell] = emptyCell;
            ++test.matched;
        } else if (test.missingLetter == 0) {
            // Stored as code plus one so that a missing letter of TileCode 0 still reads 1, unlike
            // the 0 that means none missing.
            test.missingLetter = letters[i] + 1;
            test.missingPos = i;
        }
    }
    return test;
}

int cellToMark(const TileCode letters[boardCells], TileCode code, int draw) {
    int cells[boardCells];
    int n = 0;
    for (int j = 0; j < boardCells; ++j) {
        if (letters[j] == code) cells[n++] = j;
    }
    if (n == 0) return -1;
    // The double modulo keeps the index in 0..n-1 even for a negative draw: draw -1 with three
    // cells gives (-1 + 3) % 3 = 2.
    return cells[(draw % n + n) % n];
}

void tidyAnswer(std::string& answer) {
    if (!answer.empty() && answer.front() == ' ') answer.erase(0, 1);
    const size_t n = answer.size();
    // Only the last of two trailing spaces goes, and this runs every frame, so spaces typed one at
    // a time never pile up past one.
    if (n >= 2 && answer[n - 1] == ' ' && answer[n - 2] == ' ') answer.pop_back();
}

std::string submittedAnswer(std::string answer) {
    if (!answer.empty() && answer.back() == ' ') answer.pop_back();
    return answer;
}

bool answerIsRight(const std::string& answer, const std::string& formA, const std::string& formB,
                   const std::vector<std::string>& extra) {
    if (answer.empty()) return false;
    if (answer == formA || answer == formB) return true;
    for (const std::string& form : extra)
        if (answer == form || answer == withoutPolishLetters(form)) return true;
    return false;
}

// Steps 0 to 34 rest 0.04 s, every later step 0.02 s.
double bonusStepRest(int step) { return step <= 34 ? 0.04 : 0.02; }
