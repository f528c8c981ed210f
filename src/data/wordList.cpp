/*
 * Checks, reads and writes the plain word list behind the word base. wordProblem judges one word,
 * and checkWordList runs it over every line, adding repeats and the table's size. wordsOfBase
 * decodes a stored line and reads it with the same parseWordText the game uses, so it gives the
 * words the game would hold. encodeWordList writes words in the form that reading takes apart, and
 * sortedUnique orders a merged list before encoding.
 */
#include "data/wordList.h"

#include "data/wordBase.h"
#include "core/gameState.h"

#include <algorithm>
#include <map>

// The first bad byte decides the message, and the length is checked only once every byte passes,
// so "Ab" is reported for its capital letter, not its length.
std::string wordProblem(const std::string& word) {
    if (word.empty()) return "empty line";
    for (size_t i = 0; i < word.size(); ++i) {
        const auto b = static_cast<unsigned char>(word[i]);
        if (b == '\r') return "carriage return in the line (save the file with LF line ends)";
        if (b == ' ' || b == '\t') return "space in the word";
        if (b >= 'A' && b <= 'Z') return "capital letter '" + std::string(1, word[i]) + "'";
        // q lies inside a..z, so this test has to come before the a..z check lets the byte
        // through.
        if (b == wordSeparator) return "the letter q cannot stand in a word";
        if (b >= 'a' && b <= 'z') continue;
        if (polishLetterAt(word, i) >= 0) {
            // Together with the loop's own step this moves past both bytes of the Polish letter.
            ++i;
            continue;
        }
        return "character that is not a small Polish letter at byte " + std::to_string(i + 1);
    }
    // Length counts bytes, not letters: "łza" is 4 bytes and passes, which is how a three-letter
    // word with a Polish letter gets in.
    if (word.size() < 4) return "shorter than 4 bytes";
    if (word.size() > static_cast<size_t>(maxWordBytes))
        return "longer than " + std::to_string(maxWordBytes) + " bytes, cannot be typed";
    return std::string();
}

std::vector<ListProblem> checkWordList(const std::vector<std::string>& lines) {
    std::vector<ListProblem> problems;
    std::map<std::string, int> firstLine;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i + 1);
        const std::string problem = wordProblem(lines[i]);
        // A bad word never goes into firstLine, so a bad word that appears twice gets its own
        // problem each time rather than a repeat note.
        if (!problem.empty()) {
            problems.push_back({line, problem + ": \"" + lines[i] + "\""});
            continue;
        }
        // emplace keeps the first line number, so a third copy also points back to the first line.
        auto [it, inserted] = firstLine.emplace(lines[i], line);
        if (!inserted)
            problems.push_back({line, "\"" + lines[i] + "\" repeats line " + std::to_string(it->second)});
    }
    // The size test counts every line, bad and repeated ones included.
    if (lines.size() > static_cast<size_t>(maxBaseWords))
        problems.push_back({0, std::to_string(lines.size()) + " words; the base holds at most " +
                                   std::to_string(maxBaseWords)});
    return problems;
}

std::vector<std::string> wordsOfBase(const std::string& storedLine) {
    const std::string plain = decodeShifted(storedLine);
    // As many slots as the text fills and one more, up to the table's size:
    // the reading ends exactly where it would in the whole table.
    const int slotCount = static_cast<int>(std::min<long>(wordsInText(plain) + 2, wordSlots));
    std::vector<std::string> slots(static_cast<size_t>(slotCount));
    const int count = parseWordText(plain, slots.data(), slotCount);
    // With max(count, 1), a count of 0 or 1 gives an empty list rather than a reversed range.
    return std::vector<std::string>(slots.begin() + 1, slots.begin() + std::max(count, 1));
}

std::string encodeWordList(const std::vector<std::string>& words) {
    std::string plain;
    for (const std::string& word : words) {
        plain += word;
        // The last word gets its separator too, so an empty list gives empty plain text.
        plain += wordSeparator;
    }
    return encodeShifted(plain);
}

std::vector<std::string> sortedUnique(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    // unique removes only neighbouring repeats, so the sort before it is needed.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}
