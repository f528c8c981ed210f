/*
 * Converts between typed characters, TileCodes and UTF-8 bytes for the game's 35 letters. a..z map
 * to 0..25, and the nine Polish letters take 26..34 in polishLetters' order, which polishLetterAt,
 * letterBytes and withoutPolishLetters all index by code minus 26.
 */
#include "core/letters.h"

const char* const polishLetters[9] = {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż"};

TileCode tileCodeOfChar(int c) {
    // Capitals fold to small letters: 'A' (65) becomes 'a' (97), so both give code 0.
    if (c >= 'A' && c <= 'Z') c += 32;
    if (c >= 'a' && c <= 'z') return c - 'a';
    // Capital and small code points of ą ć ę ł ń ó ś ź ż.
    static const int capitals[9] = {260, 262, 280, 321, 323, 211, 346, 377, 379};
    static const int smalls[9] = {261, 263, 281, 322, 324, 243, 347, 378, 380};
    for (int i = 0; i < 9; ++i) {
        if (c == capitals[i] || c == smalls[i]) return 26 + i;
    }
    return -1;
}

TileCode polishLetterAt(const std::string& text, size_t i) {
    // The letter needs two bytes from i, so a single trailing byte gives -1.
    if (i + 1 >= text.size()) return -1;
    for (int p = 0; p < 9; ++p) {
        if (text.compare(i, 2, polishLetters[p]) == 0) return 26 + p;
    }
    return -1;
}

std::string letterBytes(TileCode code) {
    if (code >= 0 && code < 26) return std::string(1, static_cast<char>('a' + code));
    if (code >= 26 && code < letterCount) return polishLetters[code - 26];
    return std::string();
}

size_t lastCharacterBytes(const std::string& text) {
    if (text.empty()) return 0;
    size_t start = text.size() - 1;
    // Continuation bytes are 10xxxxxx; a character has at most four bytes.
    while (start > 0 && text.size() - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    // Steps back to the lead byte, over at most three continuation bytes: for "aą" it stops at
    // byte 1 and gives 2.
    return text.size() - start;
}

std::string withoutPolishLetters(const std::string& text) {
    static const char plain[9] = {'a', 'c', 'e', 'l', 'n', 'o', 's', 'z', 'z'};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const TileCode code = polishLetterAt(text, i);
        if (code >= 0) {
            out += plain[code - 26];
            // Skips the second byte of the Polish letter just replaced.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::u32string lettersFontsMustHold() {
    std::u32string letters;
    for (char32_t c = 0x21; c <= 0x7E; ++c) letters.push_back(c);
    letters += U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
    return letters;
}
