// The language the game speaks: chosen by its identifier from the game's list, kept in the store
// by its place in that list.
#pragma once

#include <string>
#include <vector>

#include "game/progress_store.h"

namespace game {

class LanguageChoice {
public:
    // Language identifiers in the game's order ("en", "de", ..., "ar", ...); the first is the default.
    LanguageChoice(ProgressStore& store, std::vector<std::string> languages);

    const std::vector<std::string>& languages() const { return languages_; }
    // The game's list, once its scene data is read; the choice so far is kept where it still fits.
    void setLanguages(std::vector<std::string> languages);
    int count() const { return static_cast<int>(languages_.size()); }
    int index() const { return index_; }
    const std::string& current() const;  // "" when the list is empty
    // The place of a language in the list; -1 when it has none.
    int indexOf(const std::string& language) const;

    // Whether a language is written right to left (its texts are shaped and set from the right).
    static bool isRightToLeft(const std::string& language);
    bool isRightToLeft(int index) const;
    bool currentIsRightToLeft() const { return isRightToLeft(index_); }

    // The stored choice: a first start stores the first language and changes nothing; a stored
    // place outside the list counts as the first. Returns the language now chosen.
    int restore();
    // The next language of the list (the first after the last), stored.
    int next();
    // This language, stored (a place outside the list is the first).
    int choose(int index);
    // This language without storing it (the command line's choice); a place outside the list is
    // the first.
    int use(int index);

private:
    int clamp(int index) const { return index >= 0 && index < count() ? index : 0; }

    ProgressStore& store_;
    std::vector<std::string> languages_;
    int index_ = 0;
};

}  // namespace game
