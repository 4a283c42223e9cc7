// Runs the program on the real platform with thumbnails placed straight onto the sheet
// (as the window tests place them), selects one, uses "画像一覧から" and keeps running, so
// that another process can read the system clipboard. Prints "copied" when done.
//
// Usage: e2e_clipboard_driver SETTINGS_FOLDER SELECTED_NUMBER PICTURE...
#include <QApplication>
#include <QTextStream>

#include "common/Fonts.h"
#include "list/Form2.h"
#include "platform/QtPlatform.h"
#include "shell/Form1.h"
#include "shell/Program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        QTextStream(stderr) << "usage: e2e_clipboard_driver SETTINGS_FOLDER SELECTED_NUMBER PICTURE...\n";
        return 2;
    }
    av::fonts::installSubstitutions();
    av::QtPlatform platform;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    av::Program program(platform, folder, folder);
    if (!program.start()) return 1;
    av::Form2* f2 = program.form2();
    for (int i = 3; i < argc; ++i) {
        QString error;
        av::PicturePtr picture = av::Picture::load(QString::fromLocal8Bit(argv[i]), &error);
        if (!picture) {
            QTextStream(stderr) << "cannot load " << argv[i] << ": " << error << "\n";
            return 1;
        }
        const int n = i - 2;
        auto* e = f2->Imagex.load(n);
        e->setPicture(picture);
        e->setGeometryTw(240 + (n - 1) * 1440, 720, 1200, 900);
        e->show();
        program.state.maxid = static_cast<std::int16_t>(n);
    }
    f2->show();
    // As a double-click on the thumbnail does: its number in the main window's Label2.
    program.form1()->Label2->setCaption(QString::fromLocal8Bit(argv[2]));
    program.form1()->menus.clip11[0]->trigger();
    QTextStream(stdout) << "copied" << Qt::endl;
    return app.exec();
}
