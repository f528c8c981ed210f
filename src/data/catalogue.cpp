#include "data/catalogue.h"

#include <fstream>

int countCatalogueLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    int count = 0;
    std::string line;
    while (std::getline(in, line)) ++count;
    return count;
}

CatalogueRecord parseRecordLine(const std::string& line) {
    CatalogueRecord record;
    size_t pos = 0;
    for (int f = 0; f < catalogueFields; ++f) {
        size_t slash = line.find('/', pos);
        if (slash == std::string::npos) {
            // A short line: what is left is this field, the rest stay empty,
            // and the next line is not run into.
            record.fields[f] = line.substr(pos);
            break;
        }
        record.fields[f] = line.substr(pos, slash - pos);
        pos = slash + 1;
        ++record.slashes;
    }
    return record;
}

void readCatalogueRecord(const std::string& path, int n, std::string* fields) {
    for (int f = 0; f < catalogueFields; ++f) fields[f].clear();
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (int i = 0; std::getline(in, line); ++i) {
        if (i == n) {
            CatalogueRecord record = parseRecordLine(line);
            for (int f = 0; f < catalogueFields; ++f) fields[f] = record.fields[f];
            return;
        }
    }
}

std::vector<std::string> readCatalogueLines(const std::string& path, bool* readable) {
    std::ifstream in(path, std::ios::binary);
    if (readable) *readable = static_cast<bool>(in);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string picturePath(int n) { return "media/obrazki/" + std::to_string(n) + ".jpg"; }
