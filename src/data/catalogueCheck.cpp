#include "data/catalogueCheck.h"

#include "data/catalogue.h"
#include "core/gameState.h"

#include <algorithm>
#include <map>

// Returns the reason, or an empty string when the form can be typed. Past the check below a space
// is never first or last, so form[i + 1] always lies within the text.
std::string answerFormProblem(const std::string& form) {
    if (form.empty()) return "empty";
    if (form.front() == ' ' || form.back() == ' ') return "begins or ends with a space";
    for (size_t i = 0; i < form.size(); ++i) {
        const auto b = static_cast<unsigned char>(form[i]);
        if (b == ' ') {
            if (form[i + 1] == ' ') return "two spaces in a row";
            continue;
        }
        if (b >= 'a' && b <= 'z') continue;
        if (b >= 'A' && b <= 'Z') return "capital letter (typed letters are always small)";
        // Anything but a..z and a space passes only as a Polish letter; the extra ++i skips one
        // more byte, so a match is taken as two bytes long.
        if (polishLetterAt(form, i) >= 0) {
            ++i;
            continue;
        }
        return "character that cannot be typed at byte " + std::to_string(i + 1);
    }
    return std::string();
}

namespace {

bool holdsPolishLetter(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (polishLetterAt(text, i) >= 0) return true;
    return false;
}

}  // namespace

std::vector<CatalogueProblem> checkCatalogue(const std::vector<std::string>& lines,
                                             const CatalogueCheckTools& tools) {
    std::vector<CatalogueProblem> problems;
    // Each typed form, from either field, mapped to the first line that used it.
    std::map<std::string, int> answers;
    auto add = [&problems](int line, const std::string& message) {
        problems.push_back({line, message});
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i + 1);
        const CatalogueRecord record = parseRecordLine(lines[i]);
        // Reported, but the checks go on: missing fields read as empty, so more problems may
        // follow for the same line.
        if (record.slashes < catalogueFields) {
            add(line, "only " + std::to_string(record.slashes) +
                          " \"/\"; a record needs six (field0/caption/clue/answer/form/form/)");
        }
        for (CatalogueNote& note : recordTextNotes(line, record)) problems.push_back(std::move(note));
        const std::string& caption = record.fields[1];
        const std::string& clue = record.fields[2];
        const std::string& shown = record.fields[3];
        if (shown.empty()) add(line, "the answer (field 3) is empty");
        for (int f = 4; f <= 5; ++f) {
            const std::string problem = answerFormProblem(record.fields[f]);
            if (!problem.empty()) add(line, "typed form (field " + std::to_string(f) + "): " + problem);
        }
        // A keyboard without Polish letters must still reach one of the forms.
        if (holdsPolishLetter(record.fields[4]) && holdsPolishLetter(record.fields[5]))
            add(line, "typed form (field 5) holds Polish letters like field 4; write it without "
                      "them (ą->a, ł->l, ż->z ...) so that any keyboard can answer");
        for (int f = 4; f <= 5; ++f) {
            const std::string& form = record.fields[f];
            if (form.empty()) continue;
            auto [it, inserted] = answers.emplace(form, line);
            // The same form in fields 4 and 5 of one line passes; only a form first seen on an
            // earlier line is reported, naming that line.
            if (!inserted && it->second != line)
                add(line, "answer \"" + form + "\" repeats line " + std::to_string(it->second));
        }
        // The loop condition skips both forms when typedEnd is null.
        for (int f = 4; f <= 5 && tools.typedEnd; ++f) {
            const std::string& form = record.fields[f];
            if (form.empty()) continue;
            const int end = tools.typedEnd(form);
            if (end > tools.typedMaxEnd)
                add(line, "typed form (field " + std::to_string(f) + ") \"" + form +
                              "\" is too long to type: typed, it would end at " + std::to_string(end) +
                              " px, past the answer box's end at " + std::to_string(tools.typedMaxEnd));
        }
        if (tools.textWidth) {
            const int captionWidth = tools.textWidth(caption);
            if (captionWidth > tools.captionMaxWidth)
                add(line, "caption \"" + caption + "\" is " + std::to_string(captionWidth) +
                              " px wide; the left panel takes " + std::to_string(tools.captionMaxWidth));
            // The clue and the shown answer share one width limit.
            const std::pair<const std::string*, const char*> wide[] = {{&clue, "clue"},
                                                                       {&shown, "answer"}};
            for (const auto& [text, what] : wide) {
                const int width = tools.textWidth(*text);
                if (width > tools.clueMaxWidth)
                    add(line, std::string(what) + " \"" + *text + "\" is " + std::to_string(width) +
                                  " px wide; the strip above the board takes " +
                                  std::to_string(tools.clueMaxWidth));
            }
        }
        if (tools.pictureProblem) {
            // The picture is asked for by its 0-based index, while problems carry the 1-based
            // line.
            const std::string problem = tools.pictureProblem(static_cast<int>(i));
            if (!problem.empty()) add(line, problem);
        }
    }
    // Every line counts toward minPictures, usable or not.
    if (lines.size() < static_cast<size_t>(minPictures))
        add(0, std::to_string(lines.size()) + " records; a game needs at least " + std::to_string(minPictures));
    return problems;
}

const char* const animalCaptions[5] = {"Zwierzęta", "Na wsi", "Ptaki", "Owady", "W morzu"};

bool isBareCategoryClue(const std::string& clue) {
    static const char* const whole[] = {"Kto to?", "Kto to taki?", "Co to?", "Co to jest?",
                                        "Co przedstawia obrazek?"};
    for (const char* text : whole)
        if (clue == text) return true;
    // "Jaki to ptak?", "Jaki to drapieżny ptak?", "Co to za urządzenie?": the
    // lead and at most two words naming the kind.
    static const char* const leads[] = {"Jaki to ", "Jaka to ", "Jakie to ", "Co to za "};
    // The lead forms must end in "?".
    if (clue.empty() || clue.back() != '?') return false;
    for (const char* lead : leads) {
        const std::string start(lead);
        if (clue.compare(0, start.size(), start) != 0) continue;
        // The lead and the final "?" are stripped: "Jaki to drapieżny ptak?" leaves "drapieżny
        // ptak", one space, so it is bare; "Jaki to ?" leaves nothing and is not.
        const std::string kind = clue.substr(start.size(), clue.size() - start.size() - 1);
        // The first matching lead decides, true or false.
        return !kind.empty() && std::count(kind.begin(), kind.end(), ' ') <= 1;
    }
    return false;
}

CatalogueFigures catalogueFigures(const std::vector<std::string>& lines) {
    CatalogueFigures figures;
    std::map<std::string, int> perCaption;
    for (const std::string& line : lines) {
        const CatalogueRecord record = parseRecordLine(line);
        ++figures.records;
        ++perCaption[record.fields[1]];
        for (const char* caption : animalCaptions)
            figures.animals += record.fields[1] == caption;
        figures.bareClues += isBareCategoryClue(record.fields[2]);
    }
    figures.captions.assign(perCaption.begin(), perCaption.end());
    // The stable sort by count keeps the map's order by name among equal counts.
    std::stable_sort(figures.captions.begin(), figures.captions.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return figures;
}
