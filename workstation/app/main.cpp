// Lumbra, the X-ray workstation. The start-up sequence is not built yet.
#include <cstdio>

int main() {
    std::puts("Lumbra: the workstation start-up is not built yet.");
    return 0;
}
