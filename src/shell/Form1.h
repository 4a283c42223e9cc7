#pragma once
// The main window "操作メニュ": lists, buttons, preview and the whole menu bar.
// It builds its controls and menus; the feature folders connect their handlers.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QVector>

#include "common/AutoLabel.h"
#include "common/ImageControl.h"

namespace av {

class Program;
class DriveList;
class DirList;
class FileList;

struct Form1Menus {
    QAction *f1, *x21, *savebmp11, *x211, *albumsave1, *x2, *albam1, *x12, *p1, *clip1, *clip2;
    QVector<QAction*> f11, p11, clip11;
    QAction *m1, *x20, *m11x, *x24, *al1, *x1, *m12, *x22, *m13, *x23, *m14;
    QVector<QAction*> m11, al11, m121, m131, m141;
    QAction *m2, *x3, *scwid1, *x4, *m22;
    QVector<QAction*> m21, scwid11, m221;
    QAction* m3;
    QVector<QAction*> m31;
    QAction *m6, *m8, *m7, *m71, *m72, *m73, *shows1, *deteil1;
    QVector<QAction*> m711, m731, shows11;
};

// Removes every check mark of a menu array and marks item i.
void markOnly(const QVector<QAction*>& group, int i);
// The index of the checked item of a menu array, or -1.
int checkedIndex(const QVector<QAction*>& group);

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(Program& program);
    ~Form1() override;

    Program& program;

    ImageControl* Imagex0;  // the preview, Imagex(0)
    QFrame* Line1;
    DriveList* Drive1;
    QPushButton* Command10;
    DirList* Dir1;
    FileList* File1;
    AutoLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label8, *Label9, *Label10, *Label11;
    QCheckBox *Check1, *Check2, *Check3;
    QLineEdit *Text1, *Text2;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8, *Command9,
        *Command11;
    QComboBox* Combo1;
    QTimer* Timer1;
    Form1Menus menus;

    QWidget* client() const { return client_; }
    // Places the window so that its client area stands at the design place.
    void placeAtDesignPosition();

signals:
    void closing();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void buildMenus();
    QWidget* client_;
};

}  // namespace av
