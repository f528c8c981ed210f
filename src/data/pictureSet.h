// Picture sets of one's own: folders laid out as the catalogue is
// (data.txt and obrazki/N.jpg), found by name or by path, and the typed
// forms of an answer written once as it is shown.
#pragma once

#include <string>

// Where sets named without a path live: userDataFolder() + "/zestawy".
std::string pictureSetsFolder();

// The folder of a set given by name or by path: a text holding "/" or
// being "." or ".." is a path; anything else names a set in
// pictureSetsFolder().
std::string pictureSetFolder(const std::string& set);

// Whether the text names a set by path rather than by name.
bool namesSetByPath(const std::string& set);

struct TypedForms {
    std::string withLetters;     // small letters, Polish ones kept, single spaces
    std::string withoutLetters;  // the same with ą ć ę ... written a c e ...
    // Empty when both forms can be typed; otherwise what stands in the way,
    // naming the character.
    std::string problem;
};

// The forms a player types for an answer shown as `answer`: capitals made
// small, runs of spaces made one, spaces at the ends dropped. A character
// the game has no key for (a digit, "/", "-", an emoji) is a problem.
TypedForms typedFormsOf(const std::string& answer);

// Makes the set this run's catalogue (dataPlaces.catalogue), everything
// else staying with the data folder. False, with one message naming the
// set, when it cannot be read or holds fewer pictures than a game needs.
bool usePictureSet(const std::string& set, std::string* problem);
