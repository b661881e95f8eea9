// The expectations file: read back as written, a damaged line named, and parallel test cases
// updating it each keep their own line.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "../support/test_files.h"
#include "expectations.h"

namespace {

// The values try the digits 0 to 9 and a to f, the top bit and the largest 64-bit number. The
// second entry has no checkpoints, so its line ends right after that word.
golden::Expectations two() {
    golden::Expectations e;
    e["a.replay"] = {0x0123456789abcdefULL, 0xfedcba9876543210ULL, {1, 2, 0xffffffffffffffffULL}};
    e["b.replay"] = {7, 8, {}};
    return e;
}

TEST(Expectations, ReadBackAsWritten) {
    const golden::Expectations written = two();
    EXPECT_EQ(golden::parseExpectations(golden::expectationsText(written), "expected.txt"), written);
}

TEST(Expectations, ADamagedLineIsNamedWithItsFault) {
    // A valid line placed before each damaged one. It shows that the fault is found further down,
    // and it gives the last case a name to repeat.
    const std::string good = "ok.replay frame 0000000000000001 records 0000000000000002 checkpoints\n";
    struct Case {
        const char* line;
        const char* fault;
    };
    // The hashes fail for being too short, for holding a character that is no hex digit, or, in
    // the checkpoint's case, for having seventeen digits. Other lines lack a word or stop before a
    // hash. The second text is only a part of the message to look for.
    const std::vector<Case> cases = {
        {"x.replay records 0000000000000002", "expected \"frame\""},
        {"x.replay frame 12345 records 0000000000000002 checkpoints", "expected \"frame\""},
        {"x.replay frame 000000000000000G records 0000000000000002 checkpoints", "expected \"frame\""},
        {"x.replay frame 0000000000000001 records", "expected \"records\""},
        {"x.replay frame 0000000000000001 records 0000000000000002", "expected \"checkpoints\""},
        {"x.replay frame 0000000000000001 records 0000000000000002 checkpoints 00000000000000001",
         "checkpoint \"00000000000000001\""},
        {"ok.replay frame 0000000000000001 records 0000000000000002 checkpoints", "a second line for ok.replay"},
    };
    for (const Case& c : cases) {
        try {
            golden::parseExpectations("# comment\n" + good + c.line + "\n", "expected.txt");
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("expected.txt:3: "), std::string::npos) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}

TEST(Expectations, AMissingFileHoldsNone) {
    test_support::TempFolder folder;
    EXPECT_TRUE(golden::readExpectations(folder.file("expected.txt")).empty());
}

TEST(Expectations, ParallelUpdatesEachKeepTheirLine) {
    test_support::TempFolder folder;
    const std::string path = folder.file("expected.txt");
    // These two entries belong to none of the threads, so losing either would show that an update
    // had written back stale contents.
    test_support::writeFile(path, golden::expectationsText(two()));
    std::vector<std::thread> writers;
    for (int i = 0; i < 8; ++i)
        writers.emplace_back([&path, i] {
            const std::string name = "r" + std::to_string(i) + ".replay";
            // A new `records` value in each round makes the last write recognisable. Eighty
            // updates in all compete for the one folder lock.
            for (std::uint64_t round = 0; round < 10; ++round)
                golden::updateExpectation(path, name, {static_cast<std::uint64_t>(i), round, {}});
        });
    for (auto& w : writers) w.join();

    const golden::Expectations all = golden::readExpectations(path);
    // The two entries from the start plus one for each of the eight threads. An ASSERT, because
    // at() below throws for a missing name.
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all.at("a.replay"), two().at("a.replay"));
    for (int i = 0; i < 8; ++i) {
        const golden::Expectation& e = all.at("r" + std::to_string(i) + ".replay");
        EXPECT_EQ(e.lastFrame, static_cast<std::uint64_t>(i));
        // Rounds run from 0 to 9 in order within a thread, so 9 must be what remains; a smaller
        // number would mean that an older copy of the file had won.
        EXPECT_EQ(e.records, 9u);
    }
}

}  // namespace
