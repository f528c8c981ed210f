/*
 * Reads the picture catalogue into bounded lines and turns them into records and start-up notes.
 * readCatalogueText is the one reader: it caps the file, drops a partial last line, strips a
 * carriage return before a line feed and cuts long lines at a letter boundary, with a note for
 * each change. parseRecordLine splits a line on "/", and recordUnusable and usableRecordLines
 * decide which lines can make a round. The UTF-8 rule in sequenceAt feeds both badTextByte and
 * drawableText, so a byte named in a note is the same byte drawn as "?". Each function that takes
 * a path rereads the file; nothing is kept between calls.
 */
#include "data/catalogue.h"

#include "data/dataPlaces.h"

namespace {

// The length of the valid UTF-8 sequence at i, or 0 (NUL counts as bad).
std::size_t sequenceAt(const std::string& text, std::size_t i) {
    // Bytes are read as unsigned so that the comparisons against 0x80 and above hold whatever the
    // signedness of char.
    const auto at = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = at(i);
    if (b == 0) return 0;
    if (b < 0x80) return 1;
    std::size_t length = 0;
    // The rules are strict UTF-8: C0, C1 and F5..FF never lead, and the second byte's range
    // narrows for E0, ED, F0 and F4; E0 80 80, an overlong form, fails because 0x80 is below 0xA0.
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;   // no overlong forms
        if (b == 0xED) high = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Checked before any continuation byte is read, so a sequence cut off by the end of the text
    // is bad rather than read past the end.
    if (i + length > text.size()) return 0;
    if (at(i + 1) < low || at(i + 1) > high) return 0;
    // Only the second byte has a narrowed range; the third and fourth need only be continuation
    // bytes 80..BF.
    for (std::size_t k = 2; k < length; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return length;
}

// Cuts a line to maxRecordBytes without splitting a letter.
void cutLine(std::string& line) {
    // Called only for lines longer than maxRecordBytes, so line[end] exists. It walks back over
    // continuation bytes so the cut falls before a lead byte: with a two-byte letter at bytes 1023
    // and 1024 (from 0), end stops at 1023 and 1023 bytes are kept.
    std::size_t end = maxRecordBytes;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    line.resize(end);
}

// A nonempty name marks a shown field (1 to 3); it serves both as that flag and as the wording of
// a note.
const char* const shownFieldNames[catalogueFields] = {"", "caption (field 1)", "clue (field 2)",
                                                      "answer (field 3)", "", ""};

}  // namespace

std::size_t badTextByte(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceAt(text, i);
        // A bad sequence is reported at its first byte: "C3 41" is reported at the C3.
        if (length == 0) return i;
        i += length;
    }
    return std::string::npos;
}

std::string drawableText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceAt(text, i);
        // Each bad byte becomes one "?" and the scan goes on at the next byte, so "C3 41" is drawn
        // as "?A".
        if (length == 0) {
            out += '?';
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

CatalogueText readCatalogueText(const std::string& path) {
    CatalogueText text;
    text.file = readRegularFile(path, maxCatalogueBytes);
    std::string content;
    // The content is moved out, so the returned text.file keeps its status and cut flag but no
    // content.
    content.swap(text.file.content);
    if (text.file.status != FileReadStatus::ok) return text;
    if (text.file.cut) {
        // The last line read is only a part of one.
        const std::size_t lastFeed = content.rfind('\n');
        // If the capped read held no line feed at all, no line is kept.
        content.resize(lastFeed == std::string::npos ? 0 : lastFeed + 1);
        text.notes.push_back({0, "the catalogue is larger than " + byteSize(maxCatalogueBytes) +
                                     "; only the records in its first " + byteSize(maxCatalogueBytes) +
                                     " are read"});
    }
    int firstCarriageReturn = 0;
    std::size_t start = 0;
    // The loop stops when start reaches the end, so a final line feed opens no empty line, while
    // an unterminated last line still counts.
    while (start < content.size()) {
        std::size_t feed = content.find('\n', start);
        const bool fed = feed != std::string::npos;
        if (!fed) feed = content.size();
        std::string line = content.substr(start, feed - start);
        start = feed + 1;
        // The 1-based number of the line about to be pushed.
        const int number = static_cast<int>(text.lines.size()) + 1;
        // Only a carriage return just before a line feed is dropped; an unterminated last line
        // keeps its own. Only the first such line is named.
        if (fed && !line.empty() && line.back() == '\r') {
            line.pop_back();
            if (firstCarriageReturn == 0) firstCarriageReturn = number;
        }
        // Measured after the carriage return is dropped.
        if (line.size() > maxRecordBytes) {
            text.notes.push_back({number, "the line is " + std::to_string(line.size()) +
                                              " bytes long; a record may take at most " +
                                              std::to_string(maxRecordBytes) + ", the rest is dropped"});
            cutLine(line);
        }
        text.lines.push_back(std::move(line));
    }
    if (firstCarriageReturn > 0) {
        text.notes.push_back({firstCarriageReturn,
                              "the line ends in CR LF (and so may others); the carriage returns are "
                              "dropped, but save the file with LF line ends"});
    }
    return text;
}

int countCatalogueLines(const std::string& path) {
    return static_cast<int>(readCatalogueText(path).lines.size());
}

CatalogueRecord parseRecordLine(const std::string& line) {
    CatalogueRecord record;
    size_t pos = 0;
    // Each "/" found ends field f and counts toward slashes; at most six are taken, so text after
    // the sixth is never read.
    for (int f = 0; f < catalogueFields; ++f) {
        size_t slash = line.find('/', pos);
        if (slash == std::string::npos) {
            // A short line: what is left is this field, the rest stay empty,
            // and the next line is not run into.
            record.fields[f] = line.substr(pos);
            break;
        }
        record.fields[f] = line.substr(pos, slash - pos);
        pos = slash + 1;
        ++record.slashes;
    }
    return record;
}

std::string recordUnusable(const std::string& line) {
    // A line of only spaces and tabs is blank; the same rule makes a field count as empty below.
    // Fields 0 and 5 are not checked.
    if (line.find_first_not_of(" \t") == std::string::npos) return "a blank line; no record is read from it";
    const CatalogueRecord record = parseRecordLine(line);
    static const char* const needed[] = {"", "caption (field 1)", "clue (field 2)", "shown answer (field 3)",
                                         "typed answer (field 4)"};
    for (int f = 1; f <= 4; ++f) {
        if (record.fields[f].find_first_not_of(" \t") == std::string::npos)
            return std::string("the record has no ") + needed[f] + "; it is left out of the game";
    }
    return std::string();
}

// The returned lines count from 0, the notes from 1.
std::vector<int> usableRecordLines(const CatalogueText& text, std::vector<CatalogueNote>* leftOut) {
    std::vector<int> lines;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        const std::string why = recordUnusable(text.lines[i]);
        if (why.empty())
            lines.push_back(static_cast<int>(i));
        else if (leftOut)
            leftOut->push_back({static_cast<int>(i + 1), why});
    }
    return lines;
}

// Cleared first so that a missing file or an n out of range leaves all six fields empty; the whole
// catalogue is reread and split for each record.
void readCatalogueRecord(const std::string& path, int n, std::string* fields) {
    for (int f = 0; f < catalogueFields; ++f) fields[f].clear();
    const CatalogueText text = readCatalogueText(path);
    if (n < 0 || n >= static_cast<int>(text.lines.size())) return;
    const CatalogueRecord record = parseRecordLine(text.lines[static_cast<std::size_t>(n)]);
    for (int f = 0; f < catalogueFields; ++f)
        fields[f] = *shownFieldNames[f] ? drawableText(record.fields[f]) : record.fields[f];
}

std::vector<CatalogueNote> recordTextNotes(int line, const CatalogueRecord& record) {
    std::vector<CatalogueNote> notes;
    for (int f = 0; f < catalogueFields; ++f) {
        if (!*shownFieldNames[f]) continue;
        const std::string& field = record.fields[f];
        const std::size_t bad = badTextByte(field);
        if (bad == std::string::npos) continue;
        // A NUL is rejected as a single byte, so bad points at the NUL itself; the byte number in
        // the note counts from 1.
        const std::string what = field[bad] == '\0' ? "holds a NUL byte" : "is not valid UTF-8";
        notes.push_back({line, std::string("the ") + shownFieldNames[f] + " " + what + " at its byte " +
                                   std::to_string(bad + 1) + "; it is shown with \"?\" there"});
    }
    return notes;
}

std::vector<std::string> catalogueNotes(const std::string& path) {
    const CatalogueText text = readCatalogueText(path);
    std::vector<CatalogueNote> notes = text.notes;
    // Only the left-out notes are wanted; the returned line list is dropped.
    usableRecordLines(text, &notes);
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        for (CatalogueNote& note : recordTextNotes(static_cast<int>(i + 1), parseRecordLine(text.lines[i])))
            notes.push_back(std::move(note));
    }
    std::vector<std::string> out;
    for (const CatalogueNote& note : notes)
        out.push_back(path + (note.line > 0 ? ":" + std::to_string(note.line) : std::string()) + ": " +
                      note.message);
    return out;
}

std::string cataloguePath() { return catalogueFile("data.txt"); }

std::string picturePath(int n) { return catalogueFile("obrazki/" + std::to_string(n) + ".jpg"); }
