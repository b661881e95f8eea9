/*
 * Holds the list of languages and one index into it, and stores that index when a choice is meant
 * to last. The index is either a valid place or 0, and 0 also stands for an empty list, so a
 * lookup has to check for that first. Changes pass through clamp, or through the modulo in next().
 */
#include "game/language_choice.h"

#include <algorithm>
#include <utility>

#include "game/saved_keys.h"

namespace game {

LanguageChoice::LanguageChoice(ProgressStore& store, std::vector<std::string> languages)
    : store_(store), languages_(std::move(languages)) {}

void LanguageChoice::setLanguages(std::vector<std::string> languages) {
    languages_ = std::move(languages);
    index_ = clamp(index_);
}

const std::string& LanguageChoice::current() const {
    static const std::string none;
    return languages_.empty() ? none : languages_[static_cast<std::size_t>(index_)];
}

int LanguageChoice::indexOf(const std::string& language) const {
    const auto it = std::find(languages_.begin(), languages_.end(), language);
    return it == languages_.end() ? -1 : static_cast<int>(it - languages_.begin());
}

bool LanguageChoice::isRightToLeft(const std::string& language) {
    // The scripts the game's shaper sets from the right.
    static const std::vector<std::string> rightToLeft = {"ar", "fa", "he", "ur"};
    // Only the part before the first hyphen counts: "ar-EG" is looked up as "ar", and an
    // identifier without a hyphen is taken whole.
    const std::string base = language.substr(0, language.find('-'));
    return std::find(rightToLeft.begin(), rightToLeft.end(), base) != rightToLeft.end();
}

bool LanguageChoice::isRightToLeft(int index) const {
    return index >= 0 && index < count() && isRightToLeft(languages_[static_cast<std::size_t>(index)]);
}

int LanguageChoice::restore() {
    const std::optional<int> stored = store_.number(saved::kLanguage);
    if (!stored) {
        store_.setNumber(saved::kLanguage, 0);
        return index_;
    }
    // A place that does not fit is corrected in memory only; the store keeps its number.
    index_ = clamp(*stored);
    return index_;
}

int LanguageChoice::next() {
    // With three languages, 2 leads to 3 % 3 = 0. The test for an empty list avoids a division by
    // zero.
    index_ = count() > 0 ? (index_ + 1) % count() : 0;
    store_.setNumber(saved::kLanguage, index_);
    return index_;
}

int LanguageChoice::choose(int index) {
    index_ = clamp(index);
    store_.setNumber(saved::kLanguage, index_);
    return index_;
}

int LanguageChoice::use(int index) {
    index_ = clamp(index);
    return index_;
}

}  // namespace game
