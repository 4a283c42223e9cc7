#pragma once
// Files dropped from a file manager onto the main window or the list window go onto the
// sheet, as files named on the command line do.
#include <QObject>

class QWidget;

namespace av {
class Program;
namespace app {

class FileDrops : public QObject {
    Q_OBJECT
public:
    explicit FileDrops(Program& p, QObject* parent = nullptr);
    // Lets the window take drops of files.
    void watch(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Program& p_;
};

}  // namespace app
}  // namespace av
