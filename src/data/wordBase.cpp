/*
 * The word base is stored with every byte shifted by wordShift. It is decoded in memory and split
 * at wordSeparator into game.wordBase, from slot 1 on, with notes when the file was longer than
 * its limit or held more than maxBaseWords words. oneByteForm and isFiveLetterWord measure a word
 * in letters rather than in UTF-8 bytes.
 */
#include "data/wordBase.h"

#include "core/gameState.h"

#include <algorithm>
#include <cstdio>

std::string decodeShifted(const std::string& stored) {
    std::string plain(stored);
    // The shift wraps modulo 256 through unsigned char, so encodeShifted undoes it exactly.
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
    // Slot 0 is never written, and count + 1 < slotCount keeps the last index at slotCount - 1.
    // Example, with S as the separator: "abScdS" puts "ab" in slot 1, "cd" in slot 2 and "" in
    // slot 3 from the read after the last separator, and returns 3.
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

FileRead readWordBaseFile(const std::string& path) {
    return readRegularFile(path, maxWordBaseBytes, true);
}

long wordsInText(const std::string& plain) {
    long words = 0;
    // Example: "abScd" has one separator plus a last word with none after it, so 2; "abScdS" is
    // also 2; empty text is 0.
    for (char b : plain) words += b == wordSeparator;
    if (!plain.empty() && plain.back() != wordSeparator) ++words;
    return words;
}

std::vector<std::string> wordBaseCutNotes(const std::string& path, const FileRead& read) {
    std::vector<std::string> notes;
    if (read.status != FileReadStatus::ok) return notes;
    const long words = wordsInText(decodeShifted(read.content));
    const std::string use = "; the game uses the first " + std::to_string(maxBaseWords);
    // A cut file holds more words than were counted, so the note says "more than" instead of
    // giving a number.
    if (words > maxBaseWords && read.cut)
        notes.push_back(path + ": the word base holds more than " + std::to_string(maxBaseWords) +
                        " words" + use);
    else if (words > maxBaseWords)
        notes.push_back(path + ": the word base holds " + std::to_string(words) + " words" + use);
    else if (read.cut)
        notes.push_back(path + ": the word base is longer than " + byteSize(maxWordBaseBytes) +
                        "; only its first " + byteSize(maxWordBaseBytes) + " are read");
    return notes;
}

std::vector<std::string> loadWordBase(const std::string& storedPath) {
    const FileRead read = readWordBaseFile(storedPath);
    std::vector<std::string> notes;
    if (read.status != FileReadStatus::ok && read.status != FileReadStatus::missing)
        notes.push_back(fileReadProblem(storedPath, read, "word base"));
    for (const std::string& note : wordBaseCutNotes(storedPath, read)) notes.push_back(note);
    // Decoded in memory, not through a plain copy beside the base: the data
    // folder may be read-only, and a file of that name may be a player's.
    const std::string plain = decodeShifted(read.content);
    // Cleared first so that slots past the new count keep no words from an earlier load.
    for (std::string& slot : game.wordBase) slot.clear();
    game.wordCount = parseWordText(plain, game.wordBase, wordSlots);
    return notes;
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
        // Each Polish letter becomes one byte counted up from 'A' (code 26 gives 'A', 27 gives
        // 'B'); ++j skips the letter's second byte, since every Polish letter is two bytes in
        // UTF-8.
        out->push_back(static_cast<char>('A' + code - 26));
        ++j;
    }
    return true;
}

bool isFiveLetterWord(const std::string& utf8) {
    std::string form;
    // Counts letters, not bytes: "świat" is six bytes but five letters.
    return oneByteForm(utf8, &form) && form.size() == 5;
}
