// A routine that ended by throwing, as the scene tells its owner and the game.
#pragma once

#include <exception>
#include <string>

namespace engine {

class Object;

struct RoutineFailure {
    Object& owner;
    std::string message;  // what the error says
    std::exception_ptr error;
};

// A scene service the game provides: told of each failed routine whose owner did not deal with it.
class RoutineFailureHandler {
public:
    virtual ~RoutineFailureHandler() = default;
    virtual void routineFailed(const RoutineFailure& failure) = 0;
};

}  // namespace engine
