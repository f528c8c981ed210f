// odslona-words: reads, writes and checks the game's word base.
#include "data/wordBase.h"
#include "data/wordList.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const helpText =
    "odslona-words: baza słów gry Odsłona / the game's word base\n"
    "\n"
    "Użycie / usage:\n"
    "  odslona-words --print [BAZA]\n"
    "      wypisuje słowa bazy, jedno w wierszu (domyślnie media/bazaH.txt)\n"
    "      prints the words of the base, one a line (default media/bazaH.txt)\n"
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

bool readLines(const std::string& path, std::vector<std::string>* lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) lines->push_back(line);
    return true;
}

int fail(const std::string& message) {
    std::cerr << "odslona-words: " << message << "\n";
    return 1;
}

bool reportProblems(const std::string& path, const std::vector<ListProblem>& problems) {
    for (const ListProblem& p : problems) {
        if (p.line > 0)
            std::cerr << path << ":" << p.line << ": " << p.message << "\n";
        else
            std::cerr << path << ": " << p.message << "\n";
    }
    return problems.empty();
}

// The base is replaced whole or not at all, like the bank.
bool writeBase(const std::string& path, const std::vector<std::string>& words, std::string* error) {
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string stored = encodeWordList(words);
        out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            *error = path + ": cannot write the word base";
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        *error = path + ": cannot replace the word base";
        return false;
    }
    return true;
}

int printBase(const std::string& path) {
    bool readable = false;
    const std::string stored = readFirstLine(path, &readable);
    if (!readable) return fail(path + ": cannot read the word base");
    for (const std::string& word : wordsOfBase(stored)) std::cout << word << "\n";
    return 0;
}

int checkList(const std::string& path) {
    std::vector<std::string> lines;
    if (!readLines(path, &lines)) return fail(path + ": cannot read the list");
    if (!reportProblems(path, checkWordList(lines))) return 1;
    std::cout << path << ": " << lines.size() << " words, all fine\n";
    return 0;
}

int encodeList(const std::string& listPath, const std::string& basePath) {
    std::vector<std::string> lines;
    if (!readLines(listPath, &lines)) return fail(listPath + ": cannot read the list");
    if (!reportProblems(listPath, checkWordList(lines))) return 1;
    std::string error;
    if (!writeBase(basePath, lines, &error)) return fail(error);
    std::cout << basePath << ": " << lines.size() << " words written\n";
    return 0;
}

int addReviewed(const std::string& reviewedPath, const std::string& basePath) {
    std::vector<std::string> reviewed;
    if (!readLines(reviewedPath, &reviewed)) return fail(reviewedPath + ": cannot read the file");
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
    bool readable = false;
    const std::string stored = readFirstLine(basePath, &readable);
    if (!readable) return fail(basePath + ": cannot read the word base");
    std::vector<std::string> words = wordsOfBase(stored);
    const size_t before = sortedUnique(words).size();
    words.insert(words.end(), reviewed.begin(), reviewed.end());
    words = sortedUnique(words);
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
    if (args.empty()) {
        std::cerr << helpText;
        return 1;
    }
    const std::string& command = args[0];
    const std::string defaultBase = "media/bazaH.txt";
    if (command == "--help" || command == "-h") {
        std::cout << helpText;
        return 0;
    }
    if (command == "--print" && args.size() <= 2) return printBase(args.size() == 2 ? args[1] : defaultBase);
    if (command == "--check" && args.size() == 2) return checkList(args[1]);
    if (command == "--encode" && (args.size() == 2 || args.size() == 3))
        return encodeList(args[1], args.size() == 3 ? args[2] : defaultBase);
    if (command == "--add-reviewed" && (args.size() == 2 || args.size() == 3))
        return addReviewed(args[1], args.size() == 3 ? args[2] : defaultBase);
    std::cerr << helpText;
    return 1;
}
