// Entry point of the game.
#include <cstdio>

int main() {
    std::puts("Rubello: the playable game is not assembled yet; the tool and tests are.");
    return 0;
}
