// odslona-catalogue: checks the picture catalogue and its pictures.
#include "core/geometry.h"
#include "core/layout.h"
#include "core/media.h"
#include "data/catalogue.h"
#include "data/catalogueCheck.h"
#include "data/dataPlaces.h"
#include "data/extraAnswers.h"
#include "data/pictureFile.h"
#include "data/pictureSet.h"
#include "cli/setEditing.h"
#include "platform/platform.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>
#include <vips/vips.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Printed to standard output with status 0 for --help or -h, and to standard error with status 1
// when the arguments match no command. Each entry gives the Polish text first and the English
// after it.
const char* const helpText =
    "odslona-catalogue: katalog obrazków gry Odsłona / the game's picture catalogue\n"
    "\n"
    "Użycie / usage:\n"
    "  odslona-catalogue [--media DANE/DATA] check [KATALOG]\n"
    "      sprawdza KATALOG/media/data.txt i obrazki KATALOG/media/obrazki/N.jpg\n"
    "      (bez KATALOGU: katalog danych, szukany jak przez grę: --media,\n"
    "      ODSLONA_MEDIA, media/ w bieżącym katalogu, katalog zainstalowany):\n"
    "      sześć \"/\" w wierszu, puste i powtórzone\n"
    "      hasła, formy 4 i 5 małymi literami do wpisania (5 bez polskich liter),\n"
    "      obrazek obecny i czytelny, teksty mieszczące się na ekranie,\n"
    "      co najmniej 13 obrazków\n"
    "      checks DIR/media/data.txt and the pictures DIR/media/obrazki/N.jpg\n"
    "      (without DIR: the data folder, found as the game finds it: --media,\n"
    "      ODSLONA_MEDIA, media/ in the working folder, the installed one):\n"
    "      six \"/\" a line, empty or repeated answers,\n"
    "      forms 4 and 5 small and typeable (5 without Polish letters), picture\n"
    "      present and decodable, texts that fit on screen, at least 13 pictures\n"
    "      KATALOG/media/hasla.txt (gdy jest), dalsze hasła wierszami N/hasło/hasło/:\n"
    "      numer istniejącego obrazka, hasła do wpisania, żadne hasło dwóch obrazków\n"
    "      DIR/media/hasla.txt (when present), further answers as N/answer/answer/:\n"
    "      a record that exists, typeable answers, no answer shared by two records\n"
    "  odslona-catalogue [--media DANE/DATA] check ZESTAW/SET\n"
    "      sprawdza zestaw własnych obrazków / checks a set of one's own pictures\n"
    "  odslona-catalogue add ZESTAW/SET OBRAZ/IMAGE --answer HASŁO/ANSWER\n"
    "                    [--caption KATEGORIA/CAPTION] [--clue PYTANIE/CLUE] [OBRAZ/IMAGE --answer ...]\n"
    "      dodaje zdjęcia: obrócone wg EXIF, przycięte do 7:5 wokół tego, co na nich\n"
    "      widać, 560 x 400; formy do wpisania z hasła (domyślnie \"Moje obrazki\",\n"
    "      \"Co to jest?\")\n"
    "      adds photos: turned upright by EXIF, cropped to 7:5 around their subject,\n"
    "      560 x 400; the typed forms made from the answer\n"
    "  odslona-catalogue import ZESTAW/SET LISTA/LIST\n"
    "      dodaje wiersze tabeli CSV lub TSV: obrazek, hasło, kategoria, pytanie\n"
    "      adds the rows of a CSV or TSV table: image, answer, caption, clue\n"
    "  odslona-catalogue list ZESTAW/SET\n"
    "      numer, hasło, kategoria, pytanie / number, answer, caption, clue\n"
    "  odslona-catalogue remove ZESTAW/SET N\n"
    "      usuwa obrazek N, dalsze przesuwają się w dół / removes picture N, the later\n"
    "      ones move down\n"
    "  ZESTAW bez \"/\": $XDG_DATA_HOME/odslona/zestawy/ZESTAW; z \"/\": ten katalog.\n"
    "  Każda zmiana wszystko albo nic: przy błędzie zestaw zostaje jak był.\n"
    "  SET without \"/\": $XDG_DATA_HOME/odslona/zestawy/SET; with \"/\": that folder.\n"
    "  Every change is all or nothing: on a problem the set stays as it was.\n"
    "  odslona-catalogue --help\n"
    "\n"
    "Kod wyjścia 0 gdy wszystko w porządku, 1 gdy są błędy /\n"
    "exit status 0 when all is fine, 1 when there are problems.\n";

// A problem with a line above 0 is written as "path:line: message", the form editors and terminals
// can jump to. A line of 0 or below marks a problem of the file as a whole, so the number is left
// out.
void printProblems(const std::string& path, const std::vector<CatalogueProblem>& problems) {
    for (const CatalogueProblem& p : problems) {
        if (p.line > 0)
            std::cerr << path << ":" << p.line << ": " << p.message << "\n";
        else
            std::cerr << path << ": " << p.message << "\n";
    }
}

// Percentage of part in whole, with one decimal: 3 of 40 gives "7.5%". A whole of 0 or less gives
// "0.0%" instead of dividing by zero.
std::string share(int part, int whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", whole > 0 ? 100.0 * part / whole : 0.0);
    return text;
}

// The figures a catalogue's maker weighs: is it broad enough, and do its
// clues help.
void printFigures(const std::string& cataloguePath, const CatalogueFigures& figures) {
    std::cout << cataloguePath << ": " << figures.records << " records\n";
    std::cout << "  under each caption:";
    // width counts the columns already used on the current output line, so each item can be
    // checked against 100 columns before it is written.
    std::size_t width = 22;  // wrapped for a terminal
    for (const auto& [caption, count] : figures.captions) {
        const std::string item = " " + caption + " " + std::to_string(count) + " (" +
                                 share(count, figures.records) + ");";
        // An item that would pass 100 columns starts a new line indented by three spaces, and
        // width restarts at those 3 columns.
        if (width + item.size() > 100) {
            std::cout << "\n   ";
            width = 3;
        }
        std::cout << item;
        width += item.size();
    }
    std::cout << "\n  animals (captions";
    // The captions counted as animals come from animalCaptions, so the printed list and the count
    // always use the same set.
    for (const char* caption : animalCaptions) std::cout << " " << caption;
    std::cout << "): " << figures.animals << " (" << share(figures.animals, figures.records) << ")\n";
    std::cout << "  clues that only ask for the kind: " << figures.bareClues << " ("
              << share(figures.bareClues, figures.records) << ")\n";
}

// The fonts the texts are measured in, as the game draws them: the board's
// texts in bold 28, the answer being typed in regular 40. A font that
// cannot be loaded is said, and its widths are not checked.
class CheckFonts {
public:
    // Fonts are loaded into memory bitmaps, so measuring needs no display or window. Either font
    // may stay null; loaded() tells the callers.
    CheckFonts() {
        platform::startLibrary();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        bold = load(boldFontFile, 28);
        typed = load(regularFontFile, 40);
    }
    // Only the fonts that actually loaded are destroyed.
    ~CheckFonts() {
        if (bold) al_destroy_font(bold);
        if (typed) al_destroy_font(typed);
    }
    // Copying is forbidden because two copies would each destroy the same two fonts.
    CheckFonts(const CheckFonts&) = delete;
    CheckFonts& operator=(const CheckFonts&) = delete;
    // True only when both fonts loaded. check and editSet treat a missing font as a failure even
    // when every record is fine.
    bool loaded() const { return bold && typed; }

    ALLEGRO_FONT* bold = nullptr;
    ALLEGRO_FONT* typed = nullptr;

private:
    // The font is looked up through mediaFile, so the data places must be set before a CheckFonts
    // is made. A failed load is reported on standard error, and null is returned.
    static ALLEGRO_FONT* load(const char* file, int size) {
        const std::string fontPath = mediaFile(file);
        ALLEGRO_FONT* font = al_load_ttf_font(fontPath.c_str(), size, 0);
        if (!font) std::cerr << fontPath << ": cannot load font; text widths not checked\n";
        return font;
    }
};

// The tools of the checks: the fonts and the game's own picture loader.
CatalogueCheckTools checkTools(const CheckFonts& fonts, const std::string& folder) {
    // The width tools are filled only for the fonts that loaded, so a missing font leaves its
    // tools unset rather than measuring with the wrong font.
    CatalogueCheckTools tools;
    tools.captionMaxWidth = captionMaxWidth;
    tools.clueMaxWidth = clueMaxWidth;
    if (ALLEGRO_FONT* font = fonts.bold)
        tools.textWidth = [font](const std::string& text) { return al_get_text_width(font, text.c_str()); };
    if (ALLEGRO_FONT* font = fonts.typed) {
        // Where the typed answer ends, worked out by layout::answerEnd from the text's width in
        // the regular 40 font and the width of "_". It is compared with layout::answerBoxEnd.
        tools.typedEnd = [font](const std::string& text) {
            return layout::answerEnd(al_get_text_width(font, text.c_str()), al_get_text_width(font, "_"));
        };
        tools.typedMaxEnd = layout::answerBoxEnd;
    }
    // folder is captured by value because the returned tools outlive this call. Each picture is
    // decoded with the game's own loader and then freed at once; an empty string means the picture
    // is present and decodable.
    tools.pictureProblem = [folder](int n) -> std::string {
        std::string problem;
        ALLEGRO_BITMAP* picture = loadPicture(folder + "/obrazki/" + std::to_string(n) + ".jpg", &problem);
        if (!picture) return problem;
        al_destroy_bitmap(picture);
        return std::string();
    };
    return tools;
}

// Reads the catalogue, runs every check and prints the figures, then checks the optional file of
// further answers. The exit status is 1 when anything is wrong, and 0 only when all is fine.
int check() {
    const std::string cataloguePath = ::cataloguePath();
    const CatalogueText text = readCatalogueText(cataloguePath);
    if (text.file.status != FileReadStatus::ok) {
        std::cerr << fileReadProblem(cataloguePath, text.file, "catalogue") << "\n";
        return 1;
    }
    const std::vector<std::string>& lines = text.lines;
    // The fonts are built only after the catalogue has been read, so an unreadable catalogue
    // returns before the graphics library is started.
    const CheckFonts fonts;
    const CatalogueCheckTools tools = checkTools(fonts, dataPlaces.catalogue);
    // What reading cut or dropped comes first: the lines are checked as the
    // game reads them.
    std::vector<CatalogueProblem> problems = text.notes;
    for (CatalogueProblem& p : checkCatalogue(lines, tools)) problems.push_back(std::move(p));
    printProblems(cataloguePath, problems);
    // The figures are printed even when there are problems, since they describe the records as
    // read.
    printFigures(cataloguePath, catalogueFigures(lines));
    const std::string extraPath = extraAnswersPath(cataloguePath);
    const ExtraAnswersText extra = readExtraAnswers(extraPath);
    std::vector<CatalogueProblem> extraProblems;
    bool extraUnreadable = false;
    if (extra.file.status == FileReadStatus::ok) {
        extraProblems = checkExtraAnswers(extra, lines);
    } else if (extra.file.status != FileReadStatus::missing) {  // the file is optional
        std::cerr << fileReadProblem(extraPath, extra.file, "list of further answers") << "\n";
        extraUnreadable = true;
    }
    printProblems(extraPath, extraProblems);
    // A font that failed to load also fails the check, because the text widths were not measured.
    if (!problems.empty() || !extraProblems.empty() || extraUnreadable || !fonts.loaded()) return 1;
    std::cout << cataloguePath << ": " << lines.size() << " records, all fine\n";
    return 0;
}

// The checks of check, for a set's next state before it is swapped in.
SetChecker editChecker(const CheckFonts& fonts) {
    // The returned checker holds fonts by reference, so it must not outlive them. editSet uses it
    // only inside the block where its CheckFonts lives.
    return [&fonts](const std::string& folder, const std::vector<std::string>& lines) {
        return checkCatalogue(lines, checkTools(fonts, folder));
    };
}

// "add SET IMAGE [--answer A] [--caption C] [--clue C] IMAGE ...": the
// options after an image are that image's.
bool readAddArguments(const std::vector<std::string>& args, std::vector<NewPicture>* pictures,
                      std::string* problem) {
    // Reading starts at index 2, because args[0] is "add" and args[1] is the set. Each option
    // fills a field of the image read most recently before it.
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--answer" || arg == "--caption" || arg == "--clue") {
            if (pictures->empty()) {
                *problem = arg + " before any image; write it after the image it belongs to";
                return false;
            }
            if (i + 1 >= args.size()) {
                *problem = arg + " needs a text";
                return false;
            }
            NewPicture& picture = pictures->back();
            // The same option given twice for one image keeps the later text.
            std::string& field = arg == "--answer" ? picture.answer : arg == "--caption" ? picture.caption : picture.clue;
            // ++i takes the next argument as the text, even one that begins with "--", so
            // "--answer --x" sets the answer to "--x".
            field = args[++i];
            continue;
        }
        // Only arguments longer than two characters count as options, so "--" alone and anything
        // with a single dash is read as an image name.
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            *problem = "unknown option " + arg;
            return false;
        }
        NewPicture picture;
        // origin equals the image path. addPictures relies on that equality to avoid naming the
        // file twice in its messages.
        picture.image = picture.origin = arg;
        pictures->push_back(picture);
    }
    if (pictures->empty()) {
        *problem = "add needs at least one image";
        return false;
    }
    // Defaults are filled only after all the arguments are read, so options given after an image
    // still belong to it.
    for (NewPicture& picture : *pictures) {
        if (picture.answer.empty()) {
            *problem = picture.image + ": no --answer given after it";
            return false;
        }
        if (picture.caption.empty()) picture.caption = defaultCaption;
        if (picture.clue.empty()) picture.clue = defaultClue;
    }
    return true;
}

// Dispatches the editing commands. Only list runs without libvips; add and import gather their
// pictures first, and add and remove then apply them through the checker.
int editSet(const std::vector<std::string>& args) {
    const std::string& command = args[0];
    const std::string& set = args[1];
    if (command == "list") return listPictures(set);
    if (vips_init("odslona-catalogue") != 0) {
        std::cerr << "odslona-catalogue: the image library cannot start\n";
        return 1;
    }
    // Its warnings about a damaged file come again as the file's error.
    g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {},
                      nullptr);
    std::vector<NewPicture> pictures;
    std::string problem;
    if (command == "add" && !readAddArguments(args, &pictures, &problem)) {
        std::cerr << "odslona-catalogue: " << problem << "\n";
        return 1;
    }
    if (command == "import" && !readPictureList(args[2], &pictures, &problem)) {
        std::cerr << problem << "\n" << pictureSetFolder(set) << ": left as it was\n";
        return 1;
    }
    // status stays 1 when a font is missing; the font loader has already said which one.
    int status = 1;
    {
        // The fonts live in their own block, so they are destroyed before vips_shutdown and before
        // status is returned.
        const CheckFonts fonts;
        if (fonts.loaded())
            status = command == "remove" ? removePicture(set, args[2], editChecker(fonts))
                                         : addPictures(set, pictures, editChecker(fonts));
    }
    vips_shutdown();
    return status;
}

}  // namespace

// Parses the command line: the media option first, then help, check, or an edit command. Anything
// else prints the help text to standard error and exits with 1.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string mediaOption;
    std::string problem;
    // The media option is taken out before the command is read, so it may stand before the
    // command.
    if (!takeMediaOption(args, &mediaOption, &problem)) {
        std::cerr << "odslona-catalogue: " << problem << "\n";
        return 1;
    }
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << helpText;
        return 0;
    }
    // check takes at most one argument: no folder, a set, or a folder holding media/.
    if (!args.empty() && args[0] == "check" && args.size() <= 2) {
        std::error_code error;
        // The argument is treated as a checkout only when it names a folder by path and that
        // folder has no data.txt of a picture set.
        if (args.size() == 2 && !std::filesystem::exists(pictureSetFolder(args[1]) + "/data.txt", error) &&
            namesSetByPath(args[1])) {
            // A folder that holds media/, as a checkout does.
            std::string media = args[1];
            // The slash is added so that "repo" and "repo/" both become "repo/media".
            if (media.empty() || media.back() != '/') media += "/";
            // Fonts and pictures both come from that folder. useDataPlaces is not called in this
            // case, so --media has no effect here.
            dataPlaces.media = dataPlaces.catalogue = media + "media";
            return check();
        }
        if (!useDataPlaces(mediaOption, &problem)) {
            std::cerr << "odslona-catalogue: " << problem << "\n";
            return 1;
        }
        // A named set replaces only the catalogue folder; the fonts still come from the data
        // folder found above.
        if (args.size() == 2) dataPlaces.catalogue = pictureSetFolder(args[1]);
        return check();
    }
    // The argument count for each command: add needs at least one image, import needs a list,
    // remove needs a number, and list needs only the set.
    const bool edit = args.size() >= 2 && ((args[0] == "add" && args.size() >= 3) ||
                                           (args[0] == "import" && args.size() == 3) ||
                                           (args[0] == "remove" && args.size() == 3) ||
                                           (args[0] == "list" && args.size() == 2));
    if (edit) {
        // list needs no fonts, so it does not look for the data folder.
        if (args[0] != "list" && !useDataPlaces(mediaOption, &problem)) {
            std::cerr << "odslona-catalogue: " << problem << "\n";
            return 1;
        }
        return editSet(args);
    }
    std::cerr << helpText;
    return 1;
}
