// The level in play: the position, the tap through the move rule, steps, time and the restart.
#include "board/rules/play_state.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "board/rules/move_rule.h"

namespace board {

const char* outcomeName(MoveOutcome outcome) {
    switch (outcome) {
        case MoveOutcome::moved: return "moved";
        case MoveOutcome::playNotAllowed: return "play not allowed";
        case MoveOutcome::levelEnded: return "level ended";
        case MoveOutcome::noSuchSpot: return "no such spot";
        case MoveOutcome::noRobot: return "no robot";
        case MoveOutcome::notNextToFree: return "not next to the free spot";
        case MoveOutcome::lineClosed: return "line closed";
    }
    // The switch has no default, so a compiler can warn about an unhandled outcome; only a value
    // outside the enum gets here.
    return "?";
}

namespace {

// Ensures that the NONE colour is on spot 0 and nowhere else, which the robot numbering from 1
// relies on.
void checkBoard(const Board& board) {
    if (board.spots.empty()) throw std::invalid_argument("PlayState: the board has no spots");
    for (std::size_t s = 0; s < board.spots.size(); ++s) {
        const auto value = static_cast<int>(board.spots[s].color);
        if (!isColorValue(value))
            throw std::invalid_argument("PlayState: spot " + std::to_string(s) + " has no valid colour");
        if (s == 0 && value != 0)
            throw std::invalid_argument("PlayState: spot 0 must be the NONE spot (the board is not in sorted order)");
        if (s != 0 && value == 0)
            throw std::invalid_argument("PlayState: spot " + std::to_string(s) + " is a second NONE spot");
    }
}

void checkStart(const Board& board, const RobotOnSpot& start) {
    // isValidPlacement knows only the placement's own length, so the length is compared with the
    // board first; after both checks each robot number is also a spot number.
    if (start.size() != board.spots.size())
        throw std::invalid_argument("PlayState: the start has " + std::to_string(start.size()) +
                                    " entries for a board of " + std::to_string(board.size()) + " spots");
    if (!isValidPlacement(start))
        throw std::invalid_argument("PlayState: the start must place every robot once and leave one spot free");
}

}  // namespace

// The checks read the members because the parameters have been moved from. restart() must come
// last: it uses the start's robot numbers as indices without testing them.
PlayState::PlayState(Board board, RobotOnSpot start) : board_(std::move(board)), start_(std::move(start)) {
    checkBoard(board_);
    checkStart(board_, start_);
    restart();
}

int PlayState::robotOn(int spot) const { return isSpot(spot) ? position_[static_cast<std::size_t>(spot)] : kNoRobot; }

int PlayState::spotOf(int robot) const { return isRobot(robot) ? spotOfRobot_[static_cast<std::size_t>(robot)] : -1; }

ColorType PlayState::colorOf(int robot) const { return isRobot(robot) ? robotColor(board_, robot) : ColorType::NONE; }

bool PlayState::isHome(int robot) const {
    const int spot = spotOf(robot);
    // An unknown robot has spot -1 and is not home. Home means any spot of the robot's colour, not
    // just the spot with its number.
    return spot >= 0 && board_.spots[static_cast<std::size_t>(spot)].color == colorOf(robot);
}

std::vector<std::int32_t> PlayState::colorsOnSpots() const { return board::colorsOnSpots(board_, position_); }

bool PlayState::isSolved() const { return allHome(board_, position_); }

MoveResult PlayState::checkMove(int spot) const {
    MoveResult result;
    if (!isSpot(spot)) {
        result.outcome = MoveOutcome::noSuchSpot;
        return result;
    }
    // from and robot are filled in before the rule is asked, so a refused tap still names its
    // robot; to stays -1 unless the move is allowed.
    result.from = spot;
    result.robot = robotOn(spot);
    if (result.robot == kNoRobot) {
        result.outcome = MoveOutcome::noRobot;
        return result;
    }
    if (canMoveToFree(board_, spot, freeSpot_, colorOf(result.robot))) {
        result.outcome = MoveOutcome::moved;
        result.to = freeSpot_;
        return result;
    }
    // Refused by the rule; only the reason is left to find.
    const bool listed = firstConnectionIndex(board_.spots[static_cast<std::size_t>(spot)], freeSpot_) >= 0;
    // The tapped spot holds a robot, so it is not the free spot; if it lists the free spot, only
    // the line's colour can have caused the refusal.
    result.outcome = listed ? MoveOutcome::lineClosed : MoveOutcome::notNextToFree;
    return result;
}

MoveResult PlayState::tryMove(int spot) {
    MoveResult result = checkMove(spot);
    if (!result.moved()) return result;
    // position_, spotOfRobot_ and freeSpot_ describe one position and must change together. With
    // robot 3 on spot 3 and spot 0 free, the move leaves robot 3 on spot 0 and spot 3 free.
    position_[static_cast<std::size_t>(result.to)] = result.robot;
    position_[static_cast<std::size_t>(result.from)] = kNoRobot;
    spotOfRobot_[static_cast<std::size_t>(result.robot)] = result.to;
    freeSpot_ = result.from;
    ++stepsUsed_;
    // Tested only after the position is updated, since isSolved reads position_.
    result.solved = isSolved();
    return result;
}

void PlayState::setBudget(PlayBudget budget) {
    budget_ = budget;
    // A budget set during play keeps the time already spent: 30 seconds with 12 used leaves 18.
    timeLeft_ = budget_.seconds - timeUsed_;
}

void PlayState::checkFrameTime(float dt) {
    // The finite test is needed besides the sign test, because NaN < 0 is false and a NaN would
    // stay in both time counters from then on.
    if (!std::isfinite(dt) || dt < 0)
        throw std::invalid_argument("PlayState: a frame time must be a finite number of seconds, at least 0");
}

void PlayState::advanceTime(float dt) {
    checkFrameTime(dt);
    timeUsed_ += dt;
    timeLeft_ -= dt;
}

void PlayState::restart() {
    // Moves change only position_, so start_ can be copied again at each restart.
    position_ = start_;
    // Every robot is given its spot in the loop below, so only the unused entry 0 keeps -1.
    spotOfRobot_.assign(position_.size(), -1);
    for (std::size_t s = 0; s < position_.size(); ++s) {
        if (position_[s] == kNoRobot) freeSpot_ = static_cast<int>(s);
        else spotOfRobot_[static_cast<std::size_t>(position_[s])] = static_cast<int>(s);
    }
    stepsUsed_ = 0;
    timeUsed_ = 0;
    // The budget itself survives a restart. In the constructor it is still the default one, so the
    // time left begins at 0 until setBudget is called.
    timeLeft_ = budget_.seconds;
}

}  // namespace board
