/*
 * Turns the program's arguments into a CommandLine, then copies that record into the game and
 * platform state. readCommandLine reads the arguments once, left to right. Five options take a
 * value, in either "--x VALUE" or "--x=VALUE" form; --mute takes none; --help, -h and --version
 * count only when they are the sole argument. The first problem found stops the read with status 2
 * and the short usage. Names are split, trimmed and checked as printable UTF-8 by the helpers
 * here, and the player count is settled against the names only after every argument is read.
 * applyCommandLine then writes players, names, the turn clock and muting into game and platform.
 */
#include "shell/commandLine.h"

#include "data/bank.h"
#include "data/dataPlaces.h"
#include "data/pictureSet.h"
#include "platform/platform.h"

#include <cstdlib>

namespace {

// The short usage: it follows every refusal's message and opens the full help.
const char* const usageLine =
    "Użycie / usage: odslona [--media KATALOG/DIR] [--pictures ZESTAW/SET] [--names A,B,...] [--players N]\n"
    "                        [--turn-time SEK/SECONDS] [--mute] | --help | --version\n";

}  // namespace

std::string usageText(const std::string& bankFile) {
    std::string installed;
    // Each installed folder gets its own line, indented to the column where the descriptions below
    // start.
    for (const std::string& folder : installedDataFolders()) installed += "                            " + folder + "\n";
    return std::string(usageLine) +
           "\n"
           "Gra / the game:\n"
           "  --names \"Ala,Tomek,Babcia\"  imiona graczy (2-4, do 16 znaków) / the players' names\n"
           "                            (2 to 4, up to 16 characters; as many players as names)\n"
           "  --players N               liczba graczy 2-4 (bez imion: gr.A, gr.B, ...) / 2 to 4 players\n"
           "  --turn-time SEKUNDY       czas na słowo od 19.5 (domyślnie) do 60 s / the turn's clock,\n"
           "                            from 19.5 s (the default) up to 60 s; the final keeps its 90 s\n"
           "  --mute                    bez dźwięku (F3 go włącza) / no sound (F3 turns it on)\n"
           "\n"
           "Dane gry / the game's data, szukane w / looked for in:\n"
           "  --media DIR               wskazany katalog / the folder named\n"
           "  ODSLONA_MEDIA=DIR         to samo przez środowisko / the same through the environment\n"
           "  media/                    w bieżącym katalogu (gra z katalogu źródeł)\n"
           "                            in the working folder (played from its source folder)\n"
           "  zainstalowane / installed:\n" +
           installed +
           "  Bez danych gra kończy się z kodem 1 i wymienia te miejsca.\n"
           "  Without its data the game lists these places and exits with status 1.\n"
           "\n"
           "Własne obrazki / own pictures (odslona-catalogue add, import):\n"
           "  --pictures SET            obrazki z zestawu SET zamiast katalogu gry / the set's pictures\n"
           "                            instead of the game's: " + pictureSetsFolder() + "/SET\n"
           "                            lub ścieżka / or a path (holding \"/\")\n"
           "\n"
           "Nowe słowa / new words: nowe_slowa.txt w bieżącym katalogu, gdy dane to media/ w nim;\n"
           "  inaczej / otherwise " +
           userDataFolder() +
           "/nowe_slowa.txt\n"
           "  Katalog danych jest tylko czytany / the data folder is only read.\n"
           "\n"
           "Klawisze / keys:\n"
           "  Spacja / Space            nowa gra, runda, dalej / start the game, a round, go on\n"
           "  litery, Enter             słowo lub hasło / type a word or the answer, submit it\n"
           "  Backspace, Delete         cofnięcie litery / take a letter back\n"
           "  T / N                     nowa gra lub koniec po finale / new game or quit after the final\n"
           "  F2, Pause                 pauza: stoją wszystkie zegary; F2 wznawia / pause: every clock\n"
           "                            stands still; F2 again goes on\n"
           "  F3                        dźwięk wył./wł. / sound off and on\n"
           "  F11                       pełny ekran (raz) / full screen (once a run)\n"
           "  Esc                       wyjście / quit (the bank is saved)\n"
           "  mysz / mouse              INFO, OPIS GRY, WYJSCIE\n"
           "\n"
           "Zmienne środowiska / environment:\n"
           "  ODSLONA_MEDIA             katalog danych / the data folder\n"
           "  ODSLONA_PICTURES          zestaw obrazków / the picture set (as --pictures)\n"
           "  ODSLONA_BANK              plik banku / the bank file\n"
           "  XDG_DATA_HOME, HOME       bez ODSLONA_BANK bank leży w $XDG_DATA_HOME/odslona/bank.txt\n"
           "                            lub ~/.local/share/odslona/bank.txt / where the bank lies otherwise\n"
           "  ODSLONA_NO_DIALOG         błąd startu tylko na stderr / start-up errors on stderr only, no box\n"
           "  ODSLONA_TRACE             wypisuje stany gry / prints the states the game reaches\n"
           "\n"
           "Bank: " +
           bankFile + "\n";
}

namespace {

// The number of characters of a UTF-8 text, or -1 when it is not UTF-8 or
// holds a control character (a name is drawn as one line of text).
int printableCharacters(const std::string& text) {
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        unsigned value = 0;
        // The lead byte sets the sequence's length and gives its low bits. For example, "ł" is C5
        // 82: C5 gives length 2 and value 5, and 82 adds its low six bits 2, so 5 << 6 | 2 = 322.
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        } else {
            // A continuation byte (10xxxxxx), or a byte of F8 and above, cannot begin a character.
            return -1;
        }
        // A sequence cut short by the end of the text is refused before any byte past the end is
        // read.
        if (i + length > text.size()) return -1;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return -1;
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
        static const unsigned smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        // smallest is indexed by length. The two bytes C0 80 decode to 0, which is below 0x80, so
        // they are refused.
        if (value < smallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return -1;
        // Refuses C0 controls, DEL and the C1 controls 0x7F..0x9F.
        if (value < 0x20 || (value >= 0x7F && value < 0xA0)) return -1;
        i += length;
        ++count;
    }
    return count;
}

std::string trimmed(const std::string& text) {
    // Only spaces are cut, not tabs. An all-space name becomes "", which readNames then reports as
    // empty.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The names of "Ala,Tomek,Babcia" (spaces around a comma go), or the
// problem with them.
std::string readNames(const std::string& list, std::vector<std::string>& names) {
    size_t from = 0;
    while (true) {
        const size_t comma = list.find(',', from);
        // Every comma opens a new piece: "Ala,,Tomek" gives three names with an empty middle one,
        // and a trailing comma gives an empty last one.
        names.push_back(trimmed(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // The count is checked before the names themselves, so "Ala" alone is refused as "not 1"
    // rather than for its content.
    if (names.size() < fewestPlayers || names.size() > mostPlayers)
        return "--names needs 2 to 4 names separated by commas, not " + std::to_string(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (name.empty()) return "--names: name " + std::to_string(i + 1) + " is empty";
        const int characters = printableCharacters(name);
        if (characters < 0) return "--names: \"" + name + "\" is not printable UTF-8 text";
        // Length is counted in characters, not bytes: "Łucja" is 5 characters in 6 bytes.
        if (characters > longestName)
            return "--names: \"" + name + "\" is longer than " + std::to_string(longestName) + " characters";
        // Names are compared byte by byte after trimming, so " Ala" and "Ala" clash, but "Ala" and
        // "ala" do not.
        for (size_t k = 0; k < i; ++k)
            if (names[k] == name) return "--names: \"" + name + "\" is given twice";
    }
    return "";
}

// A whole number or a decimal (point or comma) with nothing else around it.
bool readSeconds(const std::string& text, double& seconds) {
    std::string number = text;
    const size_t comma = number.find(',');
    // Only the first comma becomes a point. A second comma, or a comma plus a point, fails the
    // check below.
    if (comma != std::string::npos) number[comma] = '.';
    bool digits = false, point = false;
    for (char c : number) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // A bare "." is refused. "5." and ".5" pass and read as 5 and 0.5. Signs and exponents never
    // pass, so the result is never negative.
    if (!digits) return false;
    seconds = std::strtod(number.c_str(), nullptr);
    return true;
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    // Returns the record as it stands. With play false, it carries only the message, the usage and
    // status 2.
    auto refuse = [&](const std::string& what) {
        line.play = false;
        line.error = "odslona: " + what + "\n" + usageLine;
        line.status = 2;
        return line;
    };
    // Options that take a value, in either form: "--x VALUE" or "--x=VALUE".
    bool seen[5] = {};
    const char* const valued[5] = {"--media", "--names", "--players", "--turn-time", "--pictures"};
    bool playersGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        int which = -1;
        std::string value;
        for (int k = 0; k < 5; ++k) {
            const std::string name = valued[k];
            // The name must be followed by "=" or nothing, so "--mediafoo" matches no option and
            // is refused as unknown.
            if (option == name || option.compare(0, name.size() + 1, name + "=") == 0) which = k;
        }
        if (which >= 0) {
            const std::string name = valued[which];
            if (seen[which]) return refuse(name + " given twice");
            seen[which] = true;
            const char* const needs[5] = {"a folder", "names", "a number of players", "a number of seconds",
                                          "a picture set"};
            if (option == name) {
                if (i + 1 >= argc) return refuse(name + " needs " + needs[which]);
                // The next argument is taken whatever it is: "--media --mute" names a folder
                // called "--mute".
                value = argv[++i];
            } else {
                value = option.substr(name.size() + 1);
            }
            // "--media=" is refused the same way as a missing value.
            if (value.empty()) return refuse(name + " needs " + needs[which]);
            if (which == 0) {
                line.mediaFolder = value;
            } else if (which == 4) {
                line.pictureSet = value;
            } else if (which == 1) {
                const std::string problem = readNames(value, line.names);
                if (!problem.empty()) return refuse(problem);
            } else if (which == 2) {
                // Only a single digit from '0' + fewestPlayers to '0' + mostPlayers passes: "04"
                // or "3 " is refused.
                if (value.size() != 1 || value[0] < '0' + fewestPlayers || value[0] > '0' + mostPlayers)
                    return refuse("--players takes 2, 3 or 4, not \"" + value + "\"");
                line.players = value[0] - '0';
                playersGiven = true;
            } else {
                double seconds = 0;
                if (!readSeconds(value, seconds))
                    return refuse("--turn-time takes a number of seconds, not \"" + value + "\"");
                // The range is checked on the parsed value, and the message repeats the text as
                // typed: "19,4" reads as 19.4 and is refused with "19,4".
                if (seconds < shortestTurnSeconds || seconds > longestTurnSeconds)
                    return refuse("--turn-time takes 19.5 to 60 seconds, not " + value);
                line.turnSeconds = seconds;
            }
            continue;
        }
        // --mute takes no value, so "--mute=1" falls through and is refused as an unknown option.
        if (option == "--mute") {
            if (line.muted) return refuse("--mute given twice");
            line.muted = true;
            continue;
        }
        // --help and --version stand alone.
        if (argc == 2 && (option == "--help" || option == "-h")) {
            line.play = false;
            // The bank path is looked up only here, so the help shows it as the environment gives
            // it at this moment.
            line.out = usageText(bankPath());
            return line;
        }
        if (argc == 2 && option == "--version") {
            line.play = false;
            line.out = std::string("odslona ") + gameVersion + "\n";
            return line;
        }
        if (option == "--help" || option == "-h" || option == "--version") return refuse("too many arguments");
        return refuse("unknown option: " + option);
    }
    // This is settled after every argument is read, so the order of --players and --names does not
    // matter. Without --players, the names alone set the count.
    if (!line.names.empty()) {
        const int named = static_cast<int>(line.names.size());
        if (playersGiven && named != line.players)
            return refuse("--players " + std::to_string(line.players) + " but --names names " +
                          std::to_string(named));
        line.players = named;
    }
    return line;
}

void applyCommandLine(const CommandLine& line) {
    game.playerCount = line.players;
    for (size_t p = 0; p < line.names.size() && p < mostPlayers; ++p) game.players[p].name = line.names[p];
    // turnTick is the turn's seconds spread over turnTimeLimit ticks. With a turnTimeLimit of 122,
    // 61 s gives 0.5 s a tick.
    game.turnTick = line.turnSeconds / game.turnTimeLimit;
    platform::muteSound(line.muted);
}
