// The test program's main: every run gets a private home, bank and
// temporary folder (PrivateHome), set up once before the first test and
// removed after the last.
#include "support/isolation.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>

namespace {

class PrivateHomeEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        try {
            home_ = std::make_unique<PrivateHome>();
        } catch (const std::exception& e) {
            // Without it the tests would write the player's bank: none runs.
            GTEST_FAIL() << e.what();
        }
    }
    void TearDown() override { home_.reset(); }

private:
    std::unique_ptr<PrivateHome> home_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PrivateHomeEnvironment);
    return RUN_ALL_TESTS();
}
