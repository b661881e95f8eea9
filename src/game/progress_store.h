// Where the game keeps what it remembers between runs: a key-value store of texts and numbers. The
// desktop's SQLite file and the browser's storage stand behind it in the game, a memory in tests.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace game {

class ProgressStore {
public:
    virtual ~ProgressStore() = default;
    // Nothing when the key is absent or holds the other kind.
    virtual std::optional<std::string> text(const std::string& key) const = 0;
    virtual std::optional<int> number(const std::string& key) const = 0;
    // Whatever the key holds, as text: a number as its digits, a value stored in a form the game
    // never writes (damaged) as it was found. Nothing only when the key is absent.
    virtual std::optional<std::string> found(const std::string& key) const = 0;
    // Each write is kept before it returns; false when the store could not keep it (full, locked,
    // gone), so the game can say so and write again at the next change.
    virtual bool setText(const std::string& key, const std::string& value) = 0;
    virtual bool setNumber(const std::string& key, int value) = 0;
    // Forgets every key.
    virtual bool eraseAll() = 0;
};

// A store that lives as long as the object: for tests, and for a game that has no store.
class MemoryProgressStore final : public ProgressStore {
public:
    std::optional<std::string> text(const std::string& key) const override;
    std::optional<int> number(const std::string& key) const override;
    bool setText(const std::string& key, const std::string& value) override;
    std::optional<std::string> found(const std::string& key) const override;
    bool setNumber(const std::string& key, int value) override;
    bool eraseAll() override;

    // The key is found holding `found`, a form the game never writes: neither text nor number.
    void damage(const std::string& key, const std::string& found);

    // While set, every write fails and keeps nothing (a full disk, a full browser storage).
    bool failWrites = false;
    int writes = 0;  // writes asked for, kept or not
    const std::map<std::string, std::variant<int, std::string>>& entries() const { return entries_; }

private:
    std::map<std::string, std::variant<int, std::string>> entries_;
    std::map<std::string, std::string> damaged_;
};

}  // namespace game
