// The judging of a turn: a typed word (each character as the turn takes
// it), its lookup in a base and its test against a board, the tiles its
// letters mark, and a typed answer tidied frame by frame and compared with
// the picture's two forms.
//
// The input is text, one part a line: the typed word, the typed answer,
// the first and the second accepted form, the board (each byte one cell)
// and then the words of the base. Bytes that are no UTF-8 are typed as
// characters of their own value.
#include "core/geometry.h"
#include "core/letters.h"
#include "turn/judging.h"
#include "fuzzSupport.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t feed = text.find('\n', start);
        parts.push_back(text.substr(start, feed == std::string::npos ? std::string::npos : feed - start));
        if (feed == std::string::npos) return parts;
        start = feed + 1;
    }
}

// The characters a keyboard would deliver for the text.
std::vector<int> characters(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        int c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        bool whole = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            whole = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!whole) {
            out.push_back(b);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(length);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> parts = splitLines(std::string(reinterpret_cast<const char*>(data), size));
    parts.resize(std::max<size_t>(parts.size(), 5));
    const std::string& typedWord = parts[0];
    const std::string& typedAnswer = parts[1];
    const std::string& formA = parts[2];
    const std::string& formB = parts[3];
    // Slot 0 of the base stays empty, as the game's does.
    std::vector<std::string> base{std::string()};
    base.insert(base.end(), parts.begin() + 5, parts.end());

    TileCode board[boardCells];
    int unmarked[boardCells];
    for (int i = 0; i < boardCells; ++i) {
        const int b = i < static_cast<int>(parts[4].size()) ? static_cast<unsigned char>(parts[4][i]) : i;
        board[i] = b % 36 == 35 ? emptyCell : b % 36;
        unmarked[i] = board[i];
    }

    // Typing the word: letters while they fit, erasing, up to Enter.
    std::string text;
    std::vector<TileCode> letters;
    bool entered = false;
    for (int c : characters(typedWord)) {
        const TypedKey key = readKey(c);
        if (key.action == KeyAction::letter) {
            FUZZ_REQUIRE(key.code >= 0 && key.code < letterCount);
            if (!letterFits(text, key.code)) {
                FUZZ_REQUIRE(text.size() + letterBytes(key.code).size() > wordByteLimit);
                continue;
            }
            text += letterBytes(key.code);
            letters.push_back(key.code);
        } else if (key.action == KeyAction::erase && !letters.empty()) {
            FUZZ_REQUIRE(lastCharacterBytes(text) == letterBytes(letters.back()).size());
            text.erase(text.size() - lastCharacterBytes(text));
            letters.pop_back();
        } else if (key.action == KeyAction::enter) {
            entered = true;
            break;
        } else {
            FUZZ_REQUIRE(key.code == -1);
        }
        FUZZ_REQUIRE(text.size() <= wordByteLimit);
    }
    if (entered && text.size() >= shortestWordBytes) {
        const int count = static_cast<int>(base.size());
        const int slot = findWord(base.data(), count, text);
        const auto first = std::find(base.begin(), base.end(), text);
        FUZZ_REQUIRE(slot == (first == base.end() ? -1 : static_cast<int>(first - base.begin())));
        if (slot >= 0) {
            TileCode copy[boardCells];
            std::copy(board, board + boardCells, copy);
            const int n = static_cast<int>(letters.size());
            const BoardTest test = testBoard(copy, letters.data(), n);
            const int emptied = static_cast<int>(std::count(copy, copy + boardCells, emptyCell) -
                                                 std::count(board, board + boardCells, emptyCell));
            FUZZ_REQUIRE(test.matched == emptied);
            FUZZ_REQUIRE(test.matched >= 0 && test.matched <= n);
            FUZZ_REQUIRE((test.missingLetter == 0) == test.accepted(n));
            if (!test.accepted(n)) {
                FUZZ_REQUIRE(test.missingPos >= 0 && test.missingPos < n);
                FUZZ_REQUIRE(test.missingLetter == letters[static_cast<size_t>(test.missingPos)] + 1);
            } else {
                FUZZ_REQUIRE(test.missingPos == 99);
            }
            for (size_t i = 0; i < letters.size(); ++i) {
                const int cell = cellToMark(unmarked, letters[i], static_cast<int>(i * 7919 - 40));
                if (cell >= 0)
                    FUZZ_REQUIRE(unmarked[cell] == letters[i]);
                else
                    FUZZ_REQUIRE(std::count(unmarked, unmarked + boardCells, letters[i]) == 0);
            }
        }
    }

    // Typing the answer: every letter and space is taken, tidied each frame.
    std::string answer;
    for (int c : characters(typedAnswer)) {
        const TypedKey key = readKey(c);
        if (key.action == KeyAction::letter) answer += letterBytes(key.code);
        if (key.action == KeyAction::space) answer += ' ';
        if (key.action == KeyAction::erase) answer.erase(answer.size() - lastCharacterBytes(answer));
        tidyAnswer(answer);
        FUZZ_REQUIRE(answer.empty() || answer.front() != ' ');
        FUZZ_REQUIRE(answer.find("  ") == std::string::npos);
        if (key.action == KeyAction::enter) break;
    }
    const std::string submitted = submittedAnswer(answer);
    FUZZ_REQUIRE(submitted.empty() || submitted.back() != ' ');
    FUZZ_REQUIRE(answerIsRight(submitted, formA, formB) ==
                 ((!formA.empty() && submitted == formA) || (!formB.empty() && submitted == formB)));
    return 0;
}
