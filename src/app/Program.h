#pragma once
// The program: owns the application state and the windows, and runs start-up.
// A test builds a fresh program in one line: Program p(fakePlatform, folder).
#include <QObject>
#include <QSizeF>
#include <QString>
#include <memory>

#include "platform/Platform.h"
#include "shell/AppState.h"

namespace av {

class Form1;
class Form2;
class Form3;
class Form4;
class Form5;
class Form6;
class Form7;
class Form8;

class Program : public QObject {
    Q_OBJECT
public:
    // `startFolder` is the current folder at launch (where KELM01.INI is read);
    // `programFolder` holds the executable and becomes the current folder afterwards.
    Program(Platform& platform, QString startFolder, QString programFolder);
    ~Program() override;

    AppState state;
    Platform& platform;

    // The start-up sequence. On a missing or broken settings file it shows the message,
    // ends the application and returns false; no window is left.
    bool start();

    // Windows come into being on first use and are kept; Form4 and Form8 can be
    // unloaded and come back fresh.
    Form1* form1();
    Form2* form2();
    Form3* form3();
    Form4* form4();
    Form5* form5();
    Form6* form6();
    Form7* form7();
    Form8* form8();
    bool form4Loaded() const { return form4_ != nullptr; }
    bool form6Loaded() const { return form6_ != nullptr; }
    bool form8Loaded() const { return form8_ != nullptr; }
    void unloadForm4();
    void unloadForm8();

    // The screen's size in twips, read when asked.
    QSizeF screen() const { return platform.screenTwips(); }
    double screenWidth() const { return screen().width(); }
    double screenHeight() const { return screen().height(); }

    // The folder where KELM01.INI is saved (the current folder after start-up).
    QString currentFolder() const { return currentFolder_; }
    // The folder the program was started in.
    QString startFolder() const { return startFolder_; }

    // Ends the application: closes every window. Safe to call more than once.
    void endApplication();
    bool ended() const { return ended_; }

signals:
    void ending();

private:
    void connectHandlers();
    QString startFolder_;
    QString programFolder_;
    QString currentFolder_;
    bool ended_ = false;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<Form4> form4_;
    std::unique_ptr<Form5> form5_;
    std::unique_ptr<Form6> form6_;
    std::unique_ptr<Form7> form7_;
    std::unique_ptr<Form8> form8_;
};

}  // namespace av
