// Where the game's files are: the folder it reads its data and assets from,
// the folder of the picture catalogue, and the log of unknown words it
// writes. Every reader and writer takes its path from dataPlaces, never
// from a literal "media/..." string.
//
// The catalogue (data.txt and obrazki/N.jpg) has its own folder in the
// record, the data folder itself unless set apart. To play another set of
// pictures, set dataPlaces.catalogue to that set's folder after
// findDataPlaces (the command line's option feeds it); every catalogue
// reader follows through catalogueFile(), and nothing else changes.
#pragma once

#include <string>
#include <vector>

struct DataPlaces {
    // The data folder: the sheets, the fonts, the sounds, the word base. As
    // it was found, so that messages name files as the player gave them:
    // "media" when it is the working folder's.
    std::string media = "media";
    // The folder holding data.txt and obrazki/.
    std::string catalogue = "media";
    // Where the words players typed and the base did not know are appended.
    std::string newWordsLog = "nowe_slowa.txt";
    // Whether the data is media/ in the working folder (played from a
    // checkout): the log then stays in the working folder too.
    bool inWorkingFolder = true;
};

// The places of this run. Until findDataPlaces is used, those of a game
// played from the folder that holds media/.
extern DataPlaces dataPlaces;

// A file of the data folder ("elecc.png", "samp/s0.ogg") and of the
// catalogue's folder ("data.txt", "obrazki/3.jpg").
std::string mediaFile(const std::string& name);
std::string catalogueFile(const std::string& name);

// Where the game keeps the player's own files: $XDG_DATA_HOME/odslona, or
// ~/.local/share/odslona.
std::string userDataFolder();

// The data folder of an installed game: the one compiled in from the
// install prefix, and the same place seen from the running program's own
// folder (a package unpacked under another root). Without duplicates.
std::vector<std::string> installedDataFolders();

// One place the lookup tried, and what it found there.
struct DataPlaceTried {
    std::string folder;
    std::string how;     // "--media", "ODSLONA_MEDIA", "working folder", "installed"
    std::string verdict;  // why it was not taken; empty for the one taken
};

struct DataLookup {
    bool found = false;
    DataPlaces places;
    std::vector<DataPlaceTried> tried;
    // When nothing was found: one message listing every place looked at.
    std::string problem;
};

// Finds the data folder: `option` (the --media value) when given, else
// $ODSLONA_MEDIA when set; a folder named so is taken whatever it holds
// (its missing files are named later, one by one). Without either: media/
// in the working folder when it holds any of the game's data files, else
// the installed data folder. Only the working folder's media/ keeps the log
// in the working folder; otherwise it goes to userDataFolder().
DataLookup findDataPlaces(const std::string& option);

// findDataPlaces, and its places made this run's. False, with the message,
// when nothing was found.
bool useDataPlaces(const std::string& option, std::string* problem);

// Takes "--media DIR" or "--media=DIR" from the front of a tool's
// arguments into *folder (left empty without it). False, with the problem,
// when the folder is not given.
bool takeMediaOption(std::vector<std::string>& args, std::string* folder, std::string* problem);

// The files whose presence marks a folder as the game's data folder.
const std::vector<std::string>& dataMarkerFiles();
