// Reading the game's data files: only regular files, never more than a
// bound, and never waiting on what stands in a file's place.
#pragma once

#include <cstddef>
#include <string>

enum class FileReadStatus { ok, missing, notRegular, unreadable };

struct FileRead {
    FileReadStatus status = FileReadStatus::missing;
    // What stands at the path when it is not a regular file ("a folder",
    // "a named pipe", ...), or why it could not be read.
    std::string detail;
    std::string content;
    // The bound was reached with more to read.
    bool cut = false;
};

// Reads a regular file, at most maxBytes of it; with firstLineOnly it stops
// at the first line feed, which is not kept. A folder, a named pipe or a
// device is refused without being opened for reading, so that nothing can
// block or stream for ever.
FileRead readRegularFile(const std::string& path, std::size_t maxBytes, bool firstLineOnly = false);

// "PATH: the WHAT is missing" and the like; empty when the file was read.
// Also for a file handed by path to a library that opens it itself: a
// named pipe there would block the game for good.
std::string regularFileProblem(const std::string& path, const std::string& what);

// "PATH: the WHAT is missing" and the like; empty when the file was read.
std::string fileReadProblem(const std::string& path, const FileRead& read, const std::string& what);

// "1 MiB", "640 KiB", "100 bytes", for messages about bounds.
std::string byteSize(std::size_t bytes);

// Writes a new file and renames it over path, so that whatever stood there
// (a link to another file, say) is replaced, never written through, and a
// failure leaves it as it was. False when the folder cannot be written.
bool replaceFile(const std::string& path, const std::string& bytes);

// Removes a file (never a folder); a missing one is no error.
void removeFile(const std::string& path);

// "a folder", "a named pipe", "a device", "a socket": what stands at a path
// of that file mode when it is not a regular file.
std::string fileKindOf(unsigned mode);

// Creates a folder and the folders above it that are missing; true when it
// stands as a folder afterwards.
bool makeFolders(const std::string& folder);

#ifndef _WIN32
// The folder part of a path: "." when it has none.
std::string folderOf(const std::string& path);

// The file a chain of symbolic links ends at (the path itself when it is
// no link); a link may point at a file that does not exist yet. False when
// the chain is too long (a loop) or a link cannot be read.
bool followLinks(const std::string& path, std::string* target);
#endif

// Replaces a file the player keeps (a word base, say) whole or not at all:
// a link is written through to its target and stays a link; only a
// regular file or nothing may stand at the target, so that a device or a
// named pipe is never written to or replaced. False with the reason in
// *error, naming the file, when it was not written.
bool replaceRegularFile(const std::string& path, const std::string& bytes, std::string* error);
