#pragma once
// The album title window "アルバム題名入力": the title text, its font and size. Shown
// modal; OK only hides it, so the choices stay for the next showing.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace av {

class Program;

class Form6 : public QWidget {
    Q_OBJECT
public:
    explicit Form6(Program& program);
    Program& program;

    QLineEdit* Text1;
    QLabel *Label3, *Label2;
    QComboBox *Combo2, *Combo1;
    QPushButton* Command1;

    // Shows the window modal and returns once it is hidden.
    void showModal();

protected:
    // Closing from the title bar discards the choices: the window then holds what a
    // freshly loaded one holds (the current title, "16", "標準ゴシック").
    void closeEvent(QCloseEvent* e) override;

private:
    void fillAsLoaded();
};

}  // namespace av
