// Opening an address with the system: web pages in the browser, app links in their app.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Starts the program named in argv[0] with argv as its arguments; true when it was started.
using AddressLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// Why url may not be opened, or "" when it may: the scheme must be http, https or twitter
// (any letter case) followed by "//", web addresses need a host, and no control character,
// space or DEL may appear anywhere (nor C1 controls in UTF-8). At most 8192 bytes.
std::string addressProblem(const std::string& url);

// Opens url with "xdg-open" as {"xdg-open", url}, one argument, no shell, not waited for.
// A refused address or a failed start is logged and gives false. The first form uses the
// current launcher (see ScopedAddressLauncher); the second the one given.
bool openAddress(const std::string& url);
bool openAddress(const std::string& url, const AddressLauncher& launcher);

// The launcher that really starts the program (posix_spawnp, reaped in the background).
bool systemAddressLauncher(const std::vector<std::string>& argv);

// While alive, openAddress(url) hands its argv to launcher instead of starting anything, so
// tests of buttons that open addresses start no browser. Scopes nest.
class ScopedAddressLauncher {
public:
    explicit ScopedAddressLauncher(AddressLauncher launcher);
    ~ScopedAddressLauncher();
    ScopedAddressLauncher(const ScopedAddressLauncher&) = delete;
    ScopedAddressLauncher& operator=(const ScopedAddressLauncher&) = delete;

private:
    AddressLauncher previous_;
};

}  // namespace engine
