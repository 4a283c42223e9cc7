// A window of another program, kept above the others, that the end-to-end tests put over
// the program's windows: a plain red window titled "cover".
//
//   e2e_cover_window LEFT TOP WIDTH HEIGHT      (pixels; runs until it is killed)
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 5) {
        qWarning("usage: %s LEFT TOP WIDTH HEIGHT", argv[0]);
        return 2;
    }
    QWidget cover(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    cover.setWindowTitle(QStringLiteral("cover"));
    QPalette red = cover.palette();
    red.setColor(QPalette::Window, Qt::red);
    cover.setPalette(red);
    cover.setAutoFillBackground(true);
    cover.setGeometry(atoi(argv[1]), atoi(argv[2]), atoi(argv[3]), atoi(argv[4]));
    cover.show();
    return app.exec();
}
