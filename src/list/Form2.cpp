/*
 * Builds the list window. A sheet (Picture1) holds the thumbnail and caption templates, the album
 * title Label1 and two edit boxes, and the window has a repeating timer. Construction places
 * everything in twips and hides the thumbnail template, the title and Text2. Raising a child goes
 * through bringToFrontOnSheet, which lifts both edit boxes back on top. The outer size is fixed
 * once after the first show, and closing and key presses are passed on as signals.
 */
#include "list/Form2.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

#include "common/Fonts.h"
#include "common/NumberRules.h"
#include "common/OuterSize.h"
#include "app/Program.h"

namespace av {

namespace {
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
}

ImageControl* Form2::makeImageTemplate() {
    // The sheet must exist before its children; called from the initialiser list.
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* t = new ImageControl(Picture1);
    t->setObjectName(QStringLiteral("Imagex(0)"));
    t->setStretch(true);
    t->setGeometryTw(15, 720, 75, 1095);
    return t;
}

AutoLabel* Form2::makeLabelTemplate() {
    auto* t = new AutoLabel(Picture1, true);
    t->setObjectName(QStringLiteral("Labelx(0)"));
    t->setLabelFont(fonts::font(kGothic, 9.75));
    t->setGeometryTw(120, 120, 630, 195);
    t->setCaption(QStringLiteral("Label1"));
    return t;
}

// makeLabelTemplate parents its template to Picture1, which only makeImageTemplate creates, so
// Imagex must be initialised before Labelx.
Form2::Form2(Program& p) : QWidget(nullptr), program(p), Imagex(makeImageTemplate()), Labelx(makeLabelTemplate()) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("一覧表示"));
    setWindowIcon(QIcon(QStringLiteral(":/app.png")));
    setFont(fonts::font(kGothic, 9.75));
    resize(twips::toPx(9900), twips::toPx(5595));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Fires every 5000 ms until stopped; it is not started here.
    Timer1->setInterval(5000);
    Timer1->setSingleShot(false);

    Picture1->setGeometryTw(0, 120, 5295, 3015);

    Label1 = new AutoLabel(Picture1, true);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setLabelFont(fonts::font(kGothic, 18, true));
    Label1->setGeometryTw(360, 1800, 3015, 360);
    Label1->setCaption(QStringLiteral("アルバム一覧表示"));

    Text2 = new QLineEdit(Picture1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setFont(fonts::font(kGothic, 15.75, true));
    placeTw(Text2, 1320, 2280, 3855, 495);
    Text1 = new QLineEdit(Picture1);
    Text1->setObjectName(QStringLiteral("Text1"));
    placeTw(Text1, 600, 480, 2055, 285);

    // Loading the window.
    Imagex.templ()->hide();
    Label1->setTop(50);
    // Centres the title on the window's outer width. For example, an outer width of 9900 and a
    // title width of 3015 give (9900 - 3015) / 2 = 3442.5, which rounds half-even to 3442.
    Label1->setLeft(roundHalfEven((outerWidth() - Label1->Width()) / 2.0));
    Label1->hide();
    Text2->hide();
}

Form2::~Form2() = default;

void Form2::bringToFrontOnSheet(QWidget* w) {
    if (!w) return;
    w->raise();
    keepEditorsOnTop();
}

void Form2::keepEditorsOnTop() {
    // Raise the lower of the two first, so that their order between them stays.
    const QObjectList& kids = Picture1->children();
    // Among a widget's children, a later position is drawn above an earlier one, so the indices
    // tell which edit box is on top.
    const bool text1Above = kids.indexOf(Text1) > kids.indexOf(Text2);
    QWidget* lower = text1Above ? static_cast<QWidget*>(Text2) : Text1;
    QWidget* upper = text1Above ? static_cast<QWidget*>(Text1) : Text2;
    lower->raise();
    upper->raise();
}

// 9900 x 5595 twips is the window's outer size. The window manager's frame is known once
// the window is first on the screen: the inside is then made smaller by the frame.
void Form2::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (outerSized_) return;
    outerSized_ = true;
    // The 200 ms delay lets the frame become known. The resize is skipped when the window is
    // maximised or minimised, or when the frame still matches the inside size.
    QTimer::singleShot(200, this, [this] {
        if (windowState() == Qt::WindowNoState && frameGeometry().size() != geometry().size())
            setOuterSizeTw(this, 9900, 5595);
    });
}

double Form2::outerWidth() const { return twips::fromPx(frameGeometry().width()); }
double Form2::outerHeight() const { return twips::fromPx(frameGeometry().height()); }
double Form2::outerTop() const { return twips::fromPx(frameGeometry().top()); }
// Keeps the frame's left edge in pixels and converts only the new top from twips.
void Form2::setOuterTop(double top) { move(frameGeometry().left(), twips::toPx(top)); }

void Form2::closeEvent(QCloseEvent* e) {
    e->accept();
    emit closing();
}

void Form2::keyPressEvent(QKeyEvent* e) {
    // Listeners get the key before the default handling runs.
    emit keyPressed(e->key());
    QWidget::keyPressEvent(e);
}

}  // namespace av
