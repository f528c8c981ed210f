// Changes to a picture set for the catalogue tool: pictures made from
// photos, records made from answers, each change built beside the set and
// swapped in whole.
#pragma once

#include "data/catalogueCheck.h"

#include <functional>
#include <string>
#include <vector>

// A picture to add, as the command line or a list gives it.
struct NewPicture {
    std::string image;
    std::string answer;
    std::string caption;
    std::string clue;
    // Where it was given, for messages: the image's path, or "LIST:ROW".
    std::string origin;
};

constexpr const char* defaultCaption = "Moje obrazki";
constexpr const char* defaultClue = "Co to jest?";

// Turns the image upright, crops it to 7:5 around what it shows, scales it
// to the picture's size and writes it as a JPEG. Empty when done, else
// what went wrong; *warning tells of an image too small to stay sharp.
std::string convertPicture(const std::string& image, const std::string& jpeg, std::string* warning);

// Reads a list of pictures: UTF-8 CSV (comma or semicolon) or TSV with the
// columns image, answer, caption, clue; a header line, a byte order mark,
// CRLF line ends and quoted fields as spreadsheets write them. Images are
// found beside the list unless their path is absolute. False, with the
// message naming the row, when it cannot be read.
bool readPictureList(const std::string& path, std::vector<NewPicture>* pictures, std::string* problem);

// Checks a set's lines as they would stand, the set's folder holding their
// pictures.
using SetChecker = std::function<std::vector<CatalogueProblem>(const std::string& folder,
                                                               const std::vector<std::string>& lines)>;

// The commands; each prints its messages and returns the exit status.
int addPictures(const std::string& set, const std::vector<NewPicture>& pictures, const SetChecker& check);
int removePicture(const std::string& set, const std::string& number, const SetChecker& check);
int listPictures(const std::string& set);
