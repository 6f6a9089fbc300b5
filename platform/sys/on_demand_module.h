#pragma once
// A shared library opened on its first use instead of at the program's start, so that a
// program pays for the libraries behind a rarely used feature (audio, the DICOM network)
// only when it uses it. The module is looked up by its file name along the program's
// RUNPATH, which points beside the program in the installed folder and into bin/ of the
// build tree (cmake/XrHelpers.cmake), never into the current folder; then, as for any
// library, along LD_LIBRARY_PATH and in the system's folders.
namespace platform {

// The address of `symbol` in the module `file`, opened once and never closed; null when the
// module cannot be opened or lacks the symbol, which one line on stderr reports with the
// module's name and the loader's reason. Callers keep the answer (a function-local static).
void* OpenModuleSymbol(const char* file, const char* symbol);

// The table of functions that the module's entry `symbol` (a function taking nothing)
// gives; null when the module cannot serve.
template <class Table>
const Table* OpenModuleTable(const char* file, const char* symbol) {
    using Entry = const Table* (*)();
    const auto entry = reinterpret_cast<Entry>(OpenModuleSymbol(file, symbol));
    return entry ? entry() : nullptr;
}

}  // namespace platform
