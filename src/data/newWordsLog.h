// The log of the words players submitted and the base did not know
// ("nowe_slowa.txt"): one line a word, exactly as typed, appended. It is
// opened when a turn begins (created, with its folder, when missing) and
// closed when the turn ends.
//
// Whatever stands at the log's path, the game goes on: a named pipe, a
// device or a folder is never written to nor waited on, and is named once
// in one line on standard error. A word that cannot be written (a full
// disk, no log to be had) is kept and written with the next one; the words
// still unwritten when the game ends are listed on standard error.
#pragma once

#include <string>
#include <vector>

// Opens the log at `path` for the turn.
void openNewWordsLog(const std::string& path);
// Appends the word and a line feed, after the words still kept; a log whose
// last line lacks its line feed gets one first. Nothing half-written stays:
// a failed write is cut back to the log's length before it.
void logNewWord(const std::string& word);
void closeNewWordsLog();

// The words not written yet.
const std::vector<std::string>& unloggedWords();
// Lists them on standard error, naming the log, and forgets them; for the
// end of the run.
void reportUnloggedWords();
// Forgets the kept words and the warnings given, as a new run starts.
void resetNewWordsLog();
