/*
 * Loads the game's data into the global game state and checks whether a game can be played at all.
 * loadData reads the bank, the word base, the catalogue and the further answers in turn, printing
 * each problem to standard error and going on with what could be read. findDataProblem reads the
 * word base and the catalogue on its own, into local values, and returns the first reason no game
 * can be dealt, or an empty string. Both find the word base in the data folder through
 * wordBasePath.
 */
#include "data/loadData.h"

#include "data/bank.h"
#include "data/catalogue.h"
#include "data/dataPlaces.h"
#include "data/extraAnswers.h"
#include "data/wordBase.h"
#include "core/gameState.h"

#include <algorithm>
#include <cstdio>
#include <vector>

std::string wordBasePath() { return mediaFile("bazaH.txt"); }

void loadData() {
    const std::string path = bankPath();
    const BankFile bank = readBankFile(path);
    game.bankAmount = bank.amount;
    game.bankFileWritable = bank.writable;
    if (!bank.problem.empty()) std::fprintf(stderr, "odslona: %s\n", bank.problem.c_str());
    std::string held;
    // Only a writable bank is locked; when the lock is held elsewhere, this run plays with an
    // empty bank and never writes the file.
    if (bank.writable && !lockBank(path, &held)) {
        // The other copy's result must not be overwritten by this one's.
        game.bankAmount = 0;
        game.bankFileWritable = false;
        std::fprintf(stderr, "odslona: %s; the game starts with an empty bank and leaves the file as it is\n",
                     held.c_str());
    }
    for (const std::string& note : loadWordBase(wordBasePath()))
        std::fprintf(stderr, "odslona: %s\n", note.c_str());
    // Counted after loadWordBase has filled game.wordBase.
    game.baseWords = countBaseWords(game.wordBase, game.wordCount);
    const std::string catalogue = cataloguePath();
    // The records left out are not collected here; their messages come from catalogueNotes below.
    game.pictureLines = usableRecordLines(readCatalogueText(catalogue), nullptr);
    game.pictureCount = static_cast<int>(game.pictureLines.size());
    // A few notes say what is wrong; the catalogue check lists every line.
    const std::vector<std::string> notes = catalogueNotes(catalogue);
    // At most maxCatalogueNotesShown notes are printed, then one line counting the rest.
    const size_t shown = std::min<size_t>(notes.size(), maxCatalogueNotesShown);
    for (size_t i = 0; i < shown; ++i) std::fprintf(stderr, "odslona: %s\n", notes[i].c_str());
    if (notes.size() > shown)
        std::fprintf(stderr, "odslona: %s: %zu more like these; odslona-catalogue check lists them all\n",
                     catalogue.c_str(), notes.size() - shown);
    // The further answers are optional; what cannot be read of them is said
    // once, and the rest of the file still counts.
    const std::string extraPath = extraAnswersPath(catalogue);
    const ExtraAnswersText extra = readExtraAnswers(extraPath);
    // A missing file is normal and prints nothing; any other failure is printed, and extra then
    // holds no lines or notes.
    if (extra.file.status != FileReadStatus::ok && extra.file.status != FileReadStatus::missing)
        std::fprintf(stderr, "odslona: %s\n", fileReadProblem(extraPath, extra.file, "list of further answers").c_str());
    const size_t extraShown = std::min<size_t>(extra.notes.size(), maxCatalogueNotesShown);
    for (size_t i = 0; i < extraShown; ++i) {
        const CatalogueNote& note = extra.notes[i];
        const std::string where = note.line > 0 ? extraPath + ":" + std::to_string(note.line) : extraPath;
        std::fprintf(stderr, "odslona: %s: %s\n", where.c_str(), note.message.c_str());
    }
}

// Slot 0 is skipped and slots from wordCount on are not looked at: with wordCount 4 and slots 1
// and 3 filled, the count is 2.
int countBaseWords(const std::string* slots, int wordCount) {
    int words = 0;
    for (int i = 1; i < wordCount; ++i) words += !slots[i].empty();
    return words;
}

std::string findDataProblem() {
    const FileRead base = readWordBaseFile(wordBasePath());
    // Each step returns at the first fault, so one problem is named at a time, the word base
    // before the catalogue.
    if (base.status != FileReadStatus::ok) return fileReadProblem(wordBasePath(), base, "word base");
    if (base.content.empty()) return wordBasePath() + ": the word base is empty";
    std::vector<std::string> slots(wordSlots);
    // The slots are a local vector, so the check leaves game.wordBase as it is.
    const int count = parseWordText(decodeShifted(base.content), slots.data(), wordSlots);
    bool dealable = false;
    // Only the slots in use can be drawn: 1 .. count - 1.
    for (int i = 1; i < count && !dealable; ++i) dealable = isFiveLetterWord(slots[i]);
    if (!dealable) return wordBasePath() + ": the word base holds no five-letter word";
    const CatalogueText catalogue = readCatalogueText(cataloguePath());
    if (catalogue.file.status != FileReadStatus::ok)
        return fileReadProblem(cataloguePath(), catalogue.file, "catalogue");
    if (catalogue.lines.empty()) return cataloguePath() + ": the catalogue is empty";
    // Only records that can make a round count; the ones left out are
    // named with the notes.
    std::vector<CatalogueNote> leftOut;
    // Counts only usable records: with two usable and one left out, the message names 2 pictures
    // and the line and reason of the one left out.
    const int pictures = static_cast<int>(usableRecordLines(catalogue, &leftOut).size());
    if (pictures < minPictures) {
        std::string problem = cataloguePath() + ": a game needs at least " + std::to_string(minPictures) +
                              " pictures, the catalogue holds " + std::to_string(pictures);
        if (!leftOut.empty())
            problem += " usable records (" + std::to_string(leftOut.size()) + " left out, the first on line " +
                       std::to_string(leftOut.front().line) + ": " + leftOut.front().message + ")";
        return problem;
    }
    return std::string();
}
