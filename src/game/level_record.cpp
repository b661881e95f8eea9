#include "game/level_record.h"

namespace game {

std::string recordText(const Awards& awards) {
    return std::string("1") + (awards.inTime ? "1" : "0") + (awards.inSteps ? "1" : "0");
}

Awards awardsOf(const std::string& record) {
    Awards a;
    bool* byPosition[3] = {&a.completed, &a.inTime, &a.inSteps};
    for (std::size_t i = 0; i < 3 && i < record.size(); ++i)
        if (record[i] == '1') *byPosition[i] = true;
    return a;
}

bool isWellFormedRecord(const std::string& record) {
    if (record.size() != 3) return false;
    for (const char c : record)
        if (c != '0' && c != '1') return false;
    return true;
}

}  // namespace game
