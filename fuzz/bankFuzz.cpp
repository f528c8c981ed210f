// The bank: its content parsed, the file read (bounded), and every amount
// read written back and read again unchanged.
#include "data/bank.h"
#include "fuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    // Seeded nonzero, so the check below that any non-amount result leaves zero shows
    // parseBankValue cleared it itself.
    int amount = 12345;
    const BankValue value = parseBankValue(content, &amount);
    if (value == BankValue::amount)
        FUZZ_REQUIRE(std::llabs(amount) <= bankLimit);
    else
        FUZZ_REQUIRE(amount == 0);

    int again = 0;
    // Any amount that came out, zero included, must pass through formatBank and a second parse
    // unchanged.
    FUZZ_REQUIRE(parseBankValue(formatBank(amount), &again) == BankValue::amount);
    FUZZ_REQUIRE(again == amount);

    const std::string path = writeScratch("bank.txt", data, size);
    const BankFile read = readBankFile(path);
    // A file over bankFileMaxBytes must read as zero and unwritable; otherwise the file reader
    // must agree with the content parser.
    if (size > bankFileMaxBytes) {
        FUZZ_REQUIRE(!read.writable && read.amount == 0);
    } else {
        FUZZ_REQUIRE(read.amount == amount);
        FUZZ_REQUIRE(read.writable == (value != BankValue::outOfRange));
    }
    FUZZ_REQUIRE(read.writable == read.problem.empty());

    std::string error;
    // Writing the amount back must succeed and leave even a refused file writable.
    FUZZ_REQUIRE(writeBank(path, amount, &error));
    const BankFile back = readBankFile(path);
    FUZZ_REQUIRE(back.writable && back.amount == amount);
    return 0;
}
