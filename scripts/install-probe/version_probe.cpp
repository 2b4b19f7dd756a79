// SPDX-License-Identifier: MIT
// Prints the version the program was compiled against and the one the library reports.
#include <formwork/rt/Version.h>
#include <iostream>

int main() {
    std::cout << FORMWORK_VERSION_STRING << " " << formwork::version() << "\n";
    return FORMWORK_VERSION_MAJOR == 0 && FORMWORK_VERSION_MINOR == 1 ? 0 : 1;
}
