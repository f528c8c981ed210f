// Checks of the picture catalogue, for the catalogue tool.
#pragma once

#include "data/catalogue.h"

#include <functional>
#include <string>
#include <vector>

// Line 1-based; 0 for the catalogue as a whole.
using CatalogueProblem = CatalogueNote;

struct CatalogueCheckTools {
    // Width of a text in the bold 28-pixel font; null skips the width checks.
    std::function<int(const std::string&)> textWidth;
    // The widths the caption and the clue (or answer) may take on screen.
    int captionMaxWidth = 0;
    int clueMaxWidth = 0;
    // Whether picture n exists and can be decoded; null skips the check.
    std::function<std::string(int)> pictureProblem;
};

// Whether a typed answer form can be typed in the game: small letters a..z
// and ą ć ę ł ń ó ś ź ż, single spaces between words.
std::string answerFormProblem(const std::string& form);

std::vector<CatalogueProblem> checkCatalogue(const std::vector<std::string>& lines,
                                             const CatalogueCheckTools& tools);
