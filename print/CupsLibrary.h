// SPDX-License-Identifier: MIT
#pragma once

#include <cups/cups.h>

// The functions of libcups the printer calls, each under its own name and type.
#define CUPS_LIBRARY_FUNCTIONS(F)                                                                            \
    F(cupsAddOption)                                                                                         \
    F(cupsCancelDestJob)                                                                                     \
    F(cupsCheckDestSupported)                                                                                \
    F(cupsCopyDestInfo)                                                                                      \
    F(cupsCreateDestJob)                                                                                     \
    F(cupsDoRequest)                                                                                         \
    F(cupsEncryption)                                                                                        \
    F(cupsFindDestDefault)                                                                                   \
    F(cupsFinishDestDocument)                                                                                \
    F(cupsFreeDestInfo)                                                                                      \
    F(cupsFreeDests)                                                                                         \
    F(cupsFreeOptions)                                                                                       \
    F(cupsGetDestMediaByIndex)                                                                               \
    F(cupsGetDestMediaCount)                                                                                 \
    F(cupsGetNamedDest)                                                                                      \
    F(cupsGetOption)                                                                                         \
    F(cupsServer)                                                                                            \
    F(cupsStartDestDocument)                                                                                 \
    F(cupsWriteRequestData)                                                                                  \
    F(httpAssembleURIf)                                                                                      \
    F(httpClose)                                                                                             \
    F(httpConnect2)                                                                                          \
    F(httpError)                                                                                             \
    F(httpGetStatus)                                                                                         \
    F(httpSetTimeout)                                                                                        \
    F(ippAddString)                                                                                          \
    F(ippDelete)                                                                                             \
    F(ippFindAttribute)                                                                                      \
    F(ippGetCollection)                                                                                      \
    F(ippGetInteger)                                                                                         \
    F(ippGetResolution)                                                                                      \
    F(ippGetStatusCode)                                                                                      \
    F(ippGetString)                                                                                          \
    F(ippNewRequest)                                                                                         \
    F(ippPort)                                                                                               \
    F(pwgMediaForLegacy)                                                                                     \
    F(pwgMediaForPPD)                                                                                        \
    F(pwgMediaForPWG)                                                                                        \
    F(pwgMediaForSize)

// A table of function pointers, through which callers write Cups().httpClose(http) where linked
// code would write httpClose(http). The one list both declares the members here and fills them in
// Open(), so a function added to it gets its member and its lookup together, and a call to one not
// listed does not compile. The members have no initialisers: a local CupsLibrary holds
// indeterminate pointers until Open() has filled it. Cups() returns only a full table, so callers
// need not test a pointer for null; in return, one listed function the installed library lacks
// makes every use of Cups() raise PrinterError.
struct CupsLibrary {
// The type is taken from the declaration in cups.h: httpClose becomes decltype(&::httpClose)
// httpClose, a pointer to a function that takes an http_t* and returns nothing. Calls through the
// table are therefore checked like direct ones, and httpAssembleURIf keeps its variable arguments.
// decltype does not evaluate its operand, so this needs no symbol from libcups at link time. The
// leading :: picks the global function, not the member of the same name being declared.
#define CUPS_LIBRARY_POINTER(name) decltype(&::name) name;
    // No separator stands between the entries of the list, so the macro passed in must end its own
    // declaration or statement, as this one does with its semicolon. Members follow the order of
    // the list, but they are filled by name, so reordering it is harmless within one build. The
    // list itself stays defined after the struct, because Open() expands it again.
    CUPS_LIBRARY_FUNCTIONS(CUPS_LIBRARY_POINTER)
#undef CUPS_LIBRARY_POINTER
};

// libcups, opened at the first call rather than with the program: it brings TLS, Kerberos and Avahi, some
// 8 ms and 3.4 MB of the window's start, for a printer that many a run never uses. Raises PrinterError when
// the library cannot be opened or lacks a function. A build with LINK_LIBCUPS links it instead.
const CupsLibrary& Cups();
