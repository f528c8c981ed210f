// A small, valid "media" folder in a temporary directory, so that a test can
// play the game from any situation in seconds.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct FixtureOptions {
    // The word base, in file order.
    std::vector<std::string> words = defaultWords();
    // Catalogue lines, written as they stand (a line feed after each).
    std::vector<std::string> records = defaultRecords(14);
    // Pictures written for records 0 .. pictures - 1 (-1: one per record).
    int pictures = -1;
    bool writeSheets = true;
    bool writeFonts = true;
    bool writeSamples = false;

    static std::vector<std::string> defaultWords();
    static std::vector<std::string> defaultRecords(int count);
};

// Colours the fixture sheets use, so that tests can tell what was drawn.
namespace fixtureColours {
constexpr int background[3] = {20, 40, 60};
constexpr int tilePlain[3] = {200, 160, 40};
constexpr int tileMarked[3] = {40, 200, 200};
constexpr int finalTilePlain[3] = {180, 120, 40};
constexpr int finalTileMarked[3] = {40, 160, 160};
constexpr int timeBarBack[3] = {50, 50, 50};
constexpr int timeBarFill[3] = {230, 200, 0};
constexpr int panel[3] = {30, 30, 90};
constexpr int button[3] = {70, 70, 70};
constexpr int missMark[3] = {250, 250, 0};
constexpr int missMarkSecond[3] = {200, 0, 0};
constexpr int band[3] = {10, 10, 40};
// The swatch of the current player's glow and tint (also the marker of a
// round in play), and of the final's veil. No component is 0, so that each
// component of a tint shows.
constexpr int glowSwatch[3] = {60, 120, 255};
constexpr int veilSwatch[3] = {90, 90, 90};
// The header plate of the final's columns: a body, a band along its top
// rows and a stripe down its first columns, so that a plate drawn unmirrored
// or upside down shows it.
constexpr int headerPlate[3] = {0, 90, 0};
constexpr int headerPlateTop[3] = {90, 90, 0};
constexpr int headerPlateEnd[3] = {150, 0, 150};
constexpr int headerPlateTopRows = 3;    // sheet rows 170 .. 172
constexpr int headerPlateEndColumns = 6;  // sheet columns 210 .. 215
// The marks of the background swatch at (20, 50): its corner pixel, the
// rest of its first column and the rest of its first row.
constexpr int swatchCorner[3] = {240, 240, 60};
constexpr int swatchColumn[3] = {230, 60, 60};
constexpr int swatchRow[3] = {60, 60, 230};
// The background's bright corner (backgroundPatches::corner).
constexpr int brightCorner[3] = {250, 230, 210};
}  // namespace fixtureColours

// The background is the flat colour fixtureColours::background except in a
// few patches inside the regions that the final copies back over its veil.
// A patch is a ramp: red grows to the right and blue downwards from its
// top-left corner, repeating every 100 pixels, so that a region copied from
// or to a wrong place shows.
// Each is x, y, width, height.
namespace backgroundPatches {
constexpr int panelTop[4] = {16, 41, 212, 100};      // around the final's stretched swatch
constexpr int panelMiddle[4] = {90, 300, 138, 100};  // source of the final's two lower copies
constexpr int boardLeft[4] = {242, 20, 17, 514};     // beside the board, up to its copy's edges
constexpr int boardRight[4] = {821, 20, 16, 514};
constexpr int stripEnd[4] = {832, 546, 7, 62};  // the right end of the typing strip
// Flat fixtureColours::brightCorner, outside every region the final lifts:
// a change of the veil's alpha by 5 moves a component of the dark flat
// colour by about 1, of this one by about 5.
constexpr int corner[4] = {0, 738, 100, 30};
}  // namespace backgroundPatches

// The fixture background at (x, y). The 5 x 5 swatch at (20, 50) is flat
// but for its marked first row and column (fixtureColours::swatch*), so
// that its stretch shows where it was taken and how it was scaled. The rest
// stays flat: the opening of the finalist's announcement stretches the same
// swatch over the left panel, and its test expects the flat colour where
// the swatch's pixel (22, 54) lands.
void backgroundColourAt(int x, int y, int rgb[3]);

// Colour of the block that marks the glyph of a TileCode (large and small).
void glyphColour(int code, int rgb[3]);
// Colour of the fixture picture of record n.
void pictureColour(int n, int rgb[3]);

// Creates the folder (in the process's temporary folder), makes it the
// working directory and points ODSLONA_BANK at bankFile(); the destructor
// goes back, puts ODSLONA_BANK back and removes the folder.
class FixtureDir {
public:
    explicit FixtureDir(const FixtureOptions& options = FixtureOptions());
    ~FixtureDir();
    FixtureDir(const FixtureDir&) = delete;
    FixtureDir& operator=(const FixtureDir&) = delete;

    const std::string& path() const { return root_; }
    std::string bankFile() const { return root_ + "/bank/bank.txt"; }

    // Writes the fixture media into `dir` (which must exist), without
    // entering it.
    static void writeMedia(const std::string& dir, const FixtureOptions& options);

private:
    std::string root_;
    std::string previous_;
    std::optional<std::string> previousBank_;
};

bool fileExists(const std::string& path);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
