/*
 * Drives the album command from the main window's menu against a sheet filled by the shared
 * fixture, with every dialog answered through the test platform. Queued lambdas fill the title
 * window, queued answers settle message boxes, and the recorded messages, the capture canvas and
 * the single-image window are checked afterwards. Each test builds its own TestProgram and shows
 * the list window at a known size in twips, so the captured size can be predicted. It enqueues the
 * title answer before triggering the menu, because the window is answered while the command runs.
 * A maximised window gives a whole-sheet album; the narrow normal window captures only the current
 * view.
 */
#include <QtTest>

#include "common/picture/ThumbnailStore.h"
#include "output/Form5.h"
#include "output/Form6.h"
#include "shell/Form1.h"
#include "single/Form3.h"
#include "support/TestProgram.h"
#include "SheetFixture.h"

using namespace av;
using namespace av::test;

namespace {

// Expected texts of the intro, confirmation, completion and failure messages, compared whole, so
// any change to the program's wording must be repeated here.
const QString kIntro = QStringLiteral(
    "これから一覧画像をアルバム化（一枚画像表示に）します。アルバム題名等を入力できます。なお，日本語入力FEPツールバー"
    "が画像の上"
    "にあると，その部分は空白になりますので，予め日本語入力FEPツールバーはタスクバー内に隠すことをお勧めします。");
const QString kConfirm = QStringLiteral(
    "このアルバム題名でOKですか。また，日本語入力IMEが表示される場合は，その部分の画像が取り込めません。このまま先に進"
    "みますか。アル"
    "バム化は数分程度かかることもありますのでOKをクリック後，そのまま完了までお待ちください。");
const QString kDone = QStringLiteral(" 一覧画像がアルバム化（一枚画像）されて一枚画像表示されました。");
const QString kFailure = QStringLiteral("指定フォントがないか。一覧画像が表示されていない等のエラーがありました。");

// The title window's answer: the title, and optionally the size and font typed.
std::function<void(QWidget*)> titleAnswer(const QString& title, const QString& size = QString(),
                                          const QString& font = QString()) {
    // Runs when the title window opens. The title is always written, even when empty. A null size
    // or font leaves that combo box as the window opened it, while an empty but non-null string
    // would still overwrite it.
    return [=](QWidget* w) {
        auto* f6 = qobject_cast<Form6*>(w);
        QVERIFY(f6);
        f6->Text1->setText(title);
        if (!size.isNull()) f6->Combo1->setEditText(size);
        if (!font.isNull()) f6->Combo2->setEditText(font);
    };
}

// Both sides are converted to one format, so QImage equality compares pixels instead of also
// requiring equal formats.
QImage rgb(const QImage& i) { return i.convertToFormat(QImage::Format_RGB32); }

// The list window as a normal window of 660 x 373 pixels: 9900 x 5595 twips, narrower
// than the 15360-twip screen.
void showNarrowListWindow(Form2* f2) {
    // 660 x 373 pixels at 15 twips a pixel gives 9900 x 5595 twips. QTRY waits for the width
    // because the resize may take effect only after events run; the height is checked once the
    // width has settled.
    f2->showNormal();
    f2->resize(660, 373);
    QVERIFY(QTest::qWaitForWindowExposed(f2));
    QTRY_COMPARE(f2->outerWidth(), 9900.0);
    QCOMPARE(f2->outerHeight(), 5595.0);
}

void showMaximisedListWindow(Form2* f2) {
    f2->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(f2));
    // 15360 twips at 15 twips a pixel is 1024 pixels, the width a full-mode album takes.
    QTRY_COMPARE(f2->outerWidth(), 15360.0);
}

// Scans the rectangle including its right and bottom edges and skips points outside the image. It
// reports the first pixel whose grey value is below 100, which tells dark title text from a white
// sheet.
bool hasDarkPixel(const QImage& img, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.rect().contains(x, y) && qGray(img.pixel(x, y)) < 100) return true;
    return false;
}

}  // namespace

class TestAlbum : public QObject {
    Q_OBJECT
private slots:
    void fullModeAlbumIsTheWholeSheet() {
        TestProgram t;
        Program& p = t.p();
        Form2* f2 = p.form2();
        // 100 thumbnails in rows of 10 make ten rows, more than the screen shows at once.
        fillSheet(p, 100, 10);
        f2->Picture1->setHeight(12600);  // taller than the screen: parts of it are never on screen
        f2->Picture1->setBackColor(Qt::white);
        showMaximisedListWindow(f2);
        // The command puts the sheet back at (0, 0), as the checks below show, so full mode does
        // not depend on where the user scrolled.
        f2->Picture1->Move(-450, -1500);  // the user had scrolled the sheet

        t.platform.modalAnswers.enqueue(titleAnswer(QString()));
        p.form1()->menus.albam1->trigger();

        // The three messages come in order intro, confirmation, completion. Only the confirmation
        // has a title and OK/Cancel buttons.
        QCOMPARE(t.platform.messageTexts(), QStringList({kIntro, kConfirm, kDone}));
        QCOMPARE(t.platform.messages[1].title, QStringLiteral("確認"));
        QVERIFY(t.platform.messages[1].buttons == Buttons::OkCancel);
        QVERIFY(t.platform.messages[0].title.isEmpty() && t.platform.messages[2].title.isEmpty());

        const QImage album = p.form5()->canvasImage();
        // 15360 / 15 = 1024 and 12600 / 15 = 840, so the album holds the whole sheet, including
        // rows that never reach the screen.
        QCOMPARE(album.size(), QSize(1024, 840));  // 15360 x 12600 twips
        QCOMPARE(p.state.sheetwidth, 15360.0);
        QCOMPARE(p.state.sheetheight, 12600.0);
        QCOMPARE(f2->Picture1->Left(), 0.0);
        QCOMPARE(f2->Picture1->Top(), 0.0);
        // The album matches a grab of the sheet widget itself pixel for pixel, which could not
        // hold for the off-screen rows if the screen were copied.
        QCOMPARE(rgb(album), rgb(f2->Picture1->grab().toImage()));

        // The album at its own size, centred on the screen, in the maximised single-image window.
        Form3* f3 = p.form3();
        QVERIFY(f3->isVisible());
        QVERIFY(f3->windowState() & Qt::WindowMaximized);
        QVERIFY(!f3->Image1->stretch());
        QCOMPARE(f3->Image1->picture()->pixelSize(), QSize(1024, 840));
        QCOMPARE(f3->Image1->Left(), 0.0);
        // The 840-pixel album is centred vertically in an area shorter than itself, so its top is
        // negative (-540 twips, 36 pixels). Label3 sits 200 twips higher still.
        QCOMPARE(f3->Image1->Top(), -540.0);
        QCOMPARE(f3->Label3->Left(), 0.0);
        QCOMPARE(f3->Label3->Top(), -740.0);

        // Another window over the list window does not change the album.
        QWidget cover;
        // Red fill makes any screen pixel that leaks into the second capture show up when it is
        // compared with the first album.
        cover.setGeometry(50, 50, 700, 600);
        QPalette red = cover.palette();
        red.setColor(QPalette::Window, Qt::red);
        cover.setPalette(red);
        cover.setAutoFillBackground(true);
        cover.show();
        cover.raise();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        t.platform.modalAnswers.enqueue(titleAnswer(QString()));
        p.form1()->menus.albam1->trigger();
        QCOMPARE(rgb(p.form5()->canvasImage()), rgb(album));
        // The single-image window was already open: the new album comes to the front.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f3));
    }

    // Thumbnails the screen draws from their compact form go into the album with the
    // pixels of their decode.
    void compactThumbnailsGoIntoTheAlbumExact() {
        TestProgram t;
        Program& p = t.p();
        Form2* f2 = p.form2();
        QTemporaryDir dir;
        for (int i = 1; i <= 12; ++i) {
            const QString path = dir.filePath(QStringLiteral("%1.jpg").arg(i));
            QVERIFY(patternImage(640, 480, i).save(path, "JPEG", 85));
            auto* e = f2->Imagex.load(i);
            e->setPicture(Picture::load(path, QSize(160, 120), nullptr));
            // Thumbnails are 2400 x 1800 twips (160 x 120 pixels), six to a row, and are loaded at
            // 160 x 120 from 640 x 480 JPEGs.
            e->setGeometryTw(240 + (i - 1) % 6 * 2520, 720 + (i - 1) / 6 * 1980, 2400, 1800);
            e->show();
        }
        p.state.maxid = 12;
        showMaximisedListWindow(f2);
        t.platform.modalAnswers.enqueue(titleAnswer(QString()));
        p.form1()->menus.albam1->trigger();
        const QImage whole = rgb(p.form5()->canvasImage());
        // The width is the 1024 pixels of the maximised window; the height is the sheet's own
        // pixel height, as in full mode.
        QCOMPARE(whole.size(), QSize(1024, f2->Picture1->height()));

        // Room for one: the screen draws the others from their compact form.
        picture::ThumbnailStore::instance().setBudget(0);
        // With a zero budget the on-screen drawing differs from the first album, which proves the
        // compact path is in use. The default budget is restored before comparing, because the
        // store is one shared instance.
        QVERIFY(rgb(f2->Picture1->grab().toImage()) != whole);
        t.platform.modalAnswers.enqueue(titleAnswer(QString()));
        p.form1()->menus.albam1->trigger();
        picture::ThumbnailStore::instance().setBudget(picture::ThumbnailStore::kDefaultBudget);
        QCOMPARE(rgb(p.form5()->canvasImage()), whole);
    }

    void windowModeShowsTheCurrentView_data() {
        // Each row places the sheet inside the 9900 x 5595-twip window, where a canvas pixel is 15
        // twips. For the first row, 600 / 15 = 40 across and (300 - 70) / 15 ≈ 15 down, and 3000 x
        // 1500 twips is 200 x 100 pixels.
        QTest::addColumn<QRect>("sheet");        // twips in the client area
        QTest::addColumn<QRect>("drawnPart");    // canvas pixels showing the sheet
        QTest::addColumn<QPoint>("sheetPixel");  // sheet pixel shown at drawnPart's corner
        // The canvas's row 0 shows the client area 70 twips down.
        QTest::newRow("sheet smaller than the view")
            << QRect(600, 300, 3000, 1500) << QRect(40, 15, 200, 100) << QPoint(0, 0);
        // Scrolled by (-3000, -1500), canvas (0, 0) shows sheet pixel 3000 / 15 = 200 across and
        // (1500 + 70) / 15 ≈ 105 down. The sheet covers the whole canvas.
        QTest::newRow("sheet scrolled") << QRect(-3000, -1500, 15360, 11520) << QRect(0, 0, 653, 336)
                                        << QPoint(200, 105);
        // At (0, 120), (120 - 70) / 15 ≈ 3, so the top three rows show the window background and
        // 336 - 3 = 333 rows show the sheet.
        QTest::newRow("sheet at its design place")
            << QRect(0, 120, 15360, 11520) << QRect(0, 3, 653, 333) << QPoint(0, 0);
    }
    void windowModeShowsTheCurrentView() {
        QFETCH(QRect, sheet);
        QFETCH(QRect, drawnPart);
        QFETCH(QPoint, sheetPixel);
        TestProgram t;
        Program& p = t.p();
        Form2* f2 = p.form2();
        // A green window background tells the client area from the white sheet. Every canvas pixel
        // outside drawnPart must be exactly this colour.
        const QColor background(10, 200, 30);
        QPalette pal = f2->palette();
        pal.setColor(QPalette::Window, background);
        f2->setPalette(pal);
        f2->Picture1->setBackColor(Qt::white);
        f2->Picture1->setGeometryTw(sheet.x(), sheet.y(), sheet.width(), sheet.height());
        fillSheet(p, 4, 2);
        showNarrowListWindow(f2);

        t.platform.modalAnswers.enqueue(titleAnswer(QString()));
        p.form1()->menus.albam1->trigger();
        QCOMPARE(t.platform.messageTexts().last(), kDone);

        // (9900 - 110) x (5595 - 550) twips.
        const QImage album = rgb(p.form5()->canvasImage());
        // 9790 / 15 ≈ 653 and 5045 / 15 ≈ 336, rounded to whole pixels.
        QCOMPARE(album.size(), QSize(653, 336));
        // The part showing the sheet equals the sheet's own grab starting at sheetPixel, so the
        // capture follows the view's offset.
        QCOMPARE(album.copy(drawnPart), rgb(f2->Picture1->grab().toImage()).copy(QRect(sheetPixel, drawnPart.size())));
        int others = 0;
        for (int y = 0; y < album.height(); ++y)
            for (int x = 0; x < album.width(); ++x)
                if (!drawnPart.contains(x, y) && album.pixelColor(x, y) != background) ++others;
        QCOMPARE(others, 0);
        // The sheet is not moved.
        QCOMPARE(f2->Picture1->Left(), double(sheet.x()));
        QCOMPARE(f2->Picture1->Top(), double(sheet.y()));
    }

    void titleAndAlbumflag_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("albumflag");
        QTest::addColumn<bool>("inAlbum");
        QTest::addColumn<bool>("visibleAfter");
        // An empty title keeps the label out of the album and leaves it hidden. A non-empty title
        // is drawn into the album either way; albumflag decides only whether the label stays
        // visible afterwards.
        QTest::newRow("empty title") << QString() << 1 << false << false;
        QTest::newRow("title, heading off") << QStringLiteral("春の旅行アルバム") << 0 << true << false;
        QTest::newRow("title, heading on") << QStringLiteral("春の旅行アルバム") << 1 << true << true;
    }
    void titleAndAlbumflag() {
        QFETCH(QString, title);
        QFETCH(int, albumflag);
        QFETCH(bool, inAlbum);
        QFETCH(bool, visibleAfter);
        TestProgram t;
        Program& p = t.p();
        Form2* f2 = p.form2();
        f2->Picture1->setBackColor(Qt::white);
        f2->Label1->show();  // shown before: an empty title hides it
        p.state.albumflag = static_cast<std::int16_t>(albumflag);
        showNarrowListWindow(f2);

        t.platform.modalAnswers.enqueue(titleAnswer(title));
        p.form1()->menus.albam1->trigger();
        QCOMPARE(t.platform.messageTexts().last(), kDone);

        AutoLabel* label = f2->Label1;
        if (!title.isEmpty()) {
            QCOMPARE(label->caption(), title);
            // A title takes the 16-point size and font family the title window opens with.
            QCOMPARE(label->labelFont().pointSizeF(), 16.0);
            QCOMPARE(label->labelFont().family(), QStringLiteral("標準ゴシック"));
            // Centred on the window (9900 twips), not on the sheet (15360).
            QVERIFY(qAbs(label->Left() + label->Width() / 2 - 4950) <= 1);
        }
        // The sheet stands at (0, 120): sheet pixel y shows on canvas row y + 8 - 5.
        const QRect titleInAlbum = label->geometry().translated(0, 3);
        // Dark pixels inside the label's rectangle, moved to canvas coordinates, show that the
        // title reached the album.
        QCOMPARE(hasDarkPixel(p.form5()->canvasImage(), titleInAlbum), inAlbum);
        QCOMPARE(label->isVisible(), visibleAfter);
    }

    void cancelAtTheConfirmationCapturesNothing() {
        TestProgram t;
        Program& p = t.p();
        Form2* f2 = p.form2();
        showNarrowListWindow(f2);
        // OK dismisses the intro and Cancel answers the confirmation, so the title window still
        // runs between them but no capture happens.
        t.platform.answers << Answer::Ok << Answer::Cancel;
        t.platform.modalAnswers.enqueue(titleAnswer(QStringLiteral("新しい題名"), QStringLiteral("24")));
        p.form1()->menus.albam1->trigger();
        QCOMPARE(t.platform.messageTexts(), QStringList({kIntro, kConfirm}));
        QVERIFY(p.form5()->canvasImage().isNull());
        QVERIFY(!p.form3()->isVisible());
        // The typed caption and the 24-point size stay on the label, although the capture was
        // cancelled.
        QCOMPARE(f2->Label1->caption(), QStringLiteral("新しい題名"));
        QCOMPARE(f2->Label1->labelFont().pointSizeF(), 24.0);
        QVERIFY(f2->Label1->isVisible());
    }

    void failuresEndWithTheMessage_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<int>("messageCount");
        // A size typed as letters or a missing font fails before the confirmation, leaving intro
        // and failure (2 messages). Without a shown list window the failure comes after the
        // confirmation (3).
        QTest::newRow("font size typed as letters") << "abc"
                                                    << "標準ゴシック" << true << 2;
        QTest::newRow("font that does not exist") << "16"
                                                  << "存在しない書体XYZ" << true << 2;
        QTest::newRow("list window not shown") << "16"
                                               << "ＭＳ 明朝" << false << 3;
    }
    void failuresEndWithTheMessage() {
        QFETCH(QString, size);
        QFETCH(QString, font);
        QFETCH(bool, listShown);
        QFETCH(int, messageCount);
        TestProgram t;
        Program& p = t.p();
        if (listShown) showNarrowListWindow(p.form2());
        t.platform.modalAnswers.enqueue(titleAnswer(QStringLiteral("題名"), size, font));
        p.form1()->menus.albam1->trigger();
        QCOMPARE(t.platform.messages.size(), messageCount);
        const ShownMessage& last = t.platform.messages.last();
        // The failure message has no title and only an OK button, and no album or single-image
        // window follows it.
        QCOMPARE(last.text, kFailure);
        QVERIFY(last.title.isEmpty());
        QVERIFY(last.buttons == Buttons::Ok);
        // The caption changed before the failure.
        QCOMPARE(p.form2()->Label1->caption(), QStringLiteral("題名"));
        QVERIFY(!p.form3()->isVisible());
        QVERIFY(p.form5()->canvasImage().isNull());
    }

    void titleWindowKeepsItsChoices() {
        TestProgram t;
        Program& p = t.p();
        showNarrowListWindow(p.form2());
        t.platform.modalAnswers.enqueue([](QWidget* w) {
            auto* f6 = qobject_cast<Form6*>(w);
            // On its first opening the window offers size 16, the default font family and a
            // default title.
            QCOMPARE(f6->Combo1->currentText(), QStringLiteral("16"));
            QCOMPARE(f6->Combo2->currentText(), QStringLiteral("標準ゴシック"));
            QCOMPARE(f6->Text1->text(), QStringLiteral("アルバム一覧表示"));
            f6->Text1->setText(QStringLiteral("一回目"));
            f6->Combo1->setEditText(QStringLiteral("24"));
            f6->Combo2->setEditText(QStringLiteral("ＭＳ 明朝"));
        });
        p.form1()->menus.albam1->trigger();
        t.platform.modalAnswers.enqueue([](QWidget* w) {
            auto* f6 = qobject_cast<Form6*>(w);
            // The item counts are pinned, so any change to the lists shows here. Reopened, the
            // window still holds the values typed the first time.
            QCOMPARE(f6->Combo1->count(), 11);
            QCOMPARE(f6->Combo2->count(), 10);
            QCOMPARE(f6->Combo1->currentText(), QStringLiteral("24"));
            QCOMPARE(f6->Combo2->currentText(), QStringLiteral("ＭＳ 明朝"));
            QCOMPARE(f6->Text1->text(), QStringLiteral("一回目"));
        });
        p.form1()->menus.albam1->trigger();
        // One title window was recorded for each trigger.
        QCOMPARE(t.platform.modalWindows.size(), 2);
        QCOMPARE(t.platform.messageTexts().last(), kDone);
    }

    void closingTheTitleWindowTakesFreshValues() {
        TestProgram t;
        Program& p = t.p();
        showNarrowListWindow(p.form2());
        p.form2()->Label1->setCaption(QStringLiteral("元の題名"));
        t.platform.modalAnswers.enqueue([](QWidget* w) {
            auto* f6 = qobject_cast<Form6*>(w);
            f6->Text1->setText(QStringLiteral("捨てる題名"));
            f6->Combo1->setEditText(QStringLiteral("40"));
            f6->Combo2->setEditText(QStringLiteral("ＭＳ 明朝"));
            // Closing the window instead of confirming it discards the typed title, size and font.
            // The album is still made, and the label keeps its earlier caption and the 16-point
            // default font.
            f6->close();
        });
        p.form1()->menus.albam1->trigger();
        QCOMPARE(t.platform.messageTexts().last(), kDone);
        QCOMPARE(p.form2()->Label1->caption(), QStringLiteral("元の題名"));
        QCOMPARE(p.form2()->Label1->labelFont().pointSizeF(), 16.0);
        QCOMPARE(p.form2()->Label1->labelFont().family(), QStringLiteral("標準ゴシック"));
    }
};

QTEST_MAIN(TestAlbum)
#include "test_album.moc"
