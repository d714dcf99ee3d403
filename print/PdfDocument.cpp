// SPDX-License-Identifier: MIT
#include "print/PdfDocument.h"

#include "platform/QtCanvas.h"
#include "print/PrinterError.h"

#include <QCoreApplication>
#include <QHashSeed>

namespace {

// The time SOURCE_DATE_EPOCH names, if it names one.
std::optional<QDateTime> SourceDate() {
    bool number = false;
    const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&number);
    if (!number || seconds < 0)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// A PDF number as Qt writes one: digits and a blank.
qint64 NumberAt(const QByteArray& pdf, qsizetype at) {
    return pdf.mid(at, pdf.indexOf('\n', at) - at).trimmed().toLongLong();
}

} // namespace

PdfDocument::PdfDocument(const PageSetup& page, const QString& title) : date(SourceDate()) {
    // Qt embeds the faces in the order of a hash table, which is seeded at random per run unless told.
    if (date)
        QHashSeed::setDeterministicGlobalSeed();
    buffer.open(QIODevice::WriteOnly);
    writer.setResolution(page.dpi);
    writer.setPageLayout(page.Layout());
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::applicationName());
}

PdfDocument::~PdfDocument() {
    canvas.reset();
    if (painter.isActive())
        painter.end();
}

Canvas& PdfDocument::NewPage() {
    canvas.reset();
    const bool begun = painter.isActive() ? writer.newPage() : painter.begin(&writer);
    if (!begun)
        throw PrinterError(QStringLiteral("印刷を開始できませんでした。プリンタの設定を確かめてください"));
    canvas = std::make_unique<QtCanvas>(painter);
    return *canvas;
}

QByteArray PdfDocument::Finish() {
    canvas.reset();
    if (painter.isActive())
        painter.end();
    return date ? Dated(buffer.data(), *date) : buffer.data();
}

QByteArray PdfDocument::Dated(QByteArray pdf, const QDateTime& date) {
    // Qt dates a document by the clock in local time, in the information dictionary it writes first: every
    // object behind it in the cross-reference table moves with the date's length.
    const QByteArray key = "/CreationDate (";
    const qsizetype start = pdf.indexOf(key) + key.size();
    const qsizetype end = pdf.indexOf(')', start);
    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    if (start < key.size() || end < 0 || xref < end)
        return pdf;
    const QByteArray stamp = "D:" + date.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z";
    const qsizetype shift = stamp.size() - (end - start);
    pdf.replace(start, end - start, stamp);
    // "xref", "0 count", then an entry of 20 bytes for each object: its offset in 10 digits, the generation,
    // and n for an object in use.
    const qsizetype first = xref + shift + 6;
    const qsizetype entries = pdf.indexOf('\n', first) + 1;
    const qint64 count = pdf.mid(first, entries - first).split(' ').value(1).trimmed().toLongLong();
    for (qsizetype entry = entries; entry < entries + 20 * count; entry += 20)
        if (const qint64 offset = pdf.mid(entry, 10).toLongLong(); pdf[entry + 17] == 'n' && offset > start)
            pdf.replace(entry, 10, QByteArray::number(offset + shift).rightJustified(10, '0'));
    const qsizetype startxref = pdf.lastIndexOf("startxref\n") + 10;
    pdf.replace(startxref, pdf.indexOf('\n', startxref) - startxref,
                QByteArray::number(NumberAt(pdf, startxref) + shift) + ' ');
    return pdf;
}
