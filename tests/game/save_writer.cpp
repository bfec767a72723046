// save_writer FOLDER [ROUNDS]: writes the crash tests' rounds into FOLDER, one after another,
// until killed (or ROUNDS are done). It marks FOLDER/ready once the first round is complete.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/save_rounds.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: save_writer FOLDER [ROUNDS]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const long rounds = argc > 2 ? std::atol(argv[2]) : -1;
    for (int round = 0; rounds < 0 || round < rounds; ++round) {
        if (!rubello::savetest::WriteRound(folder, round)) {
            std::fprintf(stderr, "save_writer: round %d was not written\n", round);
            return 1;
        }
        if (round == 0) std::fclose(std::fopen((folder + "/ready").c_str(), "w"));
    }
    return 0;
}
