// Start-up reading of the data files: the bank, the word base and the
// catalogue's record count.
#pragma once

#include <cstddef>
#include <string>

// "bazaH.txt" in the data folder.
std::string wordBasePath();

// The most notes about the catalogue's lines that start-up prints.
constexpr size_t maxCatalogueNotesShown = 20;

void loadData();

// The words among slots 1 .. wordCount - 1, the slots in use: an empty slot
// (the final read after the last separator, or two separators in a row) is
// no word.
int countBaseWords(const std::string* slots, int wordCount);

// A problem with the data files that keeps a round from ever being dealt
// (no five-letter word, fewer than 13 pictures), as one message naming the
// file; empty when the data can be played.
std::string findDataProblem();
