// SPDX-License-Identifier: MIT
#include "print/PrinterSetupDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPushButton>
#include <QTimer>

#include <cups/ppd.h>

namespace {

// Where Qt's print engine keeps the driver file's options chosen in the dialog (name, value, ...).
constexpr auto QueueOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Qt's dialog opens on the desktop's defaults whatever its QPrinter holds, but for copies, collation, duplex
// and colour; the PDF file entry exists only once it shows. This sets the rest through Qt's own widgets as
// it shows: the destination, and on the confirmed destination the properties (paper and the driver's
// options), set in a properties dialog that Qt is made to open off the screen and that is accepted, so
// that they are also what OK gives without the user opening it.
class ConfirmedChoices : public QObject {
public:
    ConfirmedChoices(QPrintDialog& dialog, const PrintSettings& confirmed)
        : dialog(dialog), confirmed(confirmed) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog && event->type() == QEvent::Show && !shown) {
            shown = true;
            auto* printers = dialog.findChild<QComboBox*>("printers");
            if (!confirmed.file.isEmpty()) {
                printers->setCurrentIndex(printers->count() - 1);
                dialog.findChild<QLineEdit*>("filename")->setText(confirmed.file);
            }
            PresetProperties();
            // Qt makes the properties afresh for every destination: back on the confirmed one, they are
            // preset again.
            connect(printers, &QComboBox::currentIndexChanged, this, &ConfirmedChoices::PresetProperties);
        } else if (watched == &dialog && event->type() == QEvent::ChildAdded && presetting) {
            // Told while the child is being made, before it is a dialog.
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) {
                properties = static_cast<QWidget*>(child);
                properties->setAttribute(Qt::WA_DontShowOnScreen);
                properties->installEventFilter(this);
            }
        } else if (watched == properties && event->type() == QEvent::Show && presetting) {
            // Closed from its own event loop: closed within its Show, it would leave that loop running.
            QTimer::singleShot(0, properties, [this] {
                if (auto* shownProperties = qobject_cast<QDialog*>(properties.data())) {
                    SetProperties(*shownProperties);
                    shownProperties->accept();
                }
            });
        }
        return false;
    }

private:
    bool OnConfirmedDestination() const {
        const auto* printers = dialog.findChild<QComboBox*>("printers");
        const bool file = printers->currentIndex() == printers->count() - 1;
        return confirmed.confirmed &&
               (confirmed.file.isEmpty() ? !file && printers->currentText() == confirmed.queue : file);
    }

    void PresetProperties() {
        if (!OnConfirmedDestination())
            return;
        presetting = true;
        dialog.findChild<QPushButton*>("properties")->click();
        presetting = false;
        if (properties) {
            properties->removeEventFilter(this);
            properties->setAttribute(Qt::WA_DontShowOnScreen, false);
        }
    }

    // Each of Qt's combo boxes of a driver option holds the option (ppd_option_t) in "_q_ppd_option" and
    // the index of each choice as its item's data.
    void SetProperties(QDialog& dialog) const {
        if (confirmed.paper)
            if (auto* sizes = dialog.findChild<QComboBox*>("pageSizeCombo"))
                for (int i = 0; i < sizes->count(); ++i)
                    if (sizes->itemData(i).value<QPageSize>().isEquivalentTo(*confirmed.paper))
                        sizes->setCurrentIndex(i);
        for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
            const QVariant held = combo->property("_q_ppd_option");
            const auto* option = held.isValid() ? qvariant_cast<const ppd_option_t*>(held) : nullptr;
            if (!option)
                continue;
            // Qt lists only the choices unlike the driver's default: an option not listed had that default.
            const qsizetype at = confirmed.queueOptions.indexOf(QLatin1String(option->keyword));
            const QByteArray wanted = at >= 0 && at % 2 == 0 ? confirmed.queueOptions.value(at + 1).toUtf8()
                                                             : QByteArray(option->defchoice);
            for (int choice = 0; choice < option->num_choices; ++choice)
                if (wanted == option->choices[choice].choice)
                    combo->setCurrentIndex(combo->findData(choice));
        }
    }

    QPrintDialog& dialog;
    const PrintSettings& confirmed;
    bool shown = false, presetting = false;
    QPointer<QWidget> properties;
};

// Qt asks before choosing a file that exists. The program writes over the chosen file only when it is
// chosen afresh; chosen again once a command wrote it, it is written beside, and Qt's question would be
// wrong. Qt's check skips a disabled name field; the button box tells of the click before it accepts.
void AskOnlyBeforeWritingOver(QPrintDialog& dialog, const QString& writtenBeside) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    auto* name = dialog.findChild<QLineEdit*>("filename");
    if (!buttons || !name || writtenBeside.isEmpty())
        return;
    QObject::connect(buttons, &QDialogButtonBox::clicked, name, [=](QAbstractButton* button) {
        const QFileInfo chosen(name->text());
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole && name->isEnabled() &&
            chosen.isFile() && chosen == QFileInfo(writtenBeside))
            name->setEnabled(false);
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, name, [=] { name->setEnabled(true); });
}

} // namespace

std::optional<PrintSettings> RunPrinterSetupDialog(QWidget* parent, const PrintSettings& current,
                                                   const QString& writtenBeside) {
    QPrinter candidate(QPrinter::HighResolution);
    // Qt names the PDF file it offers after the document.
    candidate.setDocName(QCoreApplication::applicationName());
    if (!current.queue.isEmpty())
        candidate.setPrinterName(current.queue);
    if (current.paper)
        candidate.setPageSize(*current.paper);
    candidate.setCopyCount(current.copies);
    candidate.setCollateCopies(current.collate);
    candidate.setDuplex(current.duplex);
    candidate.setColorMode(current.colorMode);

    QPrintDialog dialog(&candidate, parent);
    dialog.setWindowTitle(QStringLiteral("印刷設定"));
    // Qt's defaults less the page range, which the program does not print by.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    AskOnlyBeforeWritingOver(dialog, writtenBeside);
    ConfirmedChoices choices(dialog, current);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    PrintSettings chosen;
    chosen.confirmed = true;
    if (candidate.outputFormat() == QPrinter::PdfFormat)
        chosen.file = candidate.outputFileName();
    else
        chosen.queue = candidate.printerName();
    chosen.paper = candidate.pageLayout().pageSize();
    chosen.copies = candidate.copyCount();
    chosen.collate = candidate.collateCopies();
    chosen.duplex = candidate.duplex();
    chosen.colorMode = candidate.colorMode();
    chosen.queueOptions = candidate.printEngine()->property(QueueOptionsKey).toStringList();
    return chosen;
}
