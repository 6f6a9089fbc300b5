#include "workstation/shell/workstation.h"

namespace shell {

void Workstation::EndProgram() {
    if (ended) return;
    ended = true;
    if (endProgram) endProgram();
}

}  // namespace shell
