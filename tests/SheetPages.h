// SPDX-License-Identifier: MIT
#pragma once

#include "problem/MixedNumber.h"
#include "tests/Exact.h"
#include "tests/PdfText.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

// The worksheet pages of a PDF file, read back from their text.

// A problem as drawn: an improper operand has no whole part.
struct PageProblem {
    MixedNumber dividend, divisor;

    friend bool operator==(const PageProblem&, const PageProblem&) = default;
};

struct WorksheetPage {
    QString printNumber;
    std::vector<PageProblem> problems;
    // Why the page could not be read; empty when it was.
    QString fault;
};

// The texts a number is drawn with: the whole part (alone, or 0 for zero) and the fraction's two.
inline QStringList DrawnTexts(const MixedNumber& m) {
    QStringList texts;
    if (m.Whole > 0 || m.Numer == 0)
        texts << QString::number(m.Whole);
    if (m.Numer > 0)
        texts << QString::number(m.Numer) << QString::number(m.Denom);
    return texts;
}

// A number from the texts it is drawn with: a whole part, a fraction, or both.
inline std::optional<MixedNumber> FromTexts(const QStringList& texts) {
    QList<int32_t> n;
    for (const QString& text : texts) {
        bool number = false;
        n << text.toInt(&number);
        if (!number)
            return std::nullopt;
    }
    switch (n.size()) {
    case 1:
        return MixedNumber{n[0], 0, 0};
    case 2:
        return MixedNumber{0, n[0], n[1]};
    case 3:
        return MixedNumber{n[0], n[1], n[2]};
    }
    return std::nullopt;
}

// Page (from 1) of pdf, drawn with the instruction given. pdftotext -raw keeps the order the page was
// drawn in: each number's whole part, numerator and denominator, then the sign; signs and numbers on one
// line may run together. An answer is as many texts as the exact quotient is drawn with. A pupil's name,
// when given, is drawn last, on a line of its own.
inline WorksheetPage ReadWorksheetPage(const QString& pdf, int page, const QString& instruction, bool answers,
                                       const QString& name = {}) {
    QString text = PdfText(pdf, true, page);

    WorksheetPage sheet;
    if (!name.isEmpty()) {
        text = text.trimmed();
        const qsizetype last = text.lastIndexOf('\n') + 1;
        if (text.mid(last).simplified().remove(' ') != QString(name).simplified().remove(' ')) {
            sheet.fault = "no name " + name + " at the end: " + text.mid(last);
            return sheet;
        }
        text.truncate(last);
    }
    const auto header = QRegularExpression("^分数のわり算 問題No\\.(-?\\d+)\\n（\\s*）\\n").match(text);
    if (!header.hasMatch() || text.indexOf(instruction, header.capturedEnd()) != header.capturedEnd()) {
        sheet.fault = "no heading and instruction: " + text.left(200);
        return sheet;
    }
    sheet.printNumber = header.captured(1);
    QString grid = text.mid(header.capturedEnd() + instruction.size());
    grid.replace("÷", " ÷ ").replace("＝", " ＝ ");
    const QStringList texts = grid.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);

    qsizetype at = 0;
    const auto until = [&](const QString& sign) {
        QStringList part;
        while (at < texts.size() && texts[at] != sign)
            part << texts[at++];
        ++at;
        return part;
    };
    while (at < texts.size()) {
        const auto dividend = FromTexts(until("÷"));
        const auto divisor = FromTexts(until("＝"));
        if (!dividend || !divisor || at > texts.size()) {
            sheet.fault = QString("problem %1 unreadable near: %2")
                              .arg(sheet.problems.size() + 1)
                              .arg(texts.mid(at - 8, 16).join(' '));
            return sheet;
        }
        const PageProblem problem{*dividend, *divisor};
        if (answers) {
            const QStringList expected = DrawnTexts(ExactQuotient(problem.dividend, problem.divisor));
            const QStringList drawn = texts.mid(at, expected.size());
            at += expected.size();
            if (drawn != expected) {
                sheet.fault = QString("problem %1: answer %2, not %3")
                                  .arg(sheet.problems.size() + 1)
                                  .arg(drawn.join(' '), expected.join(' '));
                return sheet;
            }
        }
        sheet.problems.push_back(problem);
    }
    return sheet;
}

// The words pdftotext -bbox finds on the line of a page's bracket "（　…　）", between its parentheses.
struct BracketLine {
    QString name;        // the words in order, without blanks
    bool inside = false; // every word between the parentheses' own boxes, and within their height
    QString fault;       // why the bracket was not found; empty when it was
};

inline BracketLine ReadBracketLine(const QString& pdf, int page) {
    QProcess pdftotext;
    pdftotext.start("pdftotext",
                    {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    pdftotext.waitForFinished();
    const QString boxes = QString::fromUtf8(pdftotext.readAllStandardOutput());
    struct Word {
        double xMin, yMin, xMax, yMax;
        QString text;
    };
    std::vector<Word> words;
    const QRegularExpression word(
        "xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)<");
    for (auto m = word.globalMatch(boxes); m.hasNext();) {
        const auto w = m.next();
        words.push_back({w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                         w.captured(4).toDouble(), w.captured(5)});
    }
    const auto find = [&](const QString& text) {
        return std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == text; });
    };
    const auto open = find("（"), close = find("）");
    BracketLine line;
    if (open == words.end() || close == words.end()) {
        line.fault = "no bracket on page " + QString::number(page);
        return line;
    }
    std::vector<Word> between;
    for (const Word& w : words)
        if (&w != &*open && &w != &*close && w.yMax > open->yMin && w.yMin < open->yMax &&
            w.xMax > open->xMin && w.xMin < close->xMax)
            between.push_back(w);
    std::sort(between.begin(), between.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
    line.inside = true;
    for (const Word& w : between) {
        line.name += w.text;
        line.inside = line.inside && w.xMin >= open->xMax && w.xMax <= close->xMin && w.yMin >= open->yMin &&
                      w.yMax <= open->yMax;
    }
    return line;
}
