#include "game/saved_keys.h"

#include <charconv>
#include <cstring>

namespace game::saved {

std::optional<int> levelOfKey(const std::string& key) {
    const std::size_t prefix = std::strlen(kLevelKeyPrefix);
    if (key.size() <= prefix || key.compare(0, prefix, kLevelKeyPrefix) != 0) return std::nullopt;
    const char* first = key.data() + prefix;
    const char* last = key.data() + key.size();
    // levelKey writes no sign and no leading zero: "lA07" is not level 7's key.
    if (*first < '0' || *first > '9' || (*first == '0' && last - first > 1)) return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc{} || end != last) return std::nullopt;
    return number;
}

}  // namespace game::saved
