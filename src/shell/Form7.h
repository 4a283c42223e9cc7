#pragma once
// The detailed settings window "詳細設定": the five layout values in editable lists.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace av {

class Program;

class Form7 : public QWidget {
    Q_OBJECT
public:
    explicit Form7(Program& program);
    Program& program;

    QGroupBox *Frame1, *Frame2;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
    QComboBox *Combo1, *Combo2, *Combo3, *Combo4, *Combo5;
    QPushButton *Command1, *Command2, *Command3;

    // The five boxes in the order of the settings file.
    QComboBox* box(int i) const;

protected:
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace av
