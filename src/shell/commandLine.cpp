#include "shell/commandLine.h"

#include "data/bank.h"
#include "data/dataPlaces.h"
#include "data/pictureSet.h"

#include <utility>

namespace {

const char* const usageLine = "Użycie / usage: odslona [--media KATALOG/DIR] [--pictures ZESTAW/SET] [--help | --version]\n";

}  // namespace

std::string usageText(const std::string& bankFile) {
    std::string installed;
    for (const std::string& folder : installedDataFolders()) installed += "                            " + folder + "\n";
    return std::string(usageLine) +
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
           "Nowe słowa / new words: nowe_slowa.txt w bieżącym katalogu, gdy dane to media/ w nim;\n"
           "  inaczej / otherwise " +
           userDataFolder() +
           "/nowe_slowa.txt\n"
           "  Katalog danych jest tylko czytany / the data folder is only read.\n"
           "\n"
           "Własne obrazki / own pictures (odslona-catalogue add, import):\n"
           "  --pictures SET            obrazki z zestawu SET zamiast katalogu gry / the set's pictures\n"
           "                            instead of the game's: " + pictureSetsFolder() + "/SET\n"
           "                            lub ścieżka / or a path (holding \"/\")\n"
           "\n"
           "Klawisze / keys:\n"
           "  Spacja / Space            nowa gra, runda, dalej / start the game, a round, go on\n"
           "  litery, Enter             słowo lub hasło / type a word or the answer, submit it\n"
           "  Backspace, Delete         cofnięcie litery / take a letter back\n"
           "  T / N                     nowa gra lub koniec po finale / new game or quit after the final\n"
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

CommandLine readCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    auto refuse = [&](const std::string& what) {
        line.play = false;
        line.error = "odslona: " + what + "\n" + usageLine;
        line.status = 2;
        return line;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // --media DIR and --pictures SET, each at most once, also as
        // --media=DIR and --pictures=SET.
        bool named = false;
        for (const auto& [name, value] : {std::pair<std::string, std::string*>{"--media", &line.mediaFolder},
                                          {"--pictures", &line.pictureSet}}) {
            const std::string joinedForm = name + "=";
            if (option != name && option.compare(0, joinedForm.size(), joinedForm) != 0) continue;
            const std::string what = name == "--media" ? " a folder" : " a picture set";
            if (!value->empty()) return refuse(name + " given twice");
            if (option == name) {
                if (i + 1 >= argc) return refuse(name + " needs" + what);
                *value = argv[++i];
            } else {
                *value = option.substr(joinedForm.size());
            }
            if (value->empty()) return refuse(name + " needs" + what);
            named = true;
        }
        if (named) continue;
        // --help and --version stand alone.
        if (argc == 2 && (option == "--help" || option == "-h")) {
            line.play = false;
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
    return line;
}
