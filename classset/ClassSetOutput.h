// SPDX-License-Identifier: MIT
#pragma once

#include "classset/InstructionFit.h"
#include "platform/UserError.h"
#include "problem/ClassSet.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

class Printer;

// Where a class set goes: its pages through printer (the problem pages alone when the answers are apart),
// the answer pages apart into a PDF file of their own, on the paper of the problem pages.
struct ClassSetTarget {
    Printer& printer;
    QByteArray answersFile; // as the system names it
};

// A part of a class set that did not go out. The message of the answers' part says what went out before,
// if anything did.
class ClassSetOutputError : public UserError {
public:
    enum Part { Pages, Answers };
    ClassSetOutputError(Part part, const QString& message) : UserError(message), part(part) {}
    const Part part;
};

// Told after each page is drawn: the pages drawn so far and all there are to draw. It may raise to end the
// class set, and then nothing has been sent or written.
using PageProgress = std::function<void(int drawn, int all)>;

// What went out.
struct ClassSetSent {
    QString done;               // where the pages went, as a sentence
    InstructionFit instruction; // on the first sheet drawn through the printer
};

// Draws every planned page of set with settings' instruction, names[s] in the bracket of sheet s (no names:
// none), and hands them over: the pages through target.printer in one job or one file, then the answers
// apart into their file. Every page is drawn before anything goes out. Raises ClassSetOutputError.
ClassSetSent SendClassSet(const ClassSet& set, const QStringList& names, const WorksheetSettings& settings,
                          const ClassSetTarget& target, const PageProgress& progress = {});

// One sentence for what was made and where it went, what any two sheets share, and then more (the seed).
QString ClassSetSummary(const ClassSet& set, const QString& done, const QString& more = {});

// The warning of an instruction its line does not hold; empty when it fits.
QString InstructionWarning(const InstructionFit& fit);
