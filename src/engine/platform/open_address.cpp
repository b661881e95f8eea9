// The rules for which addresses the game hands to the system, and the hand-over itself.
#include "engine/platform/open_address.h"

#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/log_quote.h"
#include "engine/platform/spawn_detached.h"

namespace engine {

namespace {

constexpr std::size_t kMaxAddressBytes = 8192;
const char* const kOpener = "xdg-open";

// A function-local static is built on first use, so there is a launcher even during static
// initialisation. It is returned by reference because ScopedAddressLauncher replaces it in place.
AddressLauncher& currentLauncher() {
    static AddressLauncher launcher = systemAddressLauncher;
    return launcher;
}

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

std::string addressProblem(const std::string& url) {
    if (url.empty()) return "the address is empty";
    if (url.size() > kMaxAddressBytes)
        return "the address is longer than " + std::to_string(kMaxAddressBytes) + " bytes";
    for (std::size_t i = 0; i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        // UTF-8 writes U+0080 to U+009F as 0xC2 followed by 0x80 to 0x9F. The pair is tested
        // together because 0xC2 also starts printable characters, such as 0xC2 0xA9; the length
        // test keeps a final 0xC2 from reading past the end.
        const bool c1Control = c == 0xC2 && i + 1 < url.size() && static_cast<unsigned char>(url[i + 1]) >= 0x80 &&
                               static_cast<unsigned char>(url[i + 1]) <= 0x9F;
        if (c < 0x20 || c == 0x7F || c1Control)
            return "the address holds a control character at byte " + std::to_string(i);
        if (c == ' ') return "the address holds a space at byte " + std::to_string(i);
    }
    // The first colon ends the scheme, so a later one, as before a port, does not matter.
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "the address has no scheme";
    const std::string scheme = lowerAscii(url.substr(0, colon));
    if (scheme != "http" && scheme != "https" && scheme != "twitter")
        return "the scheme \"" + scheme + "\" is not one the game opens (http, https, twitter)";
    // For "http:" the start position equals the size, which compare accepts; it then sees an empty
    // text and the address is refused.
    if (url.compare(colon + 1, 2, "//") != 0) return "the scheme is not followed by \"//\"";
    if (scheme != "twitter") {
        const std::size_t hostStart = colon + 3;
        const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
        if ((hostEnd == std::string::npos ? url.size() : hostEnd) == hostStart) return "the web address has no host";
    }
    return std::string();
}

bool openAddress(const std::string& url) { return openAddress(url, currentLauncher()); }

bool openAddress(const std::string& url, const AddressLauncher& launcher) {
    const std::string problem = addressProblem(url);
    if (!problem.empty()) {
        log("open address: refused " + quotedForLog(url) + ": " + problem);
        return false;
    }
    // Calling an empty std::function would throw, so it is turned into a logged failure.
    if (!launcher) {
        log("open address: no launcher to open " + quotedForLog(url));
        return false;
    }
    // The accepted scheme comes first in url, so the opener cannot take this argument for an
    // option.
    if (!launcher({kOpener, url})) {
        log("open address: could not hand " + quotedForLog(url) + " to " + kOpener);
        return false;
    }
    return true;
}

bool systemAddressLauncher(const std::vector<std::string>& argv) {
    const SpawnResult started = spawnDetached(argv);
    // Only the start is judged: no exit handler is passed, so a later failure of the program
    // itself goes unnoticed here.
    if (started.pid < 0) {
        log("open address: could not start " + quotedForLog(argv.empty() ? std::string() : argv.front()) + ": " +
            started.error);
        return false;
    }
    return true;
}

// The exchange installs the new launcher and keeps the old one in one step; nested scopes must
// therefore end in reverse order.
ScopedAddressLauncher::ScopedAddressLauncher(AddressLauncher launcher)
    : previous_(std::exchange(currentLauncher(), std::move(launcher))) {}

ScopedAddressLauncher::~ScopedAddressLauncher() { currentLauncher() = std::move(previous_); }

}  // namespace engine
