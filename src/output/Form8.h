#pragma once
// The window "保存ファイル名入力": the save folder, its picture files, the file name, and the
// wait notice of the list save. Shown modal; OK or the timer hides it. It cannot be closed
// from its title bar.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "shell/FolderLists.h"

namespace av {

class Program;

class Form8 : public QWidget {
    Q_OBJECT
public:
    explicit Form8(Program& program);
    Program& program;

    QLabel *Label1, *Label2, *Label6, *Label3, *Label4, *Label5;
    FileList* File1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QTimer* Timer1;

    // Shows the window modal and returns once it is hidden.
    void showModal();

protected:
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace av
