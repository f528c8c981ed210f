/*
 * Picture sets are found by name or by path, and one is made the run's catalogue only when its
 * data.txt holds enough pictures. typedFormsOf turns a shown answer into the forms a player can
 * type: it decodes the UTF-8 with codePointAt and writes each letter through its tile code.
 */
#include "data/pictureSet.h"

#include "core/letters.h"
#include "core/geometry.h"
#include "data/catalogue.h"
#include "data/dataPlaces.h"

std::string pictureSetsFolder() { return userDataFolder() + "/zestawy"; }

bool namesSetByPath(const std::string& set) {
    // "." and ".." hold no slash, but joined to the sets folder they would name that folder or its
    // parent, so they count as paths.
    return set.find('/') != std::string::npos || set == "." || set == "..";
}

std::string pictureSetFolder(const std::string& set) {
    return namesSetByPath(set) ? set : pictureSetsFolder() + "/" + set;
}

namespace {

// The code point at byte i and its length; -1 for a byte that does not
// start valid UTF-8 (length 1).
int codePointAt(const std::string& text, size_t i, size_t* length) {
    const auto b = static_cast<unsigned char>(text[i]);
    // extra is the number of continuation bytes: 0 for ASCII, 1, 2 or 3 from the lead byte's high
    // bits, and -1 for a byte that cannot start a character.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    *length = 1;
    // A character whose continuation bytes would run past the end of the text is invalid.
    if (extra < 0 || i + extra >= text.size()) return -1;
    if (extra == 0) return b;
    // Example: "ą" is C4 85. extra is 1, the mask 0x1F leaves 0x04, and (0x04 << 6) | 0x05 gives
    // 0x105.
    int c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return -1;
        c = (c << 6) | (next & 0x3F);
    }
    *length = static_cast<size_t>(extra) + 1;
    return c;
}

}  // namespace

TypedForms typedFormsOf(const std::string& answer) {
    TypedForms forms;
    std::string form;
    bool spaceWaiting = false;
    for (size_t i = 0; i < answer.size();) {
        size_t length = 1;
        const int c = codePointAt(answer, i, &length);
        const std::string character = answer.substr(i, length);
        i += length;
        if (c == ' ' || c == '\t' || c == 0xA0) {
            // Spaces, tabs and no-break spaces only mark that a space is due. It is written before
            // the next letter, and only when a letter precedes it, so "  a   b " becomes "a b".
            spaceWaiting = !form.empty();
            continue;
        }
        const TileCode code = c < 0 ? -1 : tileCodeOfChar(c);
        if (code < 0) {
            if (c < 0)
                forms.problem = "the answer is not valid UTF-8";
            else
                forms.problem = "the answer holds \"" + character +
                                "\", which players cannot type (only letters a-z, "
                                "ą ć ę ł ń ó ś ź ż and spaces)";
            return forms;
        }
        if (spaceWaiting) form += ' ';
        spaceWaiting = false;
        // The tile's bytes are written, not the character as typed, so characters that map to the
        // same tile come out the same.
        form += letterBytes(code);
    }
    if (form.empty()) {
        forms.problem = "the answer is empty";
        return forms;
    }
    forms.withLetters = form;
    forms.withoutLetters = withoutPolishLetters(form);
    return forms;
}

bool usePictureSet(const std::string& set, std::string* problem) {
    const std::string folder = pictureSetFolder(set);
    // The folder is added in brackets only for a set given by name, where it differs from the text
    // given.
    const std::string named = "picture set \"" + set + "\"" + (folder == set ? "" : " (" + folder + ")");
    const std::string data = folder + "/data.txt";
    const CatalogueText text = readCatalogueText(data);
    if (text.file.status == FileReadStatus::missing) {
        *problem = named + ": no such set (" + data + " is missing); sets are made with odslona-catalogue add";
        return false;
    }
    if (text.file.status != FileReadStatus::ok) {
        *problem = named + ": " + fileReadProblem(data, text.file, "picture set");
        return false;
    }
    const int count = static_cast<int>(text.lines.size());
    // Each line of data.txt counts as one picture.
    if (count < minPictures) {
        *problem = named + " holds " + std::to_string(count) + (count == 1 ? " picture" : " pictures") +
                   "; a game needs at least " + std::to_string(minPictures);
        return false;
    }
    // Set only on success, so a failed call leaves the catalogue as it was.
    dataPlaces.catalogue = folder;
    return true;
}
