// Checks of the picture catalogue, for the catalogue tool.
#pragma once

#include "data/catalogue.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Line 1-based; 0 for the catalogue as a whole.
using CatalogueProblem = CatalogueNote;

struct CatalogueCheckTools {
    // Width of a text in the bold 28-pixel font; null skips the width checks.
    std::function<int(const std::string&)> textWidth;
    // The widths the caption and the clue (or answer) may take on screen.
    int captionMaxWidth = 0;
    int clueMaxWidth = 0;
    // Where the cursor ends after a typed form as the game shows it while it
    // is typed; null skips the check. Past typedMaxEnd the game takes no
    // more letters, so the answer could never be typed whole.
    std::function<int(const std::string&)> typedEnd;
    int typedMaxEnd = 0;
    // Whether picture n exists and can be decoded; null skips the check.
    std::function<std::string(int)> pictureProblem;
};

// Whether a typed answer form can be typed in the game: small letters a..z
// and ą ć ę ł ń ó ś ź ż, single spaces between words.
std::string answerFormProblem(const std::string& form);

std::vector<CatalogueProblem> checkCatalogue(const std::vector<std::string>& lines,
                                             const CatalogueCheckTools& tools);

// What the catalogue holds, for the check's summary and for keeping the
// shipped catalogue broad: how many records, how many under each caption,
// how many show animals and how many clues only ask for the kind.
struct CatalogueFigures {
    int records = 0;
    std::vector<std::pair<std::string, int>> captions;  // most used first, then by name
    int animals = 0;
    int bareClues = 0;
};

// The captions under which the catalogue files animals of every kind.
extern const char* const animalCaptions[5];

// Whether a clue only asks what kind of thing the picture shows ("Jakie to
// zwierzę?", "Co to za przedmiot?", "Kto to taki?"), which helps nobody who
// is stuck.
bool isBareCategoryClue(const std::string& clue);

CatalogueFigures catalogueFigures(const std::vector<std::string>& lines);
