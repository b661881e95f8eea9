// A rules file that calls up into the game core through a declaration of its own. Linked with the
// board's rules alone, it must not link.
namespace game {
enum class Phase;
const char* phaseName(Phase phase);
}  // namespace game

int main(int argc, char**) { return game::phaseName(static_cast<game::Phase>(argc))[0] == '?' ? 1 : 0; }
