// The test program's main: every run gets a private home, bank and
// temporary folder (PrivateHome), set up once before the first test and
// removed after the last; and a suite whose fixture cannot be set up fails
// the run instead of passing as skipped.
#include "support/isolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::TestEventListener;
using ::testing::TestInfo;
using ::testing::TestPartResult;
using ::testing::TestSuite;
using ::testing::UnitTest;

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

// Whether the tests now starting cannot run: the global set-up or their
// suite's SetUpTestSuite failed.
bool setUpBroken() {
    const UnitTest* run = UnitTest::GetInstance();
    const TestSuite* suite = run->current_test_suite();
    return run->ad_hoc_test_result().Failed() || (suite && suite->ad_hoc_test_result().Failed());
}

// GoogleTest reports the tests of a suite whose set-up failed as skipped,
// and the test runner takes "[  SKIPPED ]" in the output as a skip, which
// fails nothing. This printer wraps the usual one and reports those tests
// as failed instead, in each line and in the summary.
class BrokenSetUpPrinter : public TestEventListener {
public:
    explicit BrokenSetUpPrinter(TestEventListener* inner) : inner_(inner) {}

    void OnTestProgramStart(const UnitTest& u) override { inner_->OnTestProgramStart(u); }
    void OnTestIterationStart(const UnitTest& u, int i) override { inner_->OnTestIterationStart(u, i); }
    void OnEnvironmentsSetUpStart(const UnitTest& u) override { inner_->OnEnvironmentsSetUpStart(u); }
    void OnEnvironmentsSetUpEnd(const UnitTest& u) override { inner_->OnEnvironmentsSetUpEnd(u); }
    void OnTestSuiteStart(const TestSuite& s) override { inner_->OnTestSuiteStart(s); }
    void OnTestStart(const TestInfo& t) override { inner_->OnTestStart(t); }
    void OnTestPartResult(const TestPartResult& r) override {
        if (r.skipped() && setUpBroken()) return;
        inner_->OnTestPartResult(r);
    }
    void OnTestEnd(const TestInfo& t) override {
        if (t.result()->Skipped() && setUpBroken()) {
            const std::string name = std::string(t.test_suite_name()) + "." + t.name();
            std::printf("[  FAILED  ] %s: not run, its fixture could not be set up\n", name.c_str());
            std::fflush(stdout);
            broken_.push_back(name);
            return;
        }
        inner_->OnTestEnd(t);
    }
    void OnTestSuiteEnd(const TestSuite& s) override { inner_->OnTestSuiteEnd(s); }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
    // The usual printer still prints the suites' lines through these.
    void OnTestCaseStart(const ::testing::TestCase& c) override { inner_->OnTestCaseStart(c); }
    void OnTestCaseEnd(const ::testing::TestCase& c) override { inner_->OnTestCaseEnd(c); }
#endif
    void OnEnvironmentsTearDownStart(const UnitTest& u) override { inner_->OnEnvironmentsTearDownStart(u); }
    void OnEnvironmentsTearDownEnd(const UnitTest& u) override { inner_->OnEnvironmentsTearDownEnd(u); }
    void OnTestIterationEnd(const UnitTest& u, int i) override {
        if (broken_.empty()) {
            inner_->OnTestIterationEnd(u, i);
            return;
        }
        // The usual summary would list these tests as skipped.
        std::vector<std::string> failed = broken_;
        std::vector<std::string> skipped;
        for (int s = 0; s < u.total_test_suite_count(); ++s) {
            const TestSuite* suite = u.GetTestSuite(s);
            for (int t = 0; t < suite->total_test_count(); ++t) {
                const TestInfo* test = suite->GetTestInfo(t);
                const std::string name = std::string(test->test_suite_name()) + "." + test->name();
                if (test->result()->Failed()) failed.push_back(name);
                else if (test->result()->Skipped() &&
                         std::find(broken_.begin(), broken_.end(), name) == broken_.end())
                    skipped.push_back(name);
            }
        }
        std::printf("[==========] %d tests from %d test suites ran.\n", u.test_to_run_count(),
                    u.test_suite_to_run_count());
        std::printf("[  PASSED  ] %d tests.\n", u.successful_test_count());
        for (const std::string& name : skipped) std::printf("[  SKIPPED ] %s\n", name.c_str());
        for (const std::string& name : failed) std::printf("[  FAILED  ] %s\n", name.c_str());
        std::printf("\n%zu FAILED TESTS (%zu of them not run: their fixture could not be set up)\n",
                    failed.size(), broken_.size());
        std::fflush(stdout);
    }
    void OnTestProgramEnd(const UnitTest& u) override { inner_->OnTestProgramEnd(u); }

private:
    std::unique_ptr<TestEventListener> inner_;
    std::vector<std::string> broken_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PrivateHomeEnvironment);
    ::testing::TestEventListeners& listeners = UnitTest::GetInstance()->listeners();
    if (TestEventListener* printer = listeners.Release(listeners.default_result_printer()))
        listeners.Append(new BrokenSetUpPrinter(printer));
    return RUN_ALL_TESTS();
}
