#include "engine/platform/web/stored_entry.h"

#include <charconv>
#include <system_error>

namespace engine {

std::optional<StoredEntry> parseStoredEntry(const std::string& entry) {
    const std::size_t newline = entry.find('\n');
    // Without its newline the entry has no value: a damaged one, never read as key and value both.
    if (newline == std::string::npos) return std::nullopt;
    StoredEntry out;
    out.key = entry.substr(0, newline);
    const std::string value = entry.substr(newline + 1);
    if (value.rfind("s:", 0) == 0) {
        out.value = value.substr(2);
        return out;
    }
    if (value.rfind("i:", 0) == 0 && value.size() > 2) {
        int n = 0;
        const char* last = value.data() + value.size();
        const auto [end, error] = std::from_chars(value.data() + 2, last, n);
        // A number past an int's range reads as nothing, not as 0.
        if (end == last && error == std::errc()) {
            out.value = n;
            return out;
        }
    }
    return std::nullopt;
}

}  // namespace engine
