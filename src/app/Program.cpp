/*
 * Makes each window on first use through its accessor, runs the numbered start-up steps on them
 * and tears them down. The constructor installs the accessibility factory before any window
 * exists; start() then reads KELM01.INI from the start folder, fills the layout state, moves to
 * the program folder, connects every feature's handlers and only then shows the main window.
 * endApplication() emits ending once, hides whatever windows were made and asks the platform to
 * quit.
 */
#include "app/Program.h"

#include <QDir>

#include "colour/Form4.h"
#include "common/Fonts.h"
#include "common/EditableList.h"
#include "common/NumberRules.h"
#include "list/Form2.h"
#include "output/Form5.h"
#include "output/Form6.h"
#include "output/Form8.h"
#include "shell/Form1.h"
#include "shell/Form7.h"
#include "a11y/Factory.h"
#include "app/Handlers.h"
#include "shell/SettingsFile.h"
#include "single/Form3.h"

namespace av {

namespace {
// Shown when the settings cannot be loaded or the screen size does not convert; start-up then
// ends.
const QString kStartFailure =
    QStringLiteral("初期設定データファイル KELM01.INI  が無いか。壊れています。起動できません。");
}

Program::Program(Platform& p, QString startFolder, QString programFolder)
    : platform(p),
      startFolder_(std::move(startFolder)),
      programFolder_(std::move(programFolder)),
      currentFolder_(startFolder_) {
    twips::setPerPixel(platform.twipsPerPixel());
    // Before any window exists: Qt keeps the first view it gives of each control.
    a11y::installFactory();
    fonts::hintTextAlikeOnEveryScreen();
}

// Reset in reverse order of their numbers, so the main window goes last.
Program::~Program() {
    // Windows refer to the program; destroy them while it still exists.
    form8_.reset();
    form6_.reset();
    form5_.reset();
    form4_.reset();
    form7_.reset();
    form3_.reset();
    form2_.reset();
    form1_.reset();
}

// Each accessor makes its window on the first call and hands out the same one until the program is
// destroyed or, for Form4 and Form8, unloaded.
Form1* Program::form1() {
    if (!form1_) form1_ = std::make_unique<Form1>(*this);
    return form1_.get();
}
Form2* Program::form2() {
    if (!form2_) form2_ = std::make_unique<Form2>(*this);
    return form2_.get();
}
Form3* Program::form3() {
    if (!form3_) form3_ = std::make_unique<Form3>(*this);
    return form3_.get();
}
Form4* Program::form4() {
    if (!form4_) form4_ = std::make_unique<Form4>(*this);
    return form4_.get();
}
Form5* Program::form5() {
    if (!form5_) form5_ = std::make_unique<Form5>(*this);
    return form5_.get();
}
Form6* Program::form6() {
    if (!form6_) form6_ = std::make_unique<Form6>(*this);
    return form6_.get();
}
Form7* Program::form7() {
    if (!form7_) form7_ = std::make_unique<Form7>(*this);
    return form7_.get();
}
Form8* Program::form8() {
    if (!form8_) form8_ = std::make_unique<Form8>(*this);
    return form8_.get();
}
void Program::unloadForm4() {
    // release() gives up ownership at once, so form4Loaded() turns false and the next form4()
    // makes a fresh window, while deleteLater() deletes the old one only once control returns to
    // the event loop.
    if (form4_) form4_.release()->deleteLater();
}
void Program::unloadForm8() {
    if (form8_) form8_.release()->deleteLater();
}

bool Program::start() {
    Form1* f1 = form1();
    // 1-2: the slideshow clock stopped, five seconds chosen.
    f1->Timer1->stop();
    f1->Combo1->clear();
    f1->Combo1->addItems({"3", "5", "7", "10", "15", "20"});
    setBoxText(f1->Combo1, QStringLiteral("5"));

    // 3: the single-image window, hidden, showing only its number label.
    Form3* f3 = form3();
    f3->Label1->hide();
    f3->Label2->hide();
    f3->Label5->hide();
    f3->Label6->hide();
    f3->Label9->hide();
    f3->Label3->show();

    // 4: thin frames, matching the check mark of "縁有".
    f1->Imagex0->setBorder(true);
    Form2* f2 = form2();
    f2->Imagex.templ()->setBorder(true);
    f2->Labelx.templ()->setBorder(true);
    f3->Image1->setBorder(true);

    // 5: the sheet as large as the screen.
    const QSizeF scr = screen();
    f2->Picture1->setWidth(scr.width());
    // sw is read back from Picture1 after setting it, not taken from scr.
    state.sw = f2->Picture1->Width();
    f2->Picture1->setHeight(scr.height());

    // 6-7
    f2->Labelx.templ()->hide();
    f2->Text1->hide();
    f3->Label3->setCaption(QStringLiteral("  N0. 1"));

    // 8-11: one guarded block; any failure ends the application with the message.
    bool ok = false;
    if (const auto settings = loadSettings(startFolder_)) {
        Form7* f7 = form7();
        const auto& s = *settings;
        setBoxText(f7->Combo1, QString::number(s.topmargin));
        setBoxText(f7->Combo2, QString::number(s.xspace));
        setBoxText(f7->Combo3, QString::number(s.yspace));
        setBoxText(f7->Combo4, QString::number(s.midasix));
        setBoxText(f7->Combo5, QString::number(s.midasiy));
        // When this check fails, ok stays false and start-up ends just as for a missing or broken
        // file, with the same message.
        const auto pw = toInt32(scr.width());
        const auto ph = toInt32(scr.height());
        if (pw && ph) {
            // The layout state is written only when both sizes converted; the Form7 boxes above
            // are filled either way.
            state.layout = s;
            state.scrwidth = static_cast<float>(scr.width());
            state.scrheight = static_cast<float>(scr.height());
            state.pwidth3 = *pw;
            state.pheight3 = *ph;
            ok = true;
        }
    }
    if (!ok) {
        // The message comes first; endApplication() then hides the windows already made and asks
        // the platform to quit.
        platform.message(kStartFailure, QString(), Buttons::Ok);
        endApplication();
        return false;
    }

    // 12: the program's own folder becomes the current folder.
    if (QDir::setCurrent(programFolder_)) currentFolder_ = programFolder_;

    // Handlers are connected only after the settings are loaded and the folder is set, and before
    // the main window shows.
    connectHandlers();

    // 13
    f1->show();
    f1->placeAtDesignPosition();
    return true;
}

void Program::connectHandlers() {
    // The order follows Handlers.h: the extras' shared menu before each addition's items, and the
    // accessibility announcements last.
    app::connectHandlers(*this);
    shell::connectHandlers(*this);
    list::connectHandlers(*this);
    single::connectHandlers(*this);
    slideshow::connectHandlers(*this);
    output::connectHandlers(*this);
    colour::connectHandlers(*this);
    extras::connectHandlers(*this);
    sheetfile::connectHandlers(*this);
    formats::connectHandlers(*this);
    sheetprint::connectHandlers(*this);
    thumbcache::connectHandlers(*this);
    colourmanagement::connectHandlers(*this);
    history::connectHandlers(*this);
    metadata::connectHandlers(*this);
    a11y::connectHandlers(*this);
}

void Program::endApplication() {
    // ended_ is set before ending is emitted, so a slot that calls back here returns at once and
    // the signal goes out only once.
    if (ended_) return;
    ended_ = true;
    emit ending();
    // Windows never made are null and skipped; the main window is hidden last.
    for (QWidget* w : std::initializer_list<QWidget*>{form2_.get(), form3_.get(), form4_.get(), form5_.get(),
                                                      form6_.get(), form7_.get(), form8_.get(), form1_.get()})
        if (w) w->hide();
    platform.quit();
}

}  // namespace av
