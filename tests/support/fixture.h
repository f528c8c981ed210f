// A small, valid "media" folder in a temporary directory, so that a test can
// play the game from any situation in seconds.
#pragma once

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
}  // namespace fixtureColours

// Colour of the block that marks the glyph of a TileCode (large and small).
void glyphColour(int code, int rgb[3]);
// Colour of the fixture picture of record n.
void pictureColour(int n, int rgb[3]);

// Creates the folder and makes it the working directory; the destructor
// goes back and removes it.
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
};

bool fileExists(const std::string& path);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
