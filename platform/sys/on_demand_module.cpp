#include "platform/sys/on_demand_module.h"

#include <dlfcn.h>

#include <cstdio>

namespace platform {

void* OpenModuleSymbol(const char* file, const char* symbol) {
    // Every symbol resolved at the open: a module built against other libraries fails here,
    // with a reason, rather than at its first call.
    void* module = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "module %s not loaded: %s\n", file, dlerror());
        return nullptr;
    }
    void* address = dlsym(module, symbol);
    if (!address) std::fprintf(stderr, "module %s has no %s: %s\n", file, symbol, dlerror());
    return address;
}

}  // namespace platform
