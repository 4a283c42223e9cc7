/*
 * Wires the Form4 picker to the program and sends a picked colour either to the caption
 * backgrounds or to the window backgrounds, each as an undoable history step. openPicker connects
 * the form's signals once, marked by a dynamic property on the form. closePicker hides and unloads
 * the form, so a form built afresh later has no mark and is wired again.
 */
#include "colour/ColourPicker.h"

#include "colour/Form4.h"
#include "history/SheetHistory.h"
#include "list/EachCaption.h"
#include "list/Form2.h"
#include "shell/Form1.h"
#include "app/Program.h"
#include "single/Form3.h"

namespace av::colour {

namespace {
// autoFillBackground is needed for a plain widget to paint its Window palette colour.
void setWindowBackground(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}
}  // namespace

void openPicker(Program& p) {
    Form4* f4 = p.form4();
    // The mark keeps the signals from being connected twice, which would apply each pick twice.
    if (!f4->property("avWired").toBool()) {
        f4->setProperty("avWired", true);
        QObject::connect(f4, &Form4::picked, &p, [&p](const QColor& c) { applyPickedColour(p, c); });
        // Closed from its title bar: nothing is applied, midasicol stays.
        QObject::connect(f4, &Form4::closing, &p, [&p] { p.unloadForm4(); });
    }
    f4->show();
    f4->raise();
    f4->activateWindow();
}

void closePicker(Program& p) {
    if (!p.form4Loaded()) return;
    p.form4()->hide();
    p.unloadForm4();
}

void applyPickedColour(Program& p, const QColor& c) {
    Form2* f2 = p.form2();
    // The mode is read at the moment of the pick, not when the picker was opened.
    if (p.state.midasicol == 1) {
        history::Change step(p, QStringLiteral("見出しの背景色"), {.captionLooks = true});
        forTemplateAndCaptions(p, [&c](AutoLabel* l) { l->setBackColor(c); });
        f2->Label1->setBackColor(c);
        closePicker(p);
        // Reset after the pick, so the next pick sets the background again.
        p.state.midasicol = 0;
        return;
    }
    {
        history::Change step(p, QStringLiteral("背景色"));
        applyBackground(p, c);
    }
    closePicker(p);
}

void applyBackground(Program& p, const QColor& c) {
    p.form1()->Label11->setBackColor(c);
    setWindowBackground(p.form2(), c);
    p.form2()->Picture1->setBackColor(c);
    p.form3()->setBackColor(c);
}

}  // namespace av::colour
