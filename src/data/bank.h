// The bank file: "123 <amount>", carried from game to game.
#pragma once

#include <string>

// Where the bank lives: "C:Users/Public/bank.txt" on Windows; elsewhere
// $ODSLONA_BANK, or $XDG_DATA_HOME/odslona/bank.txt, or
// ~/.local/share/odslona/bank.txt.
std::string bankPath();

// The amount in a bank file's content: the first word is skipped, the
// second must be a decimal integer; anything else reads as 0.
int parseBank(const std::string& content);
// The content written for an amount: "123 " and the amount, no line feed.
std::string formatBank(int amount);

// Reads the bank file at path; 0 when it is missing or unreadable.
int readBank(const std::string& path);

// Writes the bank atomically (a temporary file in the same folder, flushed
// and synced, then renamed over the old one), creating the folder when
// missing. On failure returns false and says why in *error; the old file is
// then untouched.
bool writeBank(const std::string& path, int amount, std::string* error);
