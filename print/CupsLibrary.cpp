// SPDX-License-Identifier: MIT
#include "print/CupsLibrary.h"

#include "print/PrinterError.h"

#include <dlfcn.h>

namespace {

#ifdef LINK_LIBCUPS
CupsLibrary Open() {
    CupsLibrary cups;
// Naming the functions directly makes the linker resolve them, so a missing one stops the build or
// the program's start, not this call.
#define CUPS_LIBRARY_TAKE(name) cups.name = &::name;
    CUPS_LIBRARY_FUNCTIONS(CUPS_LIBRARY_TAKE)
#undef CUPS_LIBRARY_TAKE
    return cups;
}
#else
const QString Missing = QStringLiteral("印刷システム (CUPS) のライブラリ libcups.so.2 を読み込めません");

CupsLibrary Open() {
    // Never closed: the library's own state (its connections, its settings) lives as long as the program.
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw PrinterError(Missing);
    CupsLibrary cups;
    bool complete = true;
// Each pointer's type comes from its member. One null result keeps complete false through the
// remaining lookups.
#define CUPS_LIBRARY_RESOLVE(name)                                                                           \
    cups.name = reinterpret_cast<decltype(cups.name)>(dlsym(library, #name));                                \
    complete = complete && cups.name;
    CUPS_LIBRARY_FUNCTIONS(CUPS_LIBRARY_RESOLVE)
#undef CUPS_LIBRARY_RESOLVE
    if (!complete) {
        // No function has been called through the table yet, so the handle can go.
        dlclose(library);
        throw PrinterError(Missing);
    }
    return cups;
}
#endif

} // namespace

const CupsLibrary& Cups() {
    // If Open() throws, the static stays uninitialised and the next call tries again.
    static const CupsLibrary cups = Open();
    return cups;
}
