#include "data/loadData.h"

#include "data/bank.h"
#include "data/catalogue.h"
#include "data/wordBase.h"
#include "core/gameState.h"

#include <cstdio>
#include <vector>

void loadData() {
    const std::string path = bankPath();
    const BankFile bank = readBankFile(path);
    game.bankAmount = bank.amount;
    game.bankFileWritable = bank.writable;
    if (!bank.problem.empty()) std::fprintf(stderr, "odslona: %s\n", bank.problem.c_str());
    loadWordBase(wordBasePath, plainWordsPath);
    game.baseWords = countBaseWords(game.wordBase, game.wordCount);
    game.pictureCount = countCatalogueLines(cataloguePath);
}

int countBaseWords(const std::string* slots, int wordCount) {
    int words = 0;
    for (int i = 1; i < wordCount; ++i) words += !slots[i].empty();
    return words;
}

std::string findDataProblem() {
    bool readable = false;
    const std::string stored = readFirstLine(wordBasePath, &readable);
    if (!readable) return std::string(wordBasePath) + ": cannot read the word base";
    std::vector<std::string> slots(wordSlots);
    const int count = parseWordText(decodeShifted(stored), slots.data(), wordSlots);
    bool dealable = false;
    // Only the slots in use can be drawn: 1 .. count - 1.
    for (int i = 1; i < count && !dealable; ++i) dealable = isFiveLetterWord(slots[i]);
    if (!dealable) return std::string(wordBasePath) + ": the word base holds no five-letter word";
    const int pictures = countCatalogueLines(cataloguePath);
    if (pictures < 13) {
        return std::string(cataloguePath) + ": a game needs at least 13 pictures, the catalogue holds " +
               std::to_string(pictures);
    }
    return std::string();
}
