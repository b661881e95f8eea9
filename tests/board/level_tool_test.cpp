// moonshift-levels end to end: its output lines, exit codes and messages.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../support/test_time.h"
#include "board/rules/board_code.h"
#include "board/rules/level_board.h"
#include "board/rules/level_loader.h"
#include "board/rules/move_rule.h"
#include "engine/platform/random.h"

#ifdef MOONSHIFT_LEVELS_TOOL

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    // Stays -1 when the tool did not end by itself, for instance because a signal stopped it, so
    // it cannot be mistaken for an exit code.
    int exit = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as empty text; the checks on that text then fail instead of
// this function.
std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test an empty folder of its own and runs the tool there as a separate process, since
// exit codes and the two output streams are part of what is tested.
class LevelTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. Clearing the folder
        // first removes what an earlier process with the same id may have left.
        folder_ = fs::temp_directory_path() / ("moonshift-levels-test-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The arguments go through the shell as they are: several words may be passed in one string,
    // but a path with a space in it would be split. Each call overwrites the output files of the
    // one before, so both are read back before returning.
    ToolRun run(const std::string& arguments) {
        const fs::path out = folder_ / "out.txt", err = folder_ / "err.txt";
        const std::string command = test_support::timeoutCommand(300) + MOONSHIFT_LEVELS_TOOL + " " + arguments + " >" +
                                    out.string() + " 2>" + err.string();
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out), readAll(err)};
    }
    fs::path write(const std::string& name, const std::string& text) {
        const fs::path path = folder_ / "levels" / name;
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a tool run reads it. Writing the same name again replaces the file.
        std::ofstream(path) << text;
        return path;
    }

    // A shipped board without its fixed start, so that every seed shuffles it.
    fs::path shuffledCopy(const std::string& level, const std::string& name) {
        nlohmann::json board = nlohmann::json::parse(readAll(kLevels + "/" + level));
        // minMoves has to go with the layout, because it describes the fixed start and a shuffled
        // one may be solved in fewer moves.
        for (const char* key : {"ItemLayout", "dontRandomize", "minMoves"}) board.erase(key);
        return write(name, board.dump());
    }

    static inline const std::string kLevels = MOONSHIFT_LEVELS_DIR;
    fs::path folder_;
};

TEST_F(LevelTool, SolvePrintsMovesThatSolveTheBoard) {
    const std::string file = kLevels + "/05-crossing.json";
    const ToolRun result = run("solve " + file + " --moves");
    ASSERT_EQ(result.exit, 0) << result.err;
    std::smatch match;
    // Group 1 is the number of moves, group 2 the states, and group 3 the whole list of spot ids,
    // each with a space before it. The list may be empty.
    ASSERT_TRUE(std::regex_match(result.out, match,
                                 std::regex("min_moves ([0-9]+) states ([0-9]+)\nmoves((?: [a-z0-9_-]+)*)\n")))
        << result.out;
    const int moves = std::stoi(match[1]);

    // Replay the listed spots with the move rule on the level's start.
    const board::LevelData level = board::loadLevelFile(file);
    engine::Random random(1);
    // false turns the shuffle off, so the board starts from its own layout, as in the tool's run,
    // and the seed above makes no difference.
    const board::LevelStart start = board::prepareLevelStart(level, false, random);
    std::vector<std::int32_t> colors = start.colorsOnSpots;
    std::istringstream ids(match[3].str());
    std::string id;
    int played = 0;
    while (ids >> id) {
        // The tool prints ids from the file, while the board keeps its spots in a sorted order.
        // indexOf gives the place in the file and sorted.index turns that into the place on the
        // board.
        const int from = start.sorted.index[static_cast<std::size_t>(level.indexOf(id))];
        // Colour 0 marks the spot without a robot. There is only one, so naming the spot a robot
        // leaves is enough to describe a move.
        const int free = static_cast<int>(std::find(colors.begin(), colors.end(), 0) - colors.begin());
        ASSERT_TRUE(board::canMoveToFree(start.sorted.board, from, free,
                                         static_cast<board::ColorType>(colors[static_cast<std::size_t>(from)])))
            << "move " << played << " from " << id;
        // The robot takes the free spot and its old spot becomes the free one, ready for the next
        // id.
        std::swap(colors[static_cast<std::size_t>(from)], colors[static_cast<std::size_t>(free)]);
        ++played;
    }
    EXPECT_EQ(played, moves);
    // Solved means that every spot holds its own colour, and that includes the NONE spot, which
    // must be the empty one again.
    for (int k = 0; k < start.sorted.board.size(); ++k)
        EXPECT_EQ(colors[static_cast<std::size_t>(k)],
                  static_cast<std::int32_t>(start.sorted.board.spots[static_cast<std::size_t>(k)].color));
}

TEST_F(LevelTool, SolveExitCodesAndMessages) {
    const ToolRun unsolvable = run("solve " + kLevels + "/08-no-way-back.json --moves");
    EXPECT_EQ(unsolvable.exit, 1);
    // Even with --moves there is no moves line when the board has no solution.
    EXPECT_TRUE(std::regex_match(unsolvable.out, std::regex("unsolvable states [0-9]+\n"))) << unsolvable.out;

    const fs::path bad = write("bad.json", R"({"normalLineColor": "White", "bases": [{"id": "a"}]})");
    const ToolRun broken = run("solve " + bad.string());
    EXPECT_EQ(broken.exit, 3);
    // Faults go to the error stream only, so a script that reads the output never takes them for a
    // result.
    EXPECT_EQ(broken.out, "");
    EXPECT_NE(broken.err.find(bad.string() + ": bases[0].position: is missing"), std::string::npos) << broken.err;

    const fs::path tight =
        write("tight.json", R"({"normalLineColor": "White", "solverStateLimit": 3, "dontRandomize": true,
        "ItemLayout": [0, 3, 2, 1],
        "bases": [{"id": "a", "position": [0, 0], "color": "NONE", "connectionsToBases": ["b", "c", "d"]},
                  {"id": "b", "position": [3, 0], "color": "Blue", "connectionsToBases": ["a", "c"]},
                  {"id": "c", "position": [0, 3], "color": "Red", "connectionsToBases": ["a", "b", "d"]},
                  {"id": "d", "position": [-3, 0], "color": "Green", "connectionsToBases": ["a", "c"]}]})");
    const ToolRun limited = run("solve " + tight.string());
    EXPECT_EQ(limited.exit, 1);
    // A search stopped by its limit prints the same line as a board without a solution, with the
    // limit as its number of states. Only the message on the error stream tells the two apart.
    EXPECT_EQ(limited.out, "unsolvable states 3\n");
    EXPECT_NE(limited.err.find("state limit of 3"), std::string::npos) << limited.err;

    // Wrong usage has its own exit code, 2. It covers unknown commands and options, a missing or
    // surplus file, a --seed without a value or below zero, and zero seeds.
    for (const char* usage :
         {"", "frobnicate", "solve", "solve a.json b.json", "solve x.json --seed", "solve x.json --seed -4",
          "solve x.json --fast", "check", "check a b", "check . --seeds 0"}) {
        const ToolRun wrong = run(usage);
        EXPECT_EQ(wrong.exit, 2) << usage;
        EXPECT_NE(wrong.err.find("usage: moonshift-levels"), std::string::npos) << usage;
    }
    EXPECT_EQ(run("--help").exit, 0);
}

// Following the tool's hints from the start, each after the moves before it, solves a level in exactly
// its fewest moves: every hint is the first move of a shortest solution from where it was asked.
TEST_F(LevelTool, HintsFollowedFromTheStartSolveTheLevelInItsFewestMoves) {
    for (const char* name : {"01-wheel.json", "03-roundabout.json", "05-crossing.json", "starmap-labyrinth.json"}) {
        const std::string file = kLevels + "/" + name;
        std::smatch match;
        const std::string solved = run("solve " + file).out;
        ASSERT_TRUE(std::regex_search(solved, match, std::regex("min_moves ([0-9]+)"))) << solved;
        const int fewest = std::stoi(match[1]);
        std::string moves;
        int hints = 0;
        for (;; ++hints) {
            // The tool keeps nothing between runs, so each call passes all the moves so far and
            // the tool replays them before it searches.
            const ToolRun hint = run("hint " + file + (moves.empty() ? "" : " --moves" + moves));
            if (hint.exit == 1) {
                // Exit code 1 also stands for a position without a solution, so the text has to
                // show that the hints stopped because the board is solved.
                EXPECT_EQ(hint.out, "no hint: the position is solved\n") << name;
                break;
            }
            ASSERT_EQ(hint.exit, 0) << name << hint.err;
            ASSERT_TRUE(std::regex_match(hint.out, match, std::regex("hint ([a-z0-9_-]+)\n"))) << hint.out;
            moves += " " + match[1].str();
            // Keeps hints that go round in circles from looping forever. With 5 as the fewest
            // moves, the calls numbered 0 to 4 give the five moves and call 5 must report solved;
            // a tool that goes on is stopped at call 6.
            ASSERT_LE(hints, fewest) << name << ": the hints lead past the fewest moves";
        }
        EXPECT_EQ(hints, fewest) << name << moves;
    }
}

TEST_F(LevelTool, HintExitCodesAndMessages) {
    const std::string wheel = kLevels + "/01-wheel.json";
    const ToolRun none = run("hint " + kLevels + "/08-no-way-back.json");
    EXPECT_EQ(none.exit, 1);
    EXPECT_TRUE(std::regex_match(none.out, std::regex("no hint: no solution from this position \\([0-9]+ positions "
                                                      "reachable\\)\n")))
        << none.out;

    const fs::path tight =
        write("tight.json", R"({"normalLineColor": "White", "solverStateLimit": 3, "dontRandomize": true,
        "ItemLayout": [0, 3, 2, 1],
        "bases": [{"id": "a", "position": [0, 0], "color": "NONE", "connectionsToBases": ["b", "c", "d"]},
                  {"id": "b", "position": [3, 0], "color": "Blue", "connectionsToBases": ["a", "c"]},
                  {"id": "c", "position": [0, 3], "color": "Red", "connectionsToBases": ["a", "b", "d"]},
                  {"id": "d", "position": [-3, 0], "color": "Green", "connectionsToBases": ["a", "c"]}]})");
    const ToolRun limited = run("hint " + tight.string());
    EXPECT_EQ(limited.exit, 1);
    // Unlike solve, hint names the limit in its normal output, so it does not claim that the
    // position has no solution.
    EXPECT_EQ(limited.out, "no hint: the search passes the solver state limit of 3 positions\n");

    // A move the rule refuses, or a base the level does not have, is wrong usage.
    const ToolRun refused = run("hint " + wheel + " --moves east");
    EXPECT_EQ(refused.exit, 2);
    EXPECT_NE(refused.err.find("move 1: the robot on \"east\" cannot move: not next to the free spot"),
              std::string::npos)
        << refused.err;
    // "southwest" is a legal first move, so the fault is counted from there and names move 2.
    const ToolRun unknown = run("hint " + wheel + " --moves southwest moon");
    EXPECT_EQ(unknown.exit, 2);
    EXPECT_NE(unknown.err.find("move 2: no base \"moon\""), std::string::npos) << unknown.err;

    const fs::path bad = write("bad.json", R"({"normalLineColor": "White", "bases": [{"id": "a"}]})");
    EXPECT_EQ(run("hint " + bad.string()).exit, 3);
    for (const char* usage : {"hint", "hint a.json b.json", "hint x.json --seed", "hint x.json --fast"})
        EXPECT_EQ(run(usage).exit, 2) << usage;
}

TEST_F(LevelTool, SeedsChooseTheShuffle) {
    // A board with a fixed start would give the same answer for every seed, so the test needs a
    // copy that is shuffled.
    const std::string file = shuffledCopy("03-roundabout.json", "roundabout.json").string();
    EXPECT_EQ(run("solve " + file + " --seed 7").out, run("solve " + file + " --seed 7").out);
    std::set<std::string> answers;
    for (int seed = 1; seed <= 12; ++seed) answers.insert(run("solve " + file + " --seed " + std::to_string(seed)).out);
    // Different shuffles may happen to need the same number of moves and states, so the test asks
    // for at least four different answers from twelve seeds and not for twelve.
    EXPECT_GT(answers.size(), 3u);
}

TEST_F(LevelTool, CheckPassesTheShippedLevels) {
    for (const std::string& folder : {kLevels, kLevels + "/pool"}) {
        const ToolRun result = run("check " + folder);
        EXPECT_EQ(result.exit, 0) << folder << result.out;
        // The pattern is tied to the end of the output, so the summary must be the last thing
        // printed.
        EXPECT_TRUE(std::regex_search(result.out, std::regex("checked [0-9]+ level files: 0 faults\n$"))) << result.out;
    }
}

TEST_F(LevelTool, CheckNamesEachBadFileOnItsOwnLine) {
    // Shared by the four levels below, which differ only in colour, layout and marking. Robots can
    // go from a to b and from c to a, and nothing leaves b.
    const std::string board =
        R"("bases": [{"id": "a", "position": [0, 0], "color": "NONE", "connectionsToBases": ["b"]},
                                           {"id": "b", "position": [3, 0], "color": "Blue", "connectionsToBases": []},
                                           {"id": "c", "position": [0, 3], "color": "Red", "connectionsToBases": ["a"]}])";
    write("1-broken.json", R"({"normalLineColor": "Pink", )" + board + "}");
    // b lists nothing: a blue robot on c can never reach b.
    write("2-stuck.json",
          R"({"normalLineColor": "White", "dontRandomize": true, "ItemLayout": [1, 2, 0], )" + board + "}");
    // The same stuck start as the file before, but marked as expected, so it must not be named.
    write("3-marked.json",
          R"({"normalLineColor": "White", "dontRandomize": true, "expectUnsolvable": true, "ItemLayout": [1, 2, 0], )" +
              board + "}");
    // The layout [0, 1, 2] puts every robot on its own base. The board is solved from the start,
    // which makes the marking false.
    write("4-wrongly-marked.json",
          R"({"normalLineColor": "White", "dontRandomize": true, "expectUnsolvable": true, "ItemLayout": [0, 1, 2], )" +
              board + "}");
    write("notes.txt", "not a level");
    const ToolRun result = run("check " + (folder_ / "levels").string());
    EXPECT_EQ(result.exit, 1);
    const std::string folder = (folder_ / "levels").string();
    EXPECT_NE(result.out.find(folder + "/1-broken.json: normalLineColor: unknown colour \"Pink\""), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find(folder + "/2-stuck.json: unsolvable from its ItemLayout"), std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("3-marked.json"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(folder + "/4-wrongly-marked.json: expectUnsolvable is set but the board is solved"),
              std::string::npos)
        << result.out;
    // notes.txt is not counted. Files 1, 2 and 4 have one fault each and file 3 has none, which
    // makes three.
    EXPECT_NE(result.out.find("checked 4 level files: 3 faults"), std::string::npos) << result.out;

    // A folder that does not exist counts as wrong usage, with exit code 2, and not as a folder
    // with faults.
    EXPECT_EQ(run("check " + (folder_ / "missing").string()).exit, 2);
}

// Three spots in a row, the right-hand link one way and red only: from this layout two moves solve it.
const std::string kTwoMoveRow = R"("normalLineColor": "White", "dontRandomize": true, "ItemLayout": [2, 0, 1],
    "bases": [{"id": "home", "position": [-3, 0], "color": "NONE", "connectionsToBases": ["mid"]},
              {"id": "mid", "position": [0, 0], "color": "Blue", "connectionsToBases": ["home", "end"], "basesColor": ["NONE", "Red"]},
              {"id": "end", "position": [3, 0], "color": "Red", "connectionsToBases": []}])";

TEST_F(LevelTool, CheckHoldsEachLevelToItsMinMoves) {
    // A fixed start is held to its minMoves both ways: the game takes it as the start's fewest moves.
    struct Case {
        // Goes in front of the row's other fields, so it brings its own comma. Leaving the field
        // out and setting it to 0 both mean that there is no minimum to hold the level to.
        const char* minMoves;
        const char* fault;  // "" for none
    } const cases[] = {{"", ""},
                       {R"("minMoves": 0, )", ""},
                       {R"("minMoves": 2, )", ""},
                       {R"("minMoves": 3, )",
                        "row.json: from its ItemLayout is solved in 2 moves, below its minMoves of 3"},
                       {R"("minMoves": 1, )",
                        "row.json: from its ItemLayout is solved in 2 moves, more than its minMoves of 1, which the "
                        "game takes as its fewest moves"}};
    for (const Case& c : cases) {
        // check reads the whole folder, so the level of the case before has to go first.
        fs::remove_all(folder_ / "levels");
        // The layout [2, 0, 1] starts blue on home and red on mid, with end free. Red goes to end
        // over the red line and blue follows to mid, so the answer is 2: a minMoves of 3 is too
        // high, 1 is too low and 2 fits.
        write("row.json", std::string("{") + c.minMoves + kTwoMoveRow + "}");
        const ToolRun result = run("check " + (folder_ / "levels").string());
        const bool fault = std::string(c.fault) != "";
        EXPECT_EQ(result.exit, fault ? 1 : 0) << c.minMoves << result.out;
        if (fault) EXPECT_NE(result.out.find(c.fault), std::string::npos) << result.out;
        else EXPECT_EQ(result.out.find("row.json:"), std::string::npos) << result.out;
    }

    // A shuffled level: the floor is the shortest of the checked seeds, so one more fails at that seed.
    fs::remove_all(folder_ / "levels");
    const std::string ring = shuffledCopy("03-roundabout.json", "ring.json").string();
    // Starts above any possible answer, so the first seed always replaces it.
    int fewest = 1 << 30, fewestSeed = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        std::smatch match;
        const std::string out = run("solve " + ring + " --seed " + std::to_string(seed)).out;
        ASSERT_TRUE(std::regex_search(out, match, std::regex("min_moves ([0-9]+)"))) << out;
        // The strict comparison keeps the first of several seeds with the same fewest moves, which
        // is the seed the tool is expected to name.
        if (std::stoi(match[1]) < fewest) fewest = std::stoi(match[1]), fewestSeed = seed;
    }
    std::string text = readAll(ring);
    // Goes right after the opening brace. shuffledCopy removed any minMoves the level had, so the
    // key does not appear twice, which would be a fault of its own.
    text.insert(text.find('{') + 1, "\"minMoves\": " + std::to_string(fewest + 1) + ",");
    write("ring.json", text);
    const ToolRun above = run("check " + (folder_ / "levels").string() + " --seeds 6");
    EXPECT_EQ(above.exit, 1);
    // The expected text stops at "move", so it matches both "1 move" and a plural.
    EXPECT_NE(above.out.find("ring.json: from the shuffle of seed " + std::to_string(fewestSeed) + " is solved in " +
                             std::to_string(fewest) + " move"),
              std::string::npos)
        << above.out;
    // The inserted field comes first in the file, so the first match is its value. Lowered to the
    // fewest moves themselves, the level must pass: the minimum may be reached but not undercut.
    text.replace(text.find(std::to_string(fewest + 1) + ","), std::to_string(fewest + 1).size(),
                 std::to_string(fewest));
    write("ring.json", text);
    EXPECT_EQ(run("check " + (folder_ / "levels").string() + " --seeds 6").exit, 0);
}

// The row's robots are blue and red: its open lines (and empty spot) must be drawn in another colour.
TEST_F(LevelTool, CheckRefusesOpenLinesInTheColourOfARobot) {
    struct Case {
        const char* colour;
        const char* homeOf;  // the spot whose robot has that colour; null when no robot has it
    } const cases[] = {{"White", nullptr}, {"Violet", nullptr}, {"Blue", "mid"}, {"Red", "end"}};
    const std::string white = R"("normalLineColor": "White")";
    for (const Case& c : cases) {
        fs::remove_all(folder_ / "levels");
        std::string text = kTwoMoveRow;
        text.replace(text.find(white), white.size(), std::string(R"("normalLineColor": ")") + c.colour + "\"");
        write("row.json", "{" + text + "}");
        const ToolRun result = run("check " + (folder_ / "levels").string());
        EXPECT_EQ(result.exit, c.homeOf ? 1 : 0) << c.colour << "\n" << result.out;
        // Built for the colours without a robot as well, with an empty spot name; there it only
        // has to be absent from the output.
        const std::string expected =
            std::string("row.json: normalLineColor: open lines and the empty spot are drawn ") + c.colour +
            ", the colour of the robot at home on \"" + (c.homeOf ? c.homeOf : "") + "\"";
        EXPECT_EQ(result.out.find(expected) != std::string::npos, c.homeOf != nullptr) << result.out;
        EXPECT_NE(result.out.find(c.homeOf ? "1 fault" : "0 faults"), std::string::npos) << result.out;
    }
}

TEST_F(LevelTool, StatsGiveSizeAndShortestSolutionsPerFile) {
    write("a-row.json", "{" + kTwoMoveRow + "}");
    shuffledCopy("03-roundabout.json", "b-ring.json");
    // With this layout the blue robot starts on c and the red one on a, with b free. Once red
    // moves to b it cannot leave, because b has no outgoing lines, so blue never gets home.
    write("c-stuck.json", R"({"normalLineColor": "White", "dontRandomize": true, "ItemLayout": [1, 2, 0],
        "bases": [{"id": "a", "position": [0, 0], "color": "NONE", "connectionsToBases": ["b"]},
                  {"id": "b", "position": [3, 0], "color": "Blue", "connectionsToBases": []},
                  {"id": "c", "position": [0, 3], "color": "Red", "connectionsToBases": ["a"]}]})");
    write("d-broken.json", R"({"normalLineColor": "Pink", "bases": []})");
    const std::string folder = (folder_ / "levels").string();
    const ToolRun result = run("stats " + folder + " --seeds 5");
    EXPECT_EQ(result.exit, 1) << result.err;

    // The ring's figures must be those of solving each seed on its own.
    std::vector<int> moves;
    std::size_t states = 0;
    for (int seed = 1; seed <= 5; ++seed) {
        std::smatch match;
        // Solves the ring once per seed with the solve command, so the figures from stats are
        // compared with a separate calculation.
        const std::string out = run("solve " + folder + "/b-ring.json --seed " + std::to_string(seed)).out;
        ASSERT_TRUE(std::regex_match(out, match, std::regex("min_moves ([0-9]+) states ([0-9]+)\n"))) << out;
        moves.push_back(std::stoi(match[1]));
        // stats gives one number of states per file, the largest over all its seeds.
        states = std::max<std::size_t>(states, std::stoul(match[2]));
    }
    std::sort(moves.begin(), moves.end());
    const board::LevelData ring = board::loadLevelFile(folder + "/b-ring.json");
    std::set<board::ColorType> colors;
    for (const auto& spot : ring.spots) colors.insert(spot.color);
    // The set of colours includes NONE, which is not a robot colour, hence the minus one. With
    // five sorted results, entries 0, 2 and 4 are the lowest, the median and the highest.
    const std::string ringLine = folder + "/b-ring.json bases " + std::to_string(ring.spots.size()) + " colours " +
                                 std::to_string(colors.size() - 1) + " min_moves " + std::to_string(moves[0]) + " " +
                                 std::to_string(moves[2]) + " " + std::to_string(moves[4]) + " states " +
                                 std::to_string(states) + "\n";

    std::smatch row;
    // A fixed start has only one answer, so lowest, median and highest are all 2, and the line
    // ends in "fixed".
    ASSERT_TRUE(
        std::regex_search(result.out, row,
                          std::regex(folder + "/a-row.json bases 3 colours 2 min_moves 2 2 2 states ([0-9]+) fixed\n")))
        << result.out;
    EXPECT_GT(std::stoi(row[1]), 0);
    EXPECT_NE(result.out.find(ringLine), std::string::npos) << ringLine << result.out;
    EXPECT_TRUE(std::regex_search(result.out,
                                  std::regex(folder + "/c-stuck.json bases 3 colours 2 unsolvable states [0-9]+\n")))
        << result.out;
    EXPECT_NE(result.out.find(folder + "/d-broken.json: normalLineColor: unknown colour"), std::string::npos)
        << result.out;
    // Only two of the four files have a median: 2 for the row and moves[2] for the ring. The
    // middle of two values is taken as the lower one, so it equals the start of the range.
    const int low = std::min(2, moves[2]), high = std::max(2, moves[2]);
    EXPECT_TRUE(
        std::regex_search(result.out, std::regex("\n4 level files over 5 seeds: median min_moves from " +
                                                 std::to_string(low) + " to " + std::to_string(high) + ", middle " +
                                                 std::to_string(low) + ", 1 unsolvable, 1 unreadable\n$")))
        << result.out;

    for (const char* usage : {"stats", "stats a b", "stats . --seeds 0", "stats . --verbose"}) {
        const ToolRun wrong = run(usage);
        EXPECT_EQ(wrong.exit, 2) << usage;
        EXPECT_NE(wrong.err.find("usage: moonshift-levels"), std::string::npos) << usage;
    }
    EXPECT_EQ(run("stats " + (folder_ / "missing").string()).exit, 2);
}

TEST_F(LevelTool, GenerateMakesALevelThatCheckAcceptsAndItsCodeMakesItAgain) {
    const ToolRun made = run("generate --seed 11 --spots 10 --colours 3 --min-moves 16 --one-way");
    ASSERT_EQ(made.exit, 0) << made.err;
    std::smatch match;
    // The summary goes to the error stream, which leaves the normal output as the level file and
    // nothing else. The code is taken from here for the second half of the test.
    ASSERT_TRUE(std::regex_match(made.err, match,
                                 std::regex("board code ([A-Za-z0-9_-]{12}): 10 spots, 3 colours, 16 moves, one-way "
                                            "lines from seed 11\n")))
        << made.err;
    const std::string code = match[1];
    const fs::path file = write("generated.json", made.out);
    const board::LevelData level = board::loadLevelFile(file);
    EXPECT_EQ(level.minMoves, 16);
    EXPECT_TRUE(level.dontRandomize);
    EXPECT_EQ(level.startLayout.size(), 10u);
    EXPECT_NE(level.description.find(code), std::string::npos) << level.description;
    // The prefix "min_moves 16 " is 13 characters long. Its closing space matters: without it 160
    // moves would match too.
    EXPECT_EQ(run("solve " + file.string()).out.substr(0, 13), "min_moves 16 ");

    const fs::path again = folder_ / "levels" / "again.json";
    // The code stands in for seed, spots, colours, moves and the one-way option together. With
    // --out the level goes to the file and the normal output stays empty.
    const ToolRun fromCode = run("generate --code " + code + " --out " + again.string());
    ASSERT_EQ(fromCode.exit, 0) << fromCode.err;
    EXPECT_EQ(fromCode.out, "");
    // The text must be the same to the last byte, so a code is enough to pass a board on.
    EXPECT_EQ(readAll(again), made.out);
    const ToolRun checked = run("check " + (folder_ / "levels").string());
    EXPECT_EQ(checked.exit, 0) << checked.out;
    EXPECT_NE(checked.out.find("checked 2 level files: 0 faults"), std::string::npos) << checked.out;
}

TEST_F(LevelTool, GenerateNamesWhyItMadeNothing) {
    const std::string damaged = [] {
        std::string code = board::encodeBoardCode({5, {8, 3, 10, false, false}});
        // Picks a replacement that always differs: an A becomes B and anything else becomes A. The
        // code keeps its 12 characters, so it is refused for its content and not for its length.
        code[3] = code[3] == 'A' ? 'B' : 'A';
        return code;
    }();
    struct Case {
        std::string arguments;
        int exit;
        std::string reason;
    };
    // Exit code 1 means the request was valid but gave no file, because no board fits or the path
    // cannot be written. Exit code 2 means the arguments are wrong. 99999999999 does not fit in 32
    // bits and must still get the plain range message, and a damaged code given together with
    // --seed is refused for the combination.
    const Case cases[] = {
        {"--seed 1 --spots 6 --colours 2 --min-moves 60", 1,
         "no board for 6 spots, 2 colours, 60 moves from seed 1: no start needs exactly 60 moves"},
        {"--seed 1 --spots 6 --colours 2 --min-moves 5 --out " + (folder_ / "no" / "such" / "x.json").string(), 1,
         "cannot write"},
        {"", 2, "give --seed, --spots, --colours and --min-moves, or --code"},
        {"--seed 1 --spots 5 --colours 2 --min-moves 5", 2, "spots must be from 6 to 16, found 5"},
        {"--seed 1 --spots 8 --colours 9 --min-moves 5", 2, "colours must be from 2 to 6, found 9"},
        {"--seed 1 --spots 8 --colours 3 --min-moves 0", 2, "min-moves must be from 1 to 99, found 0"},
        {"--seed 1 --spots 99999999999 --colours 3 --min-moves 4", 2, "spots must be from 6 to 16"},
        {"--seed x --spots 8 --colours 3 --min-moves 4", 2, "--seed needs a whole number"},
        {"--seed 1 --spots 8 --colours 3", 2, "give --seed, --spots, --colours and --min-moves"},
        {"--code ABC", 2, "a board code has 12 characters, this one has 3"},
        {"--code " + damaged, 2, "the board code is damaged"},
        {"--code " + damaged + " --seed 4", 2, "--code takes the place of"},
        {"--code", 2, "--code needs a value"},
        {"--sideways", 2, "unknown option '--sideways'"},
    };
    for (const Case& c : cases) {
        const ToolRun result = run("generate " + c.arguments);
        EXPECT_EQ(result.exit, c.exit) << c.arguments << "\n" << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << c.arguments << "\n" << result.err;
        // Nothing may reach the normal output on failure, or a redirected run would leave
        // something that looks like a level.
        EXPECT_EQ(result.out, "") << c.arguments;
    }
}

TEST_F(LevelTool, StatsOverGeneratedBandsCountMovesAndFailures) {
    const ToolRun result = run("stats --generated --boards 4");
    ASSERT_EQ(result.exit, 0) << result.out << result.err;
    // Groups 2 and 3 are the range of spots, 4 and 5 the range of moves, 6 the failed boards and 7
    // the histogram. The pattern itself demands 4 boards and none off target.
    const std::regex band(
        "band (\\w+): spots ([0-9]+)-([0-9]+), colours [0-9-]+, min_moves ([0-9]+)-([0-9]+): 4 "
        "boards, ([0-9]+) failed, 0 off target\n  min_moves([ 0-9:]*)\n");
    int bands = 0, failed = 0;
    for (std::sregex_iterator it(result.out.begin(), result.out.end(), band), end; it != end; ++it, ++bands) {
        const std::smatch& m = *it;
        const int lowest = std::stoi(m[4]), highest = std::stoi(m[5]);
        int counted = 0;
        // Copied into a string of its own because the iterator below refers to the text it
        // searches, which must live as long as the loop.
        const std::string histogram = m[7];
        // An entry such as " 12:3" stands for three boards that need 12 moves.
        const std::regex entry(" ([0-9]+):([0-9]+)");
        for (std::sregex_iterator e(histogram.begin(), histogram.end(), entry), none; e != none; ++e) {
            const int moves = std::stoi((*e)[1]);
            EXPECT_GE(moves, lowest) << m[1];
            EXPECT_LE(moves, highest) << m[1];
            counted += std::stoi((*e)[2]);
        }
        // Every board must be accounted for: those in the histogram and those that failed add up
        // to the 4 that were asked for.
        EXPECT_EQ(counted + std::stoi(m[6]), 4) << m[0];
        failed += std::stoi(m[6]);
    }
    // Also catches a band whose lines do not fit the pattern, since the loop would pass over it
    // without a word.
    EXPECT_EQ(bands, 3) << result.out;
    EXPECT_NE(result.out.find("3 bands of 4 boards: " + std::to_string(failed) + " failed, 0 off target\n"),
              std::string::npos)
        << result.out;

    // Options for spots, colours and moves replace the built-in bands with a single one named
    // "given". A value may be one number or a range such as 10-12.
    const ToolRun given = run("stats --generated --boards 3 --spots 8 --colours 3 --min-moves 10-12 --coloured");
    ASSERT_EQ(given.exit, 0) << given.out << given.err;
    EXPECT_NE(given.out.find("band given: spots 8, colours 3, min_moves 10-12, coloured: 3 boards"), std::string::npos)
        << given.out;

    // A band needs spots, colours and moves together. 4-8 starts below the minimum of 6 spots, 9-8
    // runs backwards, and --seeds belongs to stats over files and not to generated boards.
    for (const char* usage :
         {"stats --generated --spots 8", "stats --generated --boards 0",
          "stats --generated --spots 4-8 --colours 2 --min-moves 5",
          "stats --generated --spots 9-8 --colours 2 --min-moves 5", "stats --generated --seeds 3"}) {
        const ToolRun wrong = run(usage);
        EXPECT_EQ(wrong.exit, 2) << usage;
        EXPECT_NE(wrong.err.find("usage: moonshift-levels"), std::string::npos) << usage;
    }
}

}  // namespace

#endif  // MOONSHIFT_LEVELS_TOOL
