// SPDX-License-Identifier: MIT
#include "ui/Application.h"

#include "platform/ApplicationTitle.h"
#include "platform/Fonts.h"
#include "ui/ProgramIcon.h"
#include "ui/QtTextsJa.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Gives the application its name, desktop file and icon, then installs the translators and font
// substitutions. Both translators are children of app and are destroyed with it.
void InitializeApplication(QApplication& app) {
    // Not the display name: Qt would append it to every window caption.
    QApplication::setApplicationName(ApplicationTitle);
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.bunsuwarizan.bunsuwarizan"));
    QApplication::setWindowIcon(ProgramIcon());
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    // Qt asks the translator installed last first, so these texts take precedence over qtbase, and
    // they work without its file.
    QApplication::installTranslator(new QtTextsJa(&app));
    InstallFaceSubstitutions();
}
