/*
 * Reads the further-answers file into numbered lines and checks it against the catalogue.
 * readExtraAnswers reads the file through readRegularFile, trims a cut file back to its last whole
 * line, skips blank and "#" lines, and hands every other line to parseLine, which stores an
 * ExtraAnswerLine or a note. extraAnswersOf reads the whole file afresh on each call and gathers
 * one record's answers. checkExtraAnswers starts from the reading notes and maps each answer form
 * to the record it answers, the catalogue's own forms first, so a clash is blamed on the later
 * line.
 */
#include "data/extraAnswers.h"

#include "core/letters.h"
#include "data/catalogueCheck.h"

#include <map>
#include <utility>

namespace {

// True for an empty line and for one of only spaces and tabs; any other character, a form feed
// included, makes the line count.
bool blankLine(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// Record numbers are plain decimal digits; nine of them are more than any
// catalogue holds and cannot overflow.
int recordNumber(const std::string& text) {
    // An empty head (a line starting with "/") and one of ten or more characters give -1, the same
    // as a non-digit; for "12", n goes 1 then 12.
    if (text.empty() || text.size() > 9) return -1;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Splits one line on "/": the text before the first slash is the record number, each text between
// two slashes an answer. A line with a bad number or no slash is noted and dropped; one with a
// number is kept even when it yields no answer. For "7/kot/pies/x", record 7 gets "kot" and
// "pies", and "x" is noted as unread.
void parseLine(const std::string& line, int number, ExtraAnswersText& text) {
    auto note = [&text, number](const std::string& message) { text.notes.push_back({number, message}); };
    const std::size_t first = line.find('/');
    const std::string head = line.substr(0, first);
    ExtraAnswerLine entry;
    entry.line = number;
    entry.record = recordNumber(head);
    if (entry.record < 0) {
        note("\"" + head + "\" is not a record number; a line reads N/answer/answer/.../");
        return;
    }
    if (first == std::string::npos) {
        note("no \"/\" after the record number; a line reads N/answer/answer/.../");
        return;
    }
    std::size_t start = first + 1;
    // start always sits just past a slash; each pass takes the text up to the next slash, so the
    // loop ends with start at the tail after the last slash, which is empty when the line ends in
    // "/".
    for (std::size_t slash; (slash = line.find('/', start)) != std::string::npos; start = slash + 1) {
        std::string answer = line.substr(start, slash - start);
        if (answer.empty())
            note("an empty answer (\"//\")");
        else
            entry.answers.push_back(std::move(answer));
    }
    if (start < line.size())
        note("\"" + line.substr(start) + "\" after the last \"/\" is not read; end every answer with \"/\"");
    // The entry is stored even with no answers, so checkExtraAnswers still reports its record
    // number when the catalogue does not hold it.
    if (entry.answers.empty()) note("no answer for record " + std::to_string(entry.record));
    text.lines.push_back(std::move(entry));
}

}  // namespace

// Keeps the catalogue path up to its last slash and puts the file name there: "media/data.txt"
// gives "media/hasla.txt", and a path without a slash gives the bare name.
std::string extraAnswersPath(const std::string& cataloguePath) {
    const std::size_t slash = cataloguePath.rfind('/');
    return (slash == std::string::npos ? std::string() : cataloguePath.substr(0, slash + 1)) + extraAnswersName;
}

ExtraAnswersText readExtraAnswers(const std::string& path) {
    ExtraAnswersText text;
    text.file = readRegularFile(path, maxExtraAnswersBytes);
    std::string content;
    // The content is moved out, so the returned file keeps its status and cut flag but no text.
    content.swap(text.file.content);
    // On any status but ok there are no lines and no notes; the caller tells a missing file from a
    // faulty one by file.status.
    if (text.file.status != FileReadStatus::ok) return text;
    if (text.file.cut) {
        const std::size_t lastFeed = content.rfind('\n');
        content.resize(lastFeed == std::string::npos ? 0 : lastFeed + 1);
        text.notes.push_back({0, "the file is larger than " + byteSize(maxExtraAnswersBytes) +
                                     "; only its first " + byteSize(maxExtraAnswersBytes) + " are read"});
    }
    int number = 0;
    // Every line is counted, blank and comment ones too, so note numbers match the file's own
    // lines; a last line without a feed is read as well.
    for (std::size_t start = 0; start < content.size();) {
        std::size_t feed = content.find('\n', start);
        if (feed == std::string::npos) feed = content.size();
        std::string line = content.substr(start, feed - start);
        start = feed + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // blankLine comes first, so line[0] is only looked at on a line with a character; "#" must
        // be the very first one, so " # x" is parsed.
        if (blankLine(line) || line[0] == '#') continue;
        parseLine(line, number, text);
    }
    return text;
}

// Records named on several lines have their answers joined in file order, repeats kept.
std::vector<std::string> extraAnswersOf(const std::string& path, int n) {
    std::vector<std::string> answers;
    for (const ExtraAnswerLine& line : readExtraAnswers(path).lines)
        if (line.record == n) answers.insert(answers.end(), line.answers.begin(), line.answers.end());
    return answers;
}

std::vector<CatalogueNote> checkExtraAnswers(const ExtraAnswersText& text,
                                             const std::vector<std::string>& catalogueLines) {
    std::vector<CatalogueNote> problems = text.notes;
    const int records = static_cast<int>(catalogueLines.size());
    // Every form that answers a record, and which record: the catalogue's
    // own two forms first, then the further answers in file order.
    struct Owner {
        int record;
        int line;  // of this file; 0 for the catalogue's own forms
    };
    std::map<std::string, Owner> owners;
    // Fields 4 and 5 of each record are its own two forms; emplace keeps the first owner, so a
    // form two catalogue records share belongs to the lower one and is not reported.
    for (int r = 0; r < records; ++r) {
        const CatalogueRecord record = parseRecordLine(catalogueLines[static_cast<std::size_t>(r)]);
        for (int f = 4; f <= 5; ++f)
            if (!record.fields[f].empty()) owners.emplace(record.fields[f], Owner{r, 0});
    }
    for (const ExtraAnswerLine& line : text.lines) {
        auto add = [&problems, &line](const std::string& message) { problems.push_back({line.line, message}); };
        // parseLine keeps only lines with a number, so the record is never negative here and only
        // the upper bound is checked: with 10 records, "12/..." is reported as outside 0 to 9.
        if (line.record >= records) {
            add("record " + std::to_string(line.record) + " is not in the catalogue, which holds " +
                std::to_string(records) + " (0 to " + std::to_string(records - 1) + ")");
            continue;
        }
        for (const std::string& answer : line.answers) {
            const std::string problem = answerFormProblem(answer);
            if (!problem.empty()) {
                add("answer \"" + answer + "\": " + problem);
                continue;
            }
            // Each answer is entered as written and without its Polish letters; a form already
            // owned by the same record is no clash, so repeating the catalogue's own answer
            // passes. At the first clash the answer is reported once and its other form is not
            // tried.
            for (const std::string& form : {answer, withoutPolishLetters(answer)}) {
                const auto [it, inserted] = owners.emplace(form, Owner{line.record, line.line});
                if (inserted || it->second.record == line.record) continue;
                const Owner& other = it->second;
                add("answer \"" + form + "\" also answers record " + std::to_string(other.record) +
                    (other.line > 0 ? " (line " + std::to_string(other.line) + ")"
                                    : " (its own answer in the catalogue)"));
                break;
            }
        }
    }
    return problems;
}
