// The picture catalogue: one record a line, six fields each ended by "/".
#pragma once

#include "data/fileRead.h"

#include <cstddef>
#include <string>
#include <vector>

// "data.txt" in the catalogue's folder (see data/dataPlaces.h).
std::string cataloguePath();
constexpr int catalogueFields = 6;

// A record's texts fit the screen in a few dozen letters; a longer line is
// cut, so that a stray megabyte of text is never laid out in every frame.
constexpr std::size_t maxRecordBytes = 1024;
// Thousands of records of that length.
constexpr std::size_t maxCatalogueBytes = 4u << 20;

struct CatalogueRecord {
    std::string fields[catalogueFields];
    // How many "/" the line holds; fewer than six means fields are missing
    // (they read as empty).
    int slashes = 0;
};

// Something about one line (1-based) or, with line 0, the whole file.
struct CatalogueNote {
    int line;
    std::string message;
};

struct CatalogueText {
    FileRead file;  // its status; the content is split into lines
    // The records' lines, without their line feeds; a carriage return before
    // a line feed is dropped, and a line longer than maxRecordBytes is cut.
    std::vector<std::string> lines;
    // What was cut or dropped: long lines, carriage returns, a file larger
    // than is read.
    std::vector<CatalogueNote> notes;
};

// Reads the catalogue, a regular file and at most maxCatalogueBytes of it
// (only whole lines).
CatalogueText readCatalogueText(const std::string& path);

// Number of lines; a line feed after the last line opens no new record.
// 0 when the file is missing or cannot be read.
int countCatalogueLines(const std::string& path);

// Why a record line cannot make a round: blank, or without its caption,
// clue, shown answer or typed answer (fields 1 to 4; field 5 may repeat 4
// or be empty). Empty when it can.
std::string recordUnusable(const std::string& line);

// The 0-based lines of the usable records, and a note naming each line
// left out.
std::vector<int> usableRecordLines(const CatalogueText& text, std::vector<CatalogueNote>* leftOut);

// Splits one record line. Text after the sixth "/" is ignored.
CatalogueRecord parseRecordLine(const std::string& line);

// Reads record n (line n counting from 0) into fields[0..5]; fields of a
// missing record or line come out empty. The shown texts (fields 1 to 3)
// come with "?" for each byte that is not UTF-8 or is a NUL, so that they
// are drawn rather than left blank.
void readCatalogueRecord(const std::string& path, int n, std::string* fields);

// The shown fields' bad bytes: invalid UTF-8 or NUL, one note for each field.
std::vector<CatalogueNote> recordTextNotes(int line, const CatalogueRecord& record);

// Everything the game says about the catalogue at start-up: what
// readCatalogueText cut and the shown fields' bad bytes, as
// "PATH:LINE: message".
std::vector<std::string> catalogueNotes(const std::string& path);

// The first byte of the text that is not part of valid UTF-8, or is a NUL;
// std::string::npos when there is none.
std::size_t badTextByte(const std::string& text);
// The text with "?" for each such byte.
std::string drawableText(const std::string& text);

// "obrazki/" + n + ".jpg" in the catalogue's folder, with n in plain
// decimal digits.
std::string picturePath(int n);
