// The catalogue: the file split into bounded lines, the count, each record
// read as the game reads it, the notes the game prints and the checks of
// the catalogue tool.
#include "data/catalogue.h"
#include "data/catalogueCheck.h"
#include "fuzzSupport.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const std::string path = writeScratch("data.txt", data, size);

    const CatalogueText text = readCatalogueText(path);
    FUZZ_REQUIRE(text.file.status == FileReadStatus::ok);
    const long feeds = std::count(content.begin(), content.end(), '\n');
    const bool lastLineOpen = !content.empty() && content.back() != '\n';
    if (size <= maxCatalogueBytes) FUZZ_REQUIRE(static_cast<long>(text.lines.size()) == feeds + lastLineOpen);
    for (const std::string& line : text.lines) {
        FUZZ_REQUIRE(line.size() <= maxRecordBytes);
        FUZZ_REQUIRE(line.find('\n') == std::string::npos);
    }
    const int count = countCatalogueLines(path);
    FUZZ_REQUIRE(count == static_cast<int>(text.lines.size()));

    // The first and the last record, and one past them.
    for (int n : {0, count - 1, count}) {
        std::string fields[catalogueFields];
        readCatalogueRecord(path, n, fields);
        if (n < 0 || n >= count) {
            for (const std::string& field : fields) FUZZ_REQUIRE(field.empty());
            continue;
        }
        const CatalogueRecord record = parseRecordLine(text.lines[static_cast<size_t>(n)]);
        FUZZ_REQUIRE(record.slashes >= 0 && record.slashes <= catalogueFields);
        for (int f = 0; f < catalogueFields; ++f) {
            FUZZ_REQUIRE(fields[f].find('/') == std::string::npos);
            const bool shown = f >= 1 && f <= 3;
            // What is drawn is always UTF-8 without NUL, and changed only
            // where it was not.
            if (shown) {
                FUZZ_REQUIRE(badTextByte(fields[f]) == std::string::npos);
                FUZZ_REQUIRE(fields[f].size() == record.fields[f].size());
                if (badTextByte(record.fields[f]) == std::string::npos) FUZZ_REQUIRE(fields[f] == record.fields[f]);
            } else {
                FUZZ_REQUIRE(fields[f] == record.fields[f]);
            }
        }
        (void)recordTextNotes(n + 1, record);
    }
    (void)catalogueNotes(path);
    (void)checkCatalogue(text.lines, CatalogueCheckTools());

    // The repair of a text keeps what was good.
    const std::string drawn = drawableText(content);
    FUZZ_REQUIRE(badTextByte(drawn) == std::string::npos);
    if (badTextByte(content) == std::string::npos) FUZZ_REQUIRE(drawn == content);
    FUZZ_REQUIRE(drawableText(drawn) == drawn);
    (void)answerFormProblem(content);
    return 0;
}
