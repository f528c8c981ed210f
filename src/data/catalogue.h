// The picture catalogue: one record a line, six fields each ended by "/".
#pragma once

#include <string>
#include <vector>

constexpr const char* cataloguePath = "media/data.txt";
constexpr int catalogueFields = 6;

struct CatalogueRecord {
    std::string fields[catalogueFields];
    // How many "/" the line holds; fewer than six means fields are missing
    // (they read as empty).
    int slashes = 0;
};

// Number of lines; a line feed after the last line opens no new record.
// 0 when the file is missing.
int countCatalogueLines(const std::string& path);

// Splits one record line. Text after the sixth "/" is ignored.
CatalogueRecord parseRecordLine(const std::string& line);

// Reads record n (line n counting from 0) into fields[0..5]; fields of a
// missing record or line come out empty.
void readCatalogueRecord(const std::string& path, int n, std::string* fields);

// All lines of the catalogue, for the checker.
std::vector<std::string> readCatalogueLines(const std::string& path, bool* readable);

// "media/obrazki/" + n + ".jpg", with n in plain decimal digits.
std::string picturePath(int n);
