// The game's persistent key-value store of ints and strings (progress, language, flags).
#pragma once

#include <string>
#include <vector>

namespace engine {

// A key holds either an int or a string; setting one kind replaces the other, and reading
// a key as the kind it does not hold gives the fallback.
class SettingsStore {
public:
    virtual ~SettingsStore();

    virtual bool hasKey(const std::string& key) const = 0;
    virtual int getInt(const std::string& key, int fallback = 0) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void deleteAll() = 0;

    // The keys that another copy of the game sharing this store (another tab) changed since the last
    // call, each once; a read of them already gives the new value. Empty where nothing else writes.
    virtual std::vector<std::string> takeChangedElsewhere() { return {}; }
    // True while a value set is not yet stored (the storage is full, say): it is kept for this run,
    // read back as set, and stored again at the next change.
    virtual bool lastWriteFailed() const { return false; }
    // The keys found stored in a form this game never writes; each reads as absent.
    virtual std::vector<std::string> damagedKeys() const { return {}; }
    // Another program held the store when it was opened, so nothing of it could be read yet: reads
    // give their fallbacks. The game waits (tryOpenAgain each frame or so) before it reads anything.
    virtual bool locked() const { return false; }
    // Tries once more, without waiting, to open a locked store; true once it is no longer locked.
    virtual bool tryOpenAgain() { return !locked(); }
};

}  // namespace engine
