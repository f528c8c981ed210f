// The word base: the shifted bytes decoded, the words parsed into the
// table, and the whole reader from a file (first line, bound), decoded in
// memory.
#include "core/gameState.h"
#include "data/wordBase.h"
#include "data/wordList.h"
#include "fuzzSupport.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string stored(reinterpret_cast<const char*>(data), size);
    const std::string plain = decodeShifted(stored);
    FUZZ_REQUIRE(plain.size() == stored.size());
    FUZZ_REQUIRE(encodeShifted(plain) == stored);

    static std::vector<std::string> slots(wordSlots);
    const int count = parseWordText(plain, slots.data(), wordSlots);
    const long separators = std::count(plain.begin(), plain.end(), wordSeparator);
    FUZZ_REQUIRE(count >= 1 && count <= wordSlots - 1);
    // Every separator ends a word and the end of the text makes one more
    // read, until the table is full.
    FUZZ_REQUIRE(count == std::min<long>(separators + 1, wordSlots - 1));
    const long words = wordsInText(plain);
    FUZZ_REQUIRE(words == separators || words == separators + 1);
    const std::vector<std::string> inUse = wordsOfBase(stored);
    FUZZ_REQUIRE(static_cast<int>(inUse.size()) == count - 1);
    for (size_t i = 0; i < inUse.size(); ++i) {
        FUZZ_REQUIRE(inUse[i] == slots[i + 1]);
        FUZZ_REQUIRE(inUse[i].find(wordSeparator) == std::string::npos);
    }
    // Only the plain letters of the game make a word that can be dealt.
    for (const std::string& word : inUse) {
        std::string form;
        if (oneByteForm(word, &form)) FUZZ_REQUIRE(form.size() <= word.size());
        (void)wordProblem(word);
    }

    // The game's reader: the first line of the file.
    const std::string base = writeScratch("bazaH.txt", data, size);
    const std::vector<std::string> notes = loadWordBase(base);
    const std::string line = stored.substr(0, std::min(stored.find('\n'), maxWordBaseBytes));
    static std::vector<std::string> expected(wordSlots);
    FUZZ_REQUIRE(game.wordCount == parseWordText(decodeShifted(line), expected.data(), wordSlots));
    for (int i = 1; i <= game.wordCount; ++i) FUZZ_REQUIRE(game.wordBase[i] == expected[i]);
    FUZZ_REQUIRE(game.wordBase[0].empty());
    const bool cut = wordsInText(decodeShifted(line)) > maxBaseWords;
    FUZZ_REQUIRE(notes.size() == (cut ? 1u : 0u));
    return 0;
}
