// Writes the manual page discfall(6), from the game's own option table.
//   make_manpage OUT.6
#include <cstdio>
#include <fstream>

#include "app/ManualPage.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_manpage OUT.6\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << df::ManualPage::Troff();
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_manpage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
