#include "shell/commandLine.h"

#include "data/bank.h"

std::string usageText(const std::string& bankFile) {
    return std::string("Użycie / usage: odslona [--help | --version]\n") +
           "  Gra startuje z folderu, w którym leży folder media/.\n"
           "  Run the game from the folder that holds media/.\n"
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
    if (argc < 2) return line;
    line.play = false;
    const std::string option = argv[1];
    if (argc == 2 && (option == "--help" || option == "-h")) {
        line.out = usageText(bankPath());
    } else if (argc == 2 && option == "--version") {
        line.out = std::string("odslona ") + gameVersion + "\n";
    } else {
        const std::string what = argc == 2 ? "unknown option: " + option : "too many arguments";
        line.error = "odslona: " + what + "\n" + "Użycie / usage: odslona [--help | --version]\n";
        line.status = 2;
    }
    return line;
}
