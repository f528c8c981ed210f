// The bank file: "123 <amount>", carried from game to game.
#pragma once

#include <cstddef>
#include <string>

// Where the bank lives: "C:Users/Public/bank.txt" on Windows; elsewhere
// $ODSLONA_BANK, or $XDG_DATA_HOME/odslona/bank.txt, or
// ~/.local/share/odslona/bank.txt.
std::string bankPath();

// No bank ever grows this large: an amount beyond it, either way, is a
// corrupt file.
constexpr long long bankLimit = 1000000000;
// A bank is one short line; a file larger than this is not one, and is not
// read at all.
constexpr std::size_t bankFileMaxBytes = 256;

// What a bank file's content says.
enum class BankValue {
    amount,      // a number within the limit
    noNumber,    // the second word is missing or not a number: reads as 0
    outOfRange,  // a number beyond the limit: a corrupt file
};
// The first word is skipped, whatever it is; the second is read as a
// decimal integer with an optional sign. *amount is that number when it is
// within the limit, 0 otherwise.
BankValue parseBankValue(const std::string& content, int* amount);
// The content written for an amount: "123 " and the amount, no line feed.
std::string formatBank(int amount);

// What reading the bank file found.
struct BankFile {
    int amount = 0;
    // False when the file exists but cannot be read, or holds what no bank
    // holds: it is then left as it is and never written in this run.
    bool writable = true;
    // What was wrong, naming the file; empty when nothing was.
    std::string problem;
};

// Reads the bank file at path. A missing file, or one whose second word is
// not a number, is an empty bank that is written at the end as usual. A
// file that exists but cannot be read (no permission, a folder, a pipe,
// anything but a regular file), one too large to be a bank, and one with an
// amount beyond the limit are an empty bank for this run and are kept.
// Never reads more than bankFileMaxBytes and never blocks.
BankFile readBankFile(const std::string& path);

// Writes the bank atomically: a temporary file, created afresh beside the
// bank, flushed and synced, then renamed over the old one; the folder is
// created when missing. A bank that is a symbolic link is written where the
// link points, and the link stays. Refuses to replace anything but a regular
// file. On failure returns false and says why in *error; the old file is
// then untouched.
bool writeBank(const std::string& path, int amount, std::string* error);

// Takes the bank for this run: a lock on "<bank>.lock" beside the file a
// link leads to, held until the process ends. False, with the reason
// naming the file, when another copy of the game holds it: that copy's
// result would otherwise be overwritten by this one's.
bool lockBank(const std::string& path, std::string* problem);

// Saves `amount` as the game's bank, unless the bank file met at start-up
// is to be kept as it was (game.bankFileWritable); says on standard error
// when money is not saved.
void saveGameBank(int amount);
