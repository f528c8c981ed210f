// Further answers a picture accepts, kept beside the catalogue in
// "hasla.txt" so that the catalogue's own six fields stay as they are. One
// line a record that has any: "N/answer/answer/.../", N the record's line
// in the catalogue counting from 0, each answer as a player types it. Each
// counts as written and without its Polish letters. Blank lines and lines
// starting with "#" say nothing. A catalogue without the file plays with
// its own two forms only.
#pragma once

#include "data/catalogue.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr const char* extraAnswersName = "hasla.txt";
// Tens of answers for each of thousands of records.
constexpr std::size_t maxExtraAnswersBytes = 1u << 20;

struct ExtraAnswerLine {
    int line = 0;     // 1-based line in the file
    int record = -1;  // -1: the line does not start with a record number
    std::vector<std::string> answers;
};

struct ExtraAnswersText {
    FileRead file;  // its status; the content is split into lines
    std::vector<ExtraAnswerLine> lines;  // the lines that name a record
    // What cannot be read as written: a bad record number, an empty answer,
    // text after the last "/", a file larger than is read.
    std::vector<CatalogueNote> notes;
};

// "hasla.txt" in the catalogue's folder.
std::string extraAnswersPath(const std::string& cataloguePath);

// Reads the file, a regular one and at most maxExtraAnswersBytes of it. A
// missing file is no fault: its status says so and it holds no lines.
ExtraAnswersText readExtraAnswers(const std::string& path);

// The further answers of record n, from every line that names it, in file
// order; none when the file is missing.
std::vector<std::string> extraAnswersOf(const std::string& path, int n);

// Everything wrong with the file against the catalogue's lines: what
// reading noted, record numbers the catalogue does not hold, answers that
// cannot be typed, and an answer (as written or without its Polish letters)
// that also answers another record, as "line: message".
std::vector<CatalogueNote> checkExtraAnswers(const ExtraAnswersText& text,
                                             const std::vector<std::string>& catalogueLines);
