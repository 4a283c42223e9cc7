/*
 * Builds the main window "操作メニュ" and the helpers that create its controls and menu entries. The
 * constructor makes a central client widget, fills it with controls placed in twips by
 * buildControls, adds the menu bar in buildMenus, and then fixes the window size. Menu choices are
 * plain checkable actions grouped in QVectors by the array helper. markOnly and checkedIndex treat
 * each such vector as a one-of-many choice, since no exclusive action group links them. Closing
 * the window is accepted and announced through the closing signal.
 */
#include "shell/Form1.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>

#include "common/EditableList.h"
#include "common/Fonts.h"
#include "shell/FolderLists.h"
#include "app/Program.h"

namespace av {

namespace {
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kSansSerif = QStringLiteral("MS Sans Serif");

// The geometry is given in twips and converted by placeTw. An invalid (default) colour keeps the
// platform look; a valid one gets a grey border and, while pressed, a shade made darker by the
// factor 115.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, double l, double t, double w, double h,
                    const QColor& colour = QColor()) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    placeTw(b, l, t, w, h);
    if (colour.isValid()) {
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }"
                                        "QPushButton:pressed { background-color: %2; }")
                             .arg(colour.name(), colour.darker(115).name()));
    }
    return b;
}

// Every label starts transparent and without auto size. Callers that want a filled background or
// auto size turn it on afterwards, as Label2, Label4 and Label5 do.
AutoLabel* label(QWidget* parent, const char* name, const QString& caption, double l, double t, double w, double h,
                 bool autoSize = false) {
    auto* lb = new AutoLabel(parent, false);
    lb->setObjectName(QLatin1String(name));
    lb->setOpaque(false);
    lb->setGeometryTw(l, t, w, h);
    lb->setCaption(caption);
    lb->setAutoSize(autoSize);
    return lb;
}

// Every check box gets the ＭＳ ゴシック 9 point font, whatever the window font is.
QCheckBox* check(QWidget* parent, const char* name, const QString& caption, double l, double t, double w, double h) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    c->setFont(fonts::font(kGothic, 9));
    placeTw(c, l, t, w, h);
    return c;
}

// A caption of "-" yields a separator action, which still receives the object name, so separators
// such as x21 are stored like any other entry.
QAction* item(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
}

// Each item is checkable, carries its position in the "index" property and is named "name(i)", for
// example "m21(1)". Only the item at checkedAtStart starts checked, and the default -1 leaves the
// whole group unchecked. Nothing here keeps the choice exclusive; clicking an item toggles only
// that item.
QVector<QAction*> array(QMenu* menu, const char* name, const QStringList& captions, int checkedAtStart = -1) {
    QVector<QAction*> out;
    for (int i = 0; i < captions.size(); ++i) {
        QAction* a = menu->addAction(captions[i]);
        a->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        a->setCheckable(true);
        a->setChecked(i == checkedAtStart);
        a->setProperty("index", i);
        out << a;
    }
    return out;
}
}  // namespace

// Clears the whole group first, so an index outside the group, such as -1, leaves no item checked.
void markOnly(const QVector<QAction*>& group, int i) {
    for (QAction* a : group) a->setChecked(false);
    if (i >= 0 && i < group.size()) group[i]->setChecked(true);
}

// Scans from the first item, so when several items are checked the lowest index wins.
int checkedIndex(const QVector<QAction*>& group) {
    for (int i = 0; i < group.size(); ++i)
        if (group[i]->isChecked()) return i;
    return -1;
}

// client_ must exist before buildControls, because every control is parented to it and placed
// relative to it. The menus come after it, so the menu bar sits above the client area.
Form1::Form1(Program& p) : QMainWindow(nullptr), program(p) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("操作メニュ"));
    setWindowIcon(QIcon(QStringLiteral(":/app.png")));
    setFont(fonts::font(kGothic, 9.75));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    buildControls();
    buildMenus();
    // Fixed size, no maximise box.
    client_->setFixedSize(twips::toPx(8670), twips::toPx(4710));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // With SetFixedSize the main window's layout holds the window at its size hint, so the user
    // cannot resize it even where the window manager ignores the fixed-size hint.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

Form1::~Form1() = default;

// The menu bar height is taken off the design top of 615 twips so that the client area, not the
// top of the window, lands at the design place. For example, if toPx(615) is 41 and the menu bar
// is 22 px high, the window goes to y 19. A menu bar taller than the offset puts the window at y
// 0.
void Form1::placeAtDesignPosition() {
    const int menuH = menuBar()->sizeHint().height();
    move(twips::toPx(150), std::max(0, twips::toPx(615) - menuH));
}

// All positions are twips inside client_. Controls are created in the order of their design rows,
// from the top of the area downwards.
void Form1::buildControls() {
    QWidget* c = client_;
    Imagex0 = new ImageControl(c);
    Imagex0->setObjectName(QStringLiteral("Imagex(0)"));
    Imagex0->setStretch(true);
    Imagex0->setGeometryTw(144, 120, 2664, 1995);

    Line1 = new QFrame(c);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    placeTw(Line1, 0, 0, 8520, 15);

    // The drive list is created empty; its volumes and current drive are set only when a volume
    // source is given and a drive is chosen later.
    Drive1 = new DriveList(c);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    placeTw(Drive1, 3000, 120, 975, 315);

    Command10 = button(c, "Command10", QStringLiteral("フォルダー呼出"), 3960, 120, 1935, 315);
    Command10->setFont(fonts::font(kGothic, 9));

    Dir1 = new DirList(c);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    placeTw(Dir1, 3000, 480, 2895, 2340);

    // The file list is created with multiSelect true, and its pale green background matches the
    // colour of the "選択決定" button Command7.
    File1 = new FileList(c, true);
    File1->setObjectName(QStringLiteral("File1"));
    placeTw(File1, 6000, 120, 2535, 4185);
    File1->setStyleSheet(QStringLiteral("QListWidget { background-color: rgb(192, 255, 192); }"));

    Label1 = label(c, "Label1", QStringLiteral("表示番号"), 120, 2189, 855, 255);
    Label2 = label(c, "Label2", QString(), 1005, 2189, 525, 195);
    Label2->setOpaque(true);
    Label2->setBackColor(QColor(224, 224, 224));
    Label2->setLabelFont(fonts::font(kSansSerif, 8.25));
    Check2 = check(c, "Check2", QStringLiteral("表示確認"), 1800, 2189, 1095, 195);
    Label11 = label(c, "Label11", QString(), 1800, 2448, 1095, 86);
    Label11->setOpaque(true);

    // The start texts 2400 and 1800 agree with the size checked at start in the 一覧サイズ menu,
    // "2400x1800" at index 1 of m21.
    Text1 = new QLineEdit(QStringLiteral("2400"), c);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(fonts::font(kSansSerif, 8.25));
    placeTw(Text1, 960, 2520, 615, 375);
    Label8 = label(c, "Label8", QStringLiteral("横サイズ"), 120, 2640, 855, 255);
    Label8->setLabelFont(fonts::font(QStringLiteral("MS UI Gothic"), 9.75));
    Command8 = button(c, "Command8", QStringLiteral("１画像拡大"), 1800, 2640, 1105, 375);
    Command8->setFont(fonts::font(kGothic, 9));
    Text2 = new QLineEdit(QStringLiteral("1800"), c);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setFont(fonts::font(kSansSerif, 8.25));
    placeTw(Text2, 960, 2880, 615, 375);
    Label9 = label(c, "Label9", QStringLiteral("縦サイズ"), 120, 3000, 975, 255);
    Command6 = button(c, "Command6", QStringLiteral("表示消去"), 1800, 3015, 1105, 375);
    Check1 = check(c, "Check1", QStringLiteral("高速移動"), 3120, 3024, 1095, 255);
    Command7 = button(c, "Command7", QStringLiteral("選択決定"), 4560, 3053, 975, 375, QColor(192, 255, 192));
    Check3 = check(c, "Check3", QStringLiteral("全画像移動"), 3120, 3312, 1335, 288);
    Command11 = button(c, "Command11", QStringLiteral("スライド終了"), 120, 3390, 1455, 375);
    Command11->setFont(fonts::font(kGothic, 9));
    Command9 = button(c, "Command9", QStringLiteral("全消去"), 1800, 3390, 1110, 375);
    const QColor lightBlue(192, 192, 255);
    Command1 = button(c, "Command1", QStringLiteral("右移動"), 3000, 3600, 975, 375, lightBlue);
    Command3 = button(c, "Command3", QStringLiteral("上移動"), 4080, 3600, 975, 375, lightBlue);
    Combo1 = new QComboBox(c);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    makeFreeText(Combo1);
    Combo1->setFont(fonts::font(kSansSerif, 8.25));
    placeTw(Combo1, 1800, 3816, 615, 315);
    Label10 = label(c, "Label10", QStringLiteral("スライド時間(秒)"), 120, 3840, 1575, 255);
    Label10->setLabelFont(fonts::font(kGothic, 9));
    Command2 = button(c, "Command2", QStringLiteral("左移動"), 3000, 3975, 975, 375, lightBlue);
    Command4 = button(c, "Command4", QStringLiteral("下移動"), 4080, 3975, 975, 375, lightBlue);
    Command5 = button(c, "Command5", QStringLiteral("原点"), 5160, 3975, 615, 375, lightBlue);
    Label3 = label(c, "Label3", QStringLiteral("最終表示ファイル名"), 120, 4140, 2055, 255);
    // Label4 and Label5 grow to fit their text, so a long folder or file name widens them to the
    // right of their design width.
    Label4 = label(c, "Label4", QString(), 120, 4406, 945, 255);
    Label4->setOpaque(true);
    Label4->setBackColor(QColor(224, 224, 224));
    Label4->setAutoSize(true);
    Label5 = label(c, "Label5", QString(), 1200, 4406, 945, 255);
    Label5->setOpaque(true);
    Label5->setBackColor(QColor(224, 224, 224));
    Label5->setAutoSize(true);

    // The timer belongs to the window, with a 10 second interval. It is not started here, and
    // nothing here connects its timeout.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10000);
}

// The order of the addMenu and addAction calls is the order of the entries on the menu bar and in
// each menu. For each submenu, its menuAction is stored as the entry that opens it.
void Form1::buildMenus() {
    QMenuBar* bar = menuBar();
    Form1Menus& m = menus;

    QMenu* file = bar->addMenu(QStringLiteral("ファイル"));
    m.f1 = file->menuAction();
    m.f1->setObjectName(QStringLiteral("f1"));
    m.f11 = array(file, "f11", {QStringLiteral("閉じる")});
    // array makes every item checkable, so the lone "閉じる" entry is made a plain command again
    // afterwards.
    m.f11[0]->setCheckable(false);
    m.x21 = item(file, "x21", QStringLiteral("-"));
    m.savebmp11 = item(file, "savebmp11", QStringLiteral("保存（一枚画像BMP形式）"));
    m.x211 = item(file, "x211", QStringLiteral("-"));
    m.albumsave1 = item(file, "albumsave1", QStringLiteral("保存（一覧画像Bmp形式）"));
    m.x2 = item(file, "x2", QStringLiteral("-"));
    m.albam1 = item(file, "albam1", QStringLiteral("一覧表のアルバム化"));
    m.x12 = item(file, "x12", QStringLiteral("-"));
    QMenu* print = file->addMenu(QStringLiteral("印刷"));
    m.p1 = print->menuAction();
    m.p1->setObjectName(QStringLiteral("p1"));
    m.p11 = array(print, "p11", {QStringLiteral("画像一覧印刷"), QStringLiteral("一枚画像印刷")});
    QMenu* clip = file->addMenu(QStringLiteral("クリップボードへ取込"));
    m.clip1 = clip->menuAction();
    m.clip1->setObjectName(QStringLiteral("clip1"));
    m.clip11 = array(clip, "clip11",
                     {QStringLiteral("画像一覧から"), QStringLiteral("一枚画像"), QStringLiteral("画像一覧画面")});
    m.clip2 = item(file, "clip2", QStringLiteral("クリップボードから一枚画像フォームへ取込み"));

    QMenu* captions = bar->addMenu(QStringLiteral("一覧見出し"));
    m.m1 = captions->menuAction();
    m.m1->setObjectName(QStringLiteral("m1"));
    // The caption choice starts at index 0, "見出しなし". The entry "全見出し呼出" after the separator is a
    // plain action and is not part of this group.
    m.m11 = array(captions, "m11",
                  {QStringLiteral("見出しなし"), QStringLiteral("ファイル名"), QStringLiteral("フォルダー+ファイル名"),
                   QStringLiteral("作成日時"), QStringLiteral("ファイルサイズ"), QStringLiteral("表示NO"),
                   QStringLiteral("全見出し非表示")},
                  0);
    m.x20 = item(captions, "x20", QStringLiteral("-"));
    m.m11x = item(captions, "m11x", QStringLiteral("全見出し呼出"));
    m.x24 = item(captions, "x24", QStringLiteral("-"));
    QMenu* al = captions->addMenu(QStringLiteral("アルバム見出"));
    m.al1 = al->menuAction();
    m.al1->setObjectName(QStringLiteral("al1"));
    m.al11 = array(al, "al11", {QStringLiteral("無し"), QStringLiteral("有り"), QStringLiteral("表示内容設定")}, 0);
    m.x1 = item(captions, "x1", QStringLiteral("-"));
    QMenu* bg = captions->addMenu(QStringLiteral("背景色"));
    m.m12 = bg->menuAction();
    m.m12->setObjectName(QStringLiteral("m12"));
    m.m121 = array(bg, "m121", {QStringLiteral("背景色設定"), QStringLiteral("背景色無し")}, 0);
    m.x22 = item(captions, "x22", QStringLiteral("-"));
    QMenu* frame = captions->addMenu(QStringLiteral("見出し枠"));
    m.m13 = frame->menuAction();
    m.m13->setObjectName(QStringLiteral("m13"));
    m.m131 = array(frame, "m131", {QStringLiteral("枠有り"), QStringLiteral("枠無し")}, 0);
    m.x23 = item(captions, "x23", QStringLiteral("-"));
    QMenu* size = captions->addMenu(QStringLiteral("フォント(文字）サイズ"));
    m.m14 = size->menuAction();
    m.m14->setObjectName(QStringLiteral("m14"));
    m.m141 = array(size, "m141", {QStringLiteral("標準"), QStringLiteral("中"), QStringLiteral("大")}, 0);

    QMenu* listSize = bar->addMenu(QStringLiteral("一覧サイズ"));
    m.m2 = listSize->menuAction();
    m.m2->setObjectName(QStringLiteral("m2"));
    m.m21 = array(listSize, "m21",
                  {QStringLiteral("2000x1500"), QStringLiteral("2400x1800"), QStringLiteral("2800x2100"),
                   QStringLiteral("3200x2400"), QStringLiteral("3600x2700"), QStringLiteral("4800x3600"),
                   QStringLiteral("7200x5400"), QStringLiteral("9600x7200")},
                  1);
    m.x3 = item(listSize, "x3", QStringLiteral("-"));
    QMenu* width = listSize->addMenu(QStringLiteral("一覧表台紙幅"));
    m.scwid1 = width->menuAction();
    m.scwid1->setObjectName(QStringLiteral("scwid1"));
    m.scwid11 = array(width, "scwid11",
                      {QStringLiteral("画面幅と同一"), QStringLiteral("画面幅の１．２倍"),
                       QStringLiteral("画面幅の１．５倍"), QStringLiteral("画面幅の２倍")},
                      0);
    m.x4 = item(listSize, "x4", QStringLiteral("-"));
    QMenu* spacing = listSize->addMenu(QStringLiteral("横幅間隔"));
    m.m22 = spacing->menuAction();
    m.m22->setObjectName(QStringLiteral("m22"));
    m.m221 = array(spacing, "m221", {QStringLiteral("画像幅に合わせる"), QStringLiteral("等間隔")}, 0);

    QMenu* slide = bar->addMenu(QStringLiteral("スライドショー"));
    m.m3 = slide->menuAction();
    m.m3->setObjectName(QStringLiteral("m3"));
    // No item of the slide show group is checked at start, because checkedAtStart keeps its
    // default of -1.
    m.m31 =
        array(slide, "m31", {QStringLiteral("開始（昇順）"), QStringLiteral("開始（降順）"), QStringLiteral("終了")});

    // Two top-level entries with empty captions and no items, as designed.
    m.m6 = bar->addAction(QString());
    m.m6->setObjectName(QStringLiteral("m6"));
    m.m8 = bar->addAction(QString());
    m.m8->setObjectName(QStringLiteral("m8"));

    QMenu* options = bar->addMenu(QStringLiteral("オプション "));
    m.m7 = options->menuAction();
    m.m7->setObjectName(QStringLiteral("m7"));
    QMenu* frames = options->addMenu(QStringLiteral("画像枠"));
    m.m71 = frames->menuAction();
    m.m71->setObjectName(QStringLiteral("m71"));
    // The picture frame choice starts at index 1, "縁有", and the remark choice below it starts at
    // index 2, "画像NOのみ".
    m.m711 = array(frames, "m711", {QStringLiteral("縁無"), QStringLiteral("縁有")}, 1);
    m.m72 = item(options, "m72", QStringLiteral("背景色"));
    QMenu* remarks = options->addMenu(QStringLiteral("一枚画像表示備考"));
    m.m73 = remarks->menuAction();
    m.m73->setObjectName(QStringLiteral("m73"));
    m.m731 =
        array(remarks, "m731", {QStringLiteral("備考無"), QStringLiteral("備考有"), QStringLiteral("画像NOのみ")}, 2);
    QMenu* shows = options->addMenu(QStringLiteral("一枚表示画像サイズ"));
    m.shows1 = shows->menuAction();
    m.shows1->setObjectName(QStringLiteral("shows1"));
    m.shows11 = array(
        shows, "shows11",
        {QStringLiteral("最大表示（タスクバー表示有り）"), QStringLiteral("最大表示"), QStringLiteral("実画像サイズ"),
         QStringLiteral("中間サイズ"), QStringLiteral("小サイズ"), QStringLiteral("自由サイズ（右ドラッグ）")},
        0);
    m.deteil1 = item(options, "deteil1", QStringLiteral("詳細設定"));
}

// The close is accepted before closing is emitted, so the window is already committed to closing
// while the receivers of closing run.
void Form1::closeEvent(QCloseEvent* e) {
    e->accept();
    emit closing();
}

}  // namespace av
