/*
 * Adds three things to the extras menu after a separator. A checkable placing-order submenu writes
 * its choice to the extras settings. A command sorts the sheet by date taken as one history step.
 * A submenu picks caption kinds made from photo metadata. The order checks come from the saved
 * setting once, when the menu is built. The caption checks are recomputed from the program state
 * every time that submenu opens.
 */
#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "app/Handlers.h"
#include "app/Program.h"
#include "extras/ExtrasMenu.h"
#include "extras/ExtrasSettings.h"
#include "metadata/PhotoCaptions.h"
#include "metadata/PlacingOrderSetting.h"
#include "history/SheetHistory.h"
#include "metadata/SheetReorder.h"
#include "shell/Form1.h"

namespace av::metadata {

namespace {

// %1 takes the settings file's path and %2 the error text the failed save reported.
const QString kSaveFailed =
    QStringLiteral("拡張の設定を保存できませんでした。この選択はプログラムを終了するまで有効です。\n%1\n%2");

struct OrderItem {
    PlacingOrder order;
    const char* caption;
};
// Each order's keyword both names its action and is the value saved under the placing-order key.
const OrderItem kOrderItems[] = {{PlacingOrder::AsGiven, "指定順"},
                                 {PlacingOrder::ByName, "名前順"},
                                 {PlacingOrder::ByDateTaken, "撮影日時順"},
                                 {PlacingOrder::ByModified, "更新日時順"}};

struct CaptionItem {
    int kind;
    const char* caption;
};
// The order matters: the aboutToShow handler pairs action i with entry i of this table.
const CaptionItem kCaptionItems[] = {{kTakenCaption, "撮影日時"},
                                     {kCameraCaption, "カメラ・レンズ"},
                                     {kExposureCaption, "撮影情報"},
                                     {kPlaceCaption, "撮影地"},
                                     {kTitleCaption, "タイトル・説明"}};

void addPlacingOrderMenu(Program& p, QMenu* extras) {
    QMenu* menu = extras->addMenu(QStringLiteral("追加する画像の並び順"));
    // Object names let the submenu and its items be found by name, such as placingOrder-name.
    menu->menuAction()->setObjectName(QStringLiteral("placingOrder"));
    // The group makes the four order items exclusive, so one stays checked. Being parented to the
    // menu, it is deleted with it.
    auto* group = new QActionGroup(menu);
    const PlacingOrder current = placingOrderSetting(p);
    for (const OrderItem& item : kOrderItems) {
        QAction* a = menu->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(QStringLiteral("placingOrder-") + orderKeyword(item.order));
        a->setCheckable(true);
        // The initial check reflects the setting as read here, when the menu is built.
        a->setChecked(item.order == current);
        group->addAction(a);
        const PlacingOrder order = item.order;
        QObject::connect(a, &QAction::triggered, &p, [&p, order] {
            QString error;
            // setText reports failure through its result and fills error. The user then sees the
            // settings path and that error.
            if (!extras::settings(p).setText(QString::fromLatin1(kPlacingOrderKey), orderKeyword(order), &error))
                p.platform.message(kSaveFailed.arg(extras::settings(p).path(), error), QStringLiteral("拡張"),
                                   Buttons::Ok);
        });
    }
}

// The caption kinds made from photo metadata, chosen like the kinds of "一覧見出し": the
// choice holds for thumbnails added from now on, and the marks of "一覧見出し" go.
void addCaptionMenu(Program& p, QMenu* extras) {
    QMenu* menu = extras->addMenu(QStringLiteral("撮影情報の見出し"));
    menu->menuAction()->setObjectName(QStringLiteral("photoCaptions"));
    QList<QAction*> actions;
    for (const CaptionItem& item : kCaptionItems) {
        QAction* a = menu->addAction(QString::fromUtf8(item.caption));
        // The numbers in these names are the caption kinds, as in photoCaption9 for the exposure
        // caption.
        a->setObjectName(QStringLiteral("photoCaption%1").arg(item.kind));
        a->setCheckable(true);
        actions << a;
        const int kind = item.kind;
        QObject::connect(a, &QAction::triggered, &p, [&p, kind] {
            // The kind goes into the shared state that later thumbnails read.
            p.state.labelno = static_cast<std::int16_t>(kind);
            markOnly(p.form1()->menus.m11, -1);
        });
    }
    // The marks follow the caption kind in force, whichever menu (or opened sheet) set it.
    QObject::connect(menu, &QMenu::aboutToShow, &p, [&p, actions] {
        // Opening the menu checks only the item whose kind equals state.labelno, so none is
        // checked when another menu's kind is in force.
        for (int i = 0; i < actions.size(); ++i) actions[i]->setChecked(p.state.labelno == kCaptionItems[i].kind);
    });
}

}  // namespace

void connectHandlers(Program& p) {
    // The separator keeps these items apart from what the extras menu already holds.
    QMenu* extras = extras::extrasMenu(p);
    extras->addSeparator();
    addPlacingOrderMenu(p, extras);
    QAction* sort = extras->addAction(QStringLiteral("一覧を撮影日時順に並べ替え"));
    sort->setObjectName(QStringLiteral("sortSheetByDateTaken"));
    QObject::connect(sort, &QAction::triggered, &p, [&p] {
        // One step of the sheet's history: every number may change hands.
        history::Change step(p, QStringLiteral("撮影日時順の並べ替え"), {.everyNumber = true});
        // The step object lives until the lambda returns, so the whole sort falls inside one
        // history step.
        sortSheetByDateTaken(p);
    });
    // The caption submenu comes last, below the sort command.
    addCaptionMenu(p, extras);
}

}  // namespace av::metadata
