#include "rounds/rounds.h"

#include "data/wordBase.h"
#include "shell/gameState.h"

#include <cstdlib>

void chooseFinalWords() {
    game.finalLetters.clear();
    for (std::string& word : game.finalWords) word.clear();
    int k = 0;
    std::string form;
    while (k < 7) {
        const int d = std::rand() % game.wordCount;
        // A word with a byte that begins no Polish letter never qualifies.
        if (oneByteForm(game.wordBase[d], &form) && form.size() == 5) {
            game.finalWords[k] = game.wordBase[d];
            game.finalLetters += form;
            ++k;
        }
    }
}
