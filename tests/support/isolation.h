// Keeping tests, benchmarks and tools off the player's files: the bank in
// the home folder, the working copy, and anything lasting in /tmp.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A folder of this process's own, made under $TMPDIR (or /tmp). While it
// lives, HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME,
// XDG_RUNTIME_DIR and TMPDIR point into it and ODSLONA_BANK is unset, so the game's default bank path
// lies inside it too, and so do the temporary folders of whatever the
// process runs. The destructor puts the environment back and removes the
// folder with everything in it.
class PrivateHome {
public:
    // Throws std::runtime_error when the folder cannot be made.
    PrivateHome();
    ~PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    const std::string& root() const { return root_; }
    // Where the game keeps the bank while this folder stands for the home.
    std::string bankFile() const { return root_ + "/data/odslona/bank.txt"; }

private:
    std::string root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;  // name, value before
};

// A new folder under $TMPDIR (or /tmp), named prefix-XXXXXX; throws when
// it cannot be made.
std::string makeTemporaryFolder(const std::string& prefix);
// Removes a folder and everything in it; symbolic links are removed, never
// followed. Returns false when something could not be removed.
bool removeTree(const std::string& path);

// Makes dir/media a real folder of links to each entry of
// sourceDir/media, so that the game can run from dir with the shipped
// media while what it writes there ("pic.png", "media/pxx.txt") stays out
// of the working copy. Throws std::runtime_error on failure.
void linkShippedMedia(const std::string& sourceDir, const std::string& dir);

// A private home (PrivateHome) with a folder "play" of links to the media of
// sourceDir (linkShippedMedia), entered as the working folder: the game
// plays there with the shipped media, and whatever it writes stays in the
// private folder. The destructor goes back to the folder it came from.
// Throws std::runtime_error when a step fails.
class PrivatePlayFolder {
public:
    explicit PrivatePlayFolder(const std::string& sourceDir);
    ~PrivatePlayFolder();
    PrivatePlayFolder(const PrivatePlayFolder&) = delete;
    PrivatePlayFolder& operator=(const PrivatePlayFolder&) = delete;

    const std::string& path() const { return path_; }
    const PrivateHome& home() const { return home_; }

private:
    PrivateHome home_;
    std::string path_;
    std::string back_;
};

// A program's own PrivatePlayFolder, or none (null) after saying on
// standard error why it could not be made.
std::unique_ptr<PrivatePlayFolder> enterPlayFolder(const std::string& sourceDir);
