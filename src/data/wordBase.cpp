#include "data/wordBase.h"

#include "core/gameState.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

std::string decodeShifted(const std::string& stored) {
    std::string plain(stored);
    for (char& b : plain) b = static_cast<char>(static_cast<unsigned char>(b) - wordShift);
    return plain;
}

std::string encodeShifted(const std::string& plain) {
    std::string stored(plain);
    for (char& b : stored) b = static_cast<char>(static_cast<unsigned char>(b) + wordShift);
    return stored;
}

int parseWordText(const std::string& plain, std::string* slots, int slotCount) {
    int count = 0;
    size_t pos = 0;
    bool atEnd = false;
    while (!atEnd && count + 1 < slotCount) {
        ++count;
        size_t sep = plain.find(wordSeparator, pos);
        if (sep == std::string::npos) {
            slots[count] = plain.substr(pos);
            atEnd = true;
        } else {
            slots[count] = plain.substr(pos, sep - pos);
            pos = sep + 1;
        }
    }
    return count;
}

std::string readFirstLine(const std::string& path, bool* readable) {
    std::ifstream in(path, std::ios::binary);
    if (readable) *readable = static_cast<bool>(in);
    std::string line;
    if (in) std::getline(in, line, '\n');
    return line;
}

namespace {

// Writes the plain text to the temporary file and reads it back whole;
// false when either step fails (a read-only folder, a full disk).
bool roundTripThroughFile(const std::string& plain, const std::string& path, std::string* back) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(plain.data(), static_cast<std::streamsize>(plain.size()));
        out.close();
        if (!out) return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    back->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return back->size() == plain.size();
}

}  // namespace

void loadWordBase(const std::string& storedPath, const std::string& plainPath) {
    const std::string plain = decodeShifted(readFirstLine(storedPath));
    std::string text;
    if (!roundTripThroughFile(plain, plainPath, &text)) text = plain;
    std::remove(plainPath.c_str());
    for (std::string& slot : game.wordBase) slot.clear();
    game.wordCount = parseWordText(text, game.wordBase, wordSlots);
}

bool oneByteForm(const std::string& utf8, std::string* out) {
    out->clear();
    for (size_t j = 0; j < utf8.size(); ++j) {
        const auto b = static_cast<unsigned char>(utf8[j]);
        if (b < 0x80) {
            // Only small letters have tiles; anything else would deal a code
            // with no glyph.
            if (b < 'a' || b > 'z') return false;
            out->push_back(static_cast<char>(b));
            continue;
        }
        const TileCode code = polishLetterAt(utf8, j);
        if (code < 0) return false;
        out->push_back(static_cast<char>('A' + code - 26));
        ++j;
    }
    return true;
}

bool isFiveLetterWord(const std::string& utf8) {
    std::string form;
    return oneByteForm(utf8, &form) && form.size() == 5;
}

int wordsInBase(const GameState& state) {
    const int last = std::min(state.wordCount, wordSlots - 1);
    int words = 0;
    for (int i = 1; i <= last; ++i) words += !state.wordBase[i].empty();
    return words;
}
