#include "Fmain.h"
#include "Fonts.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    QGuiApplication::setDesktopFileName(QStringLiteral("bunsu-warizan"));
    InstallFaceSubstitutions();
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
