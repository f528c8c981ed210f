// The plain word list behind the word base: checking, merging, encoding.
#pragma once

#include "data/wordBase.h"

#include <string>
#include <vector>

// A longer word cannot be typed in a turn.
constexpr int maxWordBytes = 13;

struct ListProblem {
    int line;  // 1-based; 0 for the list as a whole
    std::string message;
};

// Why a single word cannot stand in the base, or empty when it can: only
// a..z (without the separator q) and ą ć ę ł ń ó ś ź ż, 4 to 13 bytes.
std::string wordProblem(const std::string& word);

// Checks a plain list (one word a line): bad words, duplicates, table size.
std::vector<ListProblem> checkWordList(const std::vector<std::string>& lines);

// The words of the base file in slot order (slots 1 .. wordCount - 1).
std::vector<std::string> wordsOfBase(const std::string& storedLine);

// The stored line for a list of words: each word followed by "q", shifted.
std::string encodeWordList(const std::vector<std::string>& words);

// Sorted (by bytes) and without repeats.
std::vector<std::string> sortedUnique(std::vector<std::string> words);
