#include "rounds/rounds.h"

#include "core/gameState.h"
#include "core/promise.h"
#include "data/wordBase.h"

#include <cstdlib>

bool baseHasFiveLetterWord() {
    for (int d = 0; d < game.wordCount && d < wordSlots; ++d) {
        if (isFiveLetterWord(game.wordBase[d])) return true;
    }
    return false;
}

void chooseFinalWords() {
    game.finalLetters.clear();
    for (std::string& word : game.finalWords) word.clear();
    // The draws below end only when five-letter words exist to be drawn.
    if (!promiseKept(game.wordCount > 0 && game.wordCount <= wordSlots && baseHasFiveLetterWord(),
                     "chooseFinalWords", "the word base holds a five-letter word"))
        return;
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
