#include "engine/platform/web/stored_value.h"

#include <charconv>
#include <system_error>

namespace engine {

std::optional<std::variant<int, std::string>> decodeStoredValue(const std::string& stored) {
    if (stored.rfind("s:", 0) == 0) return stored.substr(2);
    if (stored.rfind("i:", 0) == 0 && stored.size() > 2) {
        int n = 0;
        const char* last = stored.data() + stored.size();
        const auto [end, error] = std::from_chars(stored.data() + 2, last, n);
        // A number past an int's range is no value of ours, not a 0.
        if (end == last && error == std::errc()) return n;
    }
    return std::nullopt;
}

}  // namespace engine
