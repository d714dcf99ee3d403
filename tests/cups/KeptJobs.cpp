// SPDX-License-Identifier: MIT
// The jobs the keeping backend kept, read back for the tests.
#include "tests/PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>

namespace {

// The options as the scheduler gave them to the backend, parsed as CUPS parses them.
QMap<QString, QString> ParseOptions(const QByteArray& text) {
    cups_option_t* parsed = nullptr;
    const int count = cupsParseOptions(text.constData(), 0, &parsed);
    QMap<QString, QString> options;
    for (int i = 0; i < count; ++i)
        options.insert(QString::fromUtf8(parsed[i].name), QString::fromUtf8(parsed[i].value));
    cupsFreeOptions(count, parsed);
    return options;
}

} // namespace

QList<PrivateCups::KeptJob> PrivateCups::KeptJobs(int count) {
    // The backend writes the document last, once the rest is kept.
    const QDir kept(KeptFolder());
    QStringList documents;
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(50)) {
        documents = kept.entryList({"*.pdf"}, QDir::Files);
        if (documents.size() >= count && Run("lpstat", {"-o"}).trimmed().isEmpty())
            break;
    }
    // By job id: QCollator's numeric mode is lost in the C locale.
    const auto job = [](const QString& document) { return QFileInfo(document).completeBaseName().toInt(); };
    std::sort(documents.begin(), documents.end(),
              [&](const QString& a, const QString& b) { return job(a) < job(b); });

    QList<KeptJob> jobs;
    for (const QString& document : documents) {
        QFile said(kept.filePath(QFileInfo(document).completeBaseName() + ".job"));
        said.open(QIODevice::ReadOnly);
        const QList<QByteArray> fields = said.readAll().split('\0');
        jobs.append({kept.filePath(document), QString::fromUtf8(fields.value(0)),
                     QString::fromUtf8(fields.value(1)), fields.value(2).toInt(),
                     ParseOptions(fields.value(3))});
    }
    return jobs;
}
