// Checks of the picture catalogue, for the catalogue tool.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct CatalogueProblem {
    int line;  // 1-based; 0 for the catalogue as a whole
    std::string message;
};

// Widths the texts may take on screen, in pixels of the bold 28-pixel font.
constexpr int captionMaxWidth = 206;  // the left panel, centred at x 122
constexpr int clueMaxWidth = 528;     // the clue strip, centred at x 530

struct CatalogueCheckTools {
    // Width of a text in the bold 28-pixel font; null skips the width checks.
    std::function<int(const std::string&)> textWidth;
    // Whether picture n exists and can be decoded; null skips the check.
    std::function<std::string(int)> pictureProblem;
};

// Whether a typed answer form can be typed in the game: small letters a..z
// and ą ć ę ł ń ó ś ź ż, single spaces between words.
std::string answerFormProblem(const std::string& form);

std::vector<CatalogueProblem> checkCatalogue(const std::vector<std::string>& lines,
                                             const CatalogueCheckTools& tools);
