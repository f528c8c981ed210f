// odslona-words: reads, writes and checks the game's word base.
#include "data/dataPlaces.h"
#include "data/wordBase.h"
#include "data/wordList.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Printed to standard output with status 0 for --help or -h, and to standard error with status 1
// when the command is unknown or has the wrong number of arguments.
const char* const helpText =
    "odslona-words: baza słów gry Odsłona / the game's word base\n"
    "\n"
    "Użycie / usage: odslona-words [--media KATALOG/DIR] POLECENIE/COMMAND\n"
    "  Bez BAZY: bazaH.txt w katalogu danych, szukanym jak przez grę\n"
    "  (--media, ODSLONA_MEDIA, media/ w bieżącym katalogu, katalog zainstalowany).\n"
    "  Without BASE: bazaH.txt in the data folder, found as the game finds it\n"
    "  (--media, ODSLONA_MEDIA, media/ in the working folder, the installed one).\n"
    "\n"
    "  odslona-words --print [BAZA]\n"
    "      wypisuje słowa bazy, jedno w wierszu\n"
    "      prints the words of the base, one a line\n"
    "  odslona-words --encode LISTA [BAZA]\n"
    "      sprawdza listę słów (jedno w wierszu) i zapisuje ją jako bazę\n"
    "      checks a plain list (one word a line) and writes it as the base\n"
    "  odslona-words --check LISTA\n"
    "      sprawdza listę: litery, długość (4-13 bajtów), powtórzenia, rozmiar tablicy\n"
    "      checks a list: letters, length (4-13 bytes), repeats, table size\n"
    "  odslona-words --add-reviewed PLIK [BAZA]\n"
    "      dołącza sprawdzone słowa (np. wybrane z nowe_slowa.txt) do bazy,\n"
    "      posortowane i bez powtórzeń\n"
    "      merges reviewed words (e.g. chosen from nowe_slowa.txt) into the base,\n"
    "      sorted and without repeats\n"
    "  odslona-words --help\n"
    "\n"
    "Kod wyjścia 0 tylko przy powodzeniu / exit status 0 only on success.\n";

// A plain list is far smaller than this even at ten times the table.
constexpr std::size_t maxListBytes = 16u << 20;

// The lines of a plain list; a message naming the file when it cannot be
// read whole.
bool readLines(const std::string& path, const std::string& what, std::vector<std::string>* lines,
               std::string* problem) {
    // Reads at most maxListBytes. A list that was cut short is refused whole, so that only part of
    // it is never checked or written.
    const FileRead read = readRegularFile(path, maxListBytes);
    if (read.status != FileReadStatus::ok) {
        *problem = fileReadProblem(path, read, what);
        return false;
    }
    if (read.cut) {
        *problem = path + ": the " + what + " is longer than " + byteSize(maxListBytes);
        return false;
    }
    // Splits the text on '\n' and appends the pieces to *lines. For "ab\ncd\n", the first feed at
    // 2 gives "ab", start becomes 3, the feed at 5 gives "cd", and start becomes 6, the size, so
    // the loop ends. A trailing feed makes no empty last line, and inner empty lines are kept, so
    // checkWordList can name them by number. A '\r' stays in its word.
    size_t start = 0;
    while (start < read.content.size()) {
        size_t feed = read.content.find('\n', start);
        if (feed == std::string::npos) feed = read.content.size();
        lines->push_back(read.content.substr(start, feed - start));
        start = feed + 1;
    }
    return true;
}

// Prints the message with the program's prefix and returns 1, so callers can write return
// fail(...).
int fail(const std::string& message) {
    std::cerr << "odslona-words: " << message << "\n";
    return 1;
}

// Every problem is printed before returning. The result is true only when there were none, which
// callers use as the pass test.
bool reportProblems(const std::string& path, const std::vector<ListProblem>& problems) {
    for (const ListProblem& p : problems) {
        if (p.line > 0)
            std::cerr << path << ":" << p.line << ": " << p.message << "\n";
        else
            std::cerr << path << ": " << p.message << "\n";
    }
    return problems.empty();
}

// The base is replaced whole or not at all, like the bank; through a link
// to the shared base it points at, and never over a device or a pipe. A
// base the game would refuse is not written.
bool writeBase(const std::string& path, const std::vector<std::string>& words, std::string* error) {
    // Two cases are refused before anything is written: a list with no words, and a list where
    // isFiveLetterWord holds for no word.
    if (words.empty()) {
        *error = path + ": not written: the base would hold no word, and the game refuses an empty base";
        return false;
    }
    if (std::none_of(words.begin(), words.end(), isFiveLetterWord)) {
        *error = path + ": not written: the base would hold no five-letter word, and the game deals only those";
        return false;
    }
    return replaceRegularFile(path, encodeWordList(words), error);
}

// Why the base cannot be rewritten without losing words: the game reads
// only its first line and only the words closed by "q"; a word it holds
// must be one a player could type. Empty when it can.
std::string baseProblem(const std::string& path) {
    // Reads at most maxWordBaseBytes. One line feed as the very last byte is allowed; for "abc\n"
    // the feed is at 3 and 3 + 1 equals the size. "abc\nd" is refused, naming byte 4, the feed's
    // 1-based position.
    const FileRead whole = readRegularFile(path, maxWordBaseBytes);
    if (whole.status != FileReadStatus::ok) return fileReadProblem(path, whole, "word base");
    const size_t feed = whole.content.find('\n');
    if (feed != std::string::npos && feed + 1 < whole.content.size())
        return path + ": a line feed at byte " + std::to_string(feed + 1) +
               " ends what the game reads; the words after it would be lost";
    // With no line feed, substr(0, npos) takes the whole content.
    const std::string plain = decodeShifted(whole.content.substr(0, feed));
    if (plain.empty()) return path + ": the word base is empty, and the game refuses it";
    // The decoded text must end with the separator. Otherwise the text after the last separator is
    // named, or the whole text when there is no separator at all.
    if (plain.back() != wordSeparator) {
        const size_t start = plain.find_last_of(wordSeparator);
        const std::string last = plain.substr(start == std::string::npos ? 0 : start + 1);
        return path + ": the last word \"" + last + "\" has no q after it, so the game never reads it";
    }
    const std::vector<std::string> words = wordsOfBase(whole.content.substr(0, feed));
    // The first word that wordProblem rejects is reported, numbered from 1.
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string problem = wordProblem(words[i]);
        if (!problem.empty())
            return path + ": word " + std::to_string(i + 1) + " of the base: " + problem +
                   "; mend or remove it first";
    }
    return std::string();
}

// Diagnostics go to standard error, so standard output holds only the words, one per line.
int printBase(const std::string& path) {
    const FileRead base = readWordBaseFile(path);
    if (base.status != FileReadStatus::ok) return fail(fileReadProblem(path, base, "word base"));
    if (base.content.empty()) return fail(path + ": the word base is empty");
    // The words the game uses, and a word on what it leaves out.
    for (const std::string& note : wordBaseCutNotes(path, base)) std::cerr << "odslona-words: " << note << "\n";
    for (const std::string& word : wordsOfBase(base.content)) std::cout << word << "\n";
    return 0;
}

// Checks the list only; nothing is written. The exit status is 1 when any line has a problem.
int checkList(const std::string& path) {
    std::vector<std::string> lines;
    std::string problem;
    if (!readLines(path, "list", &lines, &problem)) return fail(problem);
    if (!reportProblems(path, checkWordList(lines))) return 1;
    std::cout << path << ": " << lines.size() << " words, all fine\n";
    return 0;
}

// The whole list must pass before anything is written. The words are encoded in the list's own
// order, without sorting.
int encodeList(const std::string& listPath, const std::string& basePath) {
    std::vector<std::string> lines;
    std::string problem;
    if (!readLines(listPath, "list", &lines, &problem)) return fail(problem);
    if (!reportProblems(listPath, checkWordList(lines))) return 1;
    std::string error;
    if (!writeBase(basePath, lines, &error)) return fail(error);
    std::cout << basePath << ": " << lines.size() << " words written\n";
    return 0;
}

// Every reviewed line is checked and all the problems are reported before stopping, so one run
// names every bad word.
int addReviewed(const std::string& reviewedPath, const std::string& basePath) {
    std::vector<std::string> reviewed;
    std::string problem;
    if (!readLines(reviewedPath, "list of reviewed words", &reviewed, &problem)) return fail(problem);
    bool allFine = true;
    for (size_t i = 0; i < reviewed.size(); ++i) {
        const std::string problem = wordProblem(reviewed[i]);
        if (!problem.empty()) {
            std::cerr << reviewedPath << ":" << i + 1 << ": " << problem << ": \"" << reviewed[i]
                      << "\"\n";
            allFine = false;
        }
    }
    if (!allFine) return 1;
    const FileRead base = readWordBaseFile(basePath);
    if (base.status != FileReadStatus::ok) return fail(fileReadProblem(basePath, base, "word base"));
    // Words the game leaves out would be lost by writing the base anew.
    const std::vector<std::string> cuts = wordBaseCutNotes(basePath, base);
    // Only the first note is given, but any note at all stops the merge, since rewriting the base
    // would drop what the game leaves out.
    if (!cuts.empty()) return fail(cuts.front() + "; shorten it before adding words");
    const std::string unreadable = baseProblem(basePath);
    if (!unreadable.empty()) return fail(unreadable + "; the base is left as it is");
    std::vector<std::string> words = wordsOfBase(base.content);
    // before counts the base's distinct words, so the report counts only words that are really
    // new. A base of 100 distinct words plus 5 reviewed words, 2 of them already present, gives
    // 103 and "3 new words added".
    const size_t before = sortedUnique(words).size();
    words.insert(words.end(), reviewed.begin(), reviewed.end());
    words = sortedUnique(words);
    // The size limit is checked after the merge and before any writing, so a base that is too big
    // is left as it was.
    if (words.size() > static_cast<size_t>(maxBaseWords))
        return fail(basePath + ": " + std::to_string(words.size()) +
                    " words would not fit; the base holds at most " + std::to_string(maxBaseWords));
    std::string error;
    if (!writeBase(basePath, words, &error)) return fail(error);
    std::cout << basePath << ": " << words.size() - before << " new words added, " << words.size()
              << " in all\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string mediaOption;
    std::string problem;
    if (!takeMediaOption(args, &mediaOption, &problem)) return fail(problem);
    if (args.empty()) {
        std::cerr << helpText;
        return 1;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        std::cout << helpText;
        return 0;
    }
    // The base the command names, or the data folder's, found as the game
    // finds it; empty when there is none.
    auto base = [&](size_t at) -> std::string {
        if (args.size() > at) return args[at];
        if (!useDataPlaces(mediaOption, &problem)) return std::string();
        return mediaFile("bazaH.txt");
    };
    // run is generic, so both printBase and the lambdas below can be passed. An empty path turns
    // into the lookup's message and status 1.
    auto withBase = [&](size_t at, auto run) {
        const std::string path = base(at);
        return path.empty() ? fail(problem) : run(path);
    };
    // The argument count for each command. A base is optional where the help text shows it in
    // brackets.
    if (command == "--print" && args.size() <= 2) return withBase(1, printBase);
    if (command == "--check" && args.size() == 2) return checkList(args[1]);
    if (command == "--encode" && (args.size() == 2 || args.size() == 3))
        return withBase(2, [&](const std::string& path) { return encodeList(args[1], path); });
    if (command == "--add-reviewed" && (args.size() == 2 || args.size() == 3))
        return withBase(2, [&](const std::string& path) { return addReviewed(args[1], path); });
    std::cerr << helpText;
    return 1;
}
