/*
 * Writes awards as three digits and reads them back, and recognises or salvages texts that may not
 * have that form.
 */
#include "game/level_record.h"

namespace game {

std::string recordText(const Awards& awards) {
    // The first digit is 1 whatever awards.completed holds.
    return std::string("1") + (awards.inTime ? "1" : "0") + (awards.inSteps ? "1" : "0");
}

Awards awardsOf(const std::string& record) {
    Awards a;
    bool* byPosition[3] = {&a.completed, &a.inTime, &a.inSteps};
    for (std::size_t i = 0; i < 3 && i < record.size(); ++i)
        if (record[i] == '1') *byPosition[i] = true;
    return a;
}

std::string salvagedRecord(const std::string& found) {
    const std::size_t from = found.find_first_of("01");
    if (from == std::string::npos) return {};
    const std::size_t to = found.find_first_not_of("01", from);
    const std::size_t length = (to == std::string::npos ? found.size() : to) - from;
    // "x0110" has its run at places 1 to 4 and gives "011"; "a1b11" gives "1", as a later run is
    // not joined on.
    return found.substr(from, length < 3 ? length : 3);
}

bool isWellFormedRecord(const std::string& record) {
    if (record.size() != 3) return false;
    for (const char c : record)
        if (c != '0' && c != '1') return false;
    return true;
}

}  // namespace game
