#include "list/ListBuilder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/FileNames.h"
#include "common/NumberRules.h"
#include "common/WindowStates.h"
#include "common/picture/ExactThumbnails.h"
#include "history/SheetHistory.h"
#include "list/AddThumbnailsStep.h"
#include "list/CaptionKind.h"
#include "list/CaptionText.h"
#include "list/FlowLayout.h"
#include "list/Form2.h"
#include "list/PreviewDisplay.h"
#include "metadata/PlacingOrderSetting.h"
#include "shell/FolderLists.h"
#include "shell/Form1.h"
#include "app/Program.h"
#include "shell/WindowKeys.h"

namespace av::list {

namespace {

const QString kMessageTitle = QStringLiteral("メッセージ");
const QString kBadBox = QStringLiteral("横サイズ・縦サイズには 0 より大きく 32767 以下の数値を入力してください。");
const QString kNumbersFull = QStringLiteral(
    "表示番号が上限の 32767 に達しました。これ以上画像を追加できません。全消去してから追加してください。");
const QString kSkipped = QStringLiteral("次のファイルは画像として読み込めなかったため、一覧に追加しませんでした。");
constexpr int kMaxNamesShown = 30;
constexpr int kHighestNumber = 32767;
// Decodes started ahead of the thumbnail being placed, for each decoding thread: keeps
// them busy even when this thread is slow to come back to them (a busy machine), while
// bounding what waits in memory (a small decode each).
constexpr int kDecodeAheadPerThread = 8;
// How long this thread places decoded thumbnails before the windows get their events
// (painting, moving, "中止"): short enough not to be noticed, long enough that the sheet
// is not painted again for every thumbnail.
constexpr qint64 kPlacingSliceMs = 15;

struct Decoded {
    PicturePtr picture;
    QString error;
};

void setNormalState(QWidget* w) {
    windows::setState(w, w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

// The thumbnail the new one n is placed after: element n - 1, which always exists while
// numbers are handed out in order; the template stands in for the first one.
ImageControl* previousThumbnail(Form2* f2, int n) {
    for (int k = n - 1; k > 0; --k)
        if (ImageControl* e = f2->Imagex.at(k)) return e;
    return f2->Imagex.templ();
}

FlowRect rectOf(const ImageControl* c) { return {c->Left(), c->Top(), c->Width(), c->Height()}; }

}  // namespace

ListBuilder::ListBuilder(Program& p, QObject* parent) : QObject(parent), p_(p) {
    setObjectName(QStringLiteral("ListBuilder"));
    // Decoding is nearly all processor work: one thread a core, at least two; at most
    // eight, since each holds a file and its decode in memory while it works.
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 2, 8));
}

ListBuilder::~ListBuilder() {
    pool_.clear();
    pool_.waitForDone();
}

ListBuilder* ListBuilder::of(Program& p) { return p.form2()->findChild<ListBuilder*>(QStringLiteral("ListBuilder")); }

void ListBuilder::run() {
    Form1* f1 = p_.form1();
    add(f1->File1->path(), f1->File1->selectedNames());
}

void ListBuilder::add(const QString& folder, const QStringList& names) {
    // The full path: the folder without a closing "/" (the root gives ""), "/", the name.
    QString base = folder;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    QList<Item> items;
    for (const QString& name : names) items.append({filenames::shownName(name), base + QLatin1Char('/') + name});
    addItems(items, {});
}

void ListBuilder::addFiles(const QStringList& paths) {
    const QStringList pattern = p_.form1()->File1->pattern().split(QLatin1Char(';'));
    QList<Item> items;
    QStringList refused;
    for (const QString& path : paths) {
        // Matched by the shown name: the pattern matcher refuses strings holding kept bytes.
        const QString name = filenames::shownName(QFileInfo(path).fileName());
        if (QDir::match(pattern, name))
            items.append({name, path});
        else
            refused << name;
    }
    addItems(items, refused);
}

void ListBuilder::addItems(const QList<Item>& items, const QStringList& refused) {
    // A click while a run is still going (its dialogs let events through) starts nothing.
    if (running_) return;
    running_ = true;
    cancelled_ = false;
    numbersFull_ = false;
    skipped_ = refused;

    if (!items.isEmpty()) {
        // One run is one step of the sheet's history, whatever else happens meanwhile: the
        // run's own command when nothing else was changed meanwhile, else the generic step
        // of the numbers handed out and what the other changes named.
        const QString text = QStringLiteral("選択決定");
        // The looks of every caption are taken at the start: a restyle made meanwhile must
        // not take them after a removal made meanwhile.
        history::Change step(p_, text, {.captionLooks = true, .newNumbers = true});
        auto made = std::make_unique<AddThumbnailsStep>(p_, text);
        Box box;
        if (!readBox(&box)) {
            running_ = false;
            return;
        }
        const QList<Item> ordered = inPlacingOrder(items);
        if (p_.ended()) {
            running_ = false;
            return;
        }
        if (p_.form1()->Check2->isChecked())
            addWithPreview(ordered, box);
        else
            addDecodedInBackground(ordered, box);
        if (made->finish()) step.makeWith(std::move(made));
    }
    if (!p_.ended()) {
        bringToFront(p_.form2());
        reportSkipped();
    }
    running_ = false;
}

QList<ListBuilder::Item> ListBuilder::inPlacingOrder(const QList<Item>& items) {
    using metadata::PlacingOrder;
    const PlacingOrder order = metadata::placingOrderSetting(p_);
    if (order == PlacingOrder::AsGiven || items.size() < 2) return items;
    std::vector<metadata::OrderKey> keys(static_cast<std::size_t>(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) keys[static_cast<std::size_t>(i)].name = items[i].name;
    if (metadata::needsFileFacts(order)) {
        QVector<int> indices(items.size());
        std::iota(indices.begin(), indices.end(), 0);
        const bool dates = order == PlacingOrder::ByDateTaken;
        QFuture<void> reading = QtConcurrent::map(&pool_, indices, [&keys, &items, dates](int i) {
            metadata::OrderKey& k = keys[static_cast<std::size_t>(i)];
            if (dates) {
                const picture::PhotoMetadata m = picture::readDateTaken(items[i].path);
                k.taken = m.taken;
                k.modified = m.fileModified;
            } else {
                k.modified = filenames::status(items[i].path).lastModified;
            }
        });
        QEventLoop loop;
        QFutureWatcher<void> watcher;
        connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        connect(&p_, &Program::ending, &loop, &QEventLoop::quit);
        watcher.setFuture(reading);
        if (!reading.isFinished()) loop.exec();
        if (p_.ended()) reading.cancel();
        reading.waitForFinished();  // the readers hold references to the keys
        if (p_.ended()) return {};
    }
    QList<Item> out;
    out.reserve(items.size());
    for (int i : metadata::placingOrder(order, keys)) out.append(items[i]);
    return out;
}

bool ListBuilder::readBox(Box* box) {
    const Form1* f1 = p_.form1();
    const auto w = parseTypedNumber(f1->Text1->text());
    const auto h = parseTypedNumber(f1->Text2->text());
    auto fits = [](const std::optional<double>& v) { return v && *v > 0 && *v <= kHighestNumber; };
    if (!fits(w) || !fits(h)) {
        p_.platform.message(kBadBox, kMessageTitle, Buttons::Ok);
        return false;
    }
    box->width = static_cast<float>(*w);
    box->height = static_cast<float>(*h);
    box->heightD = *h;
    return true;
}

QSize ListBuilder::decodeBox(const Box& box, bool forPreview) const {
    const int w = std::max(1, twips::toPx(box.width));
    const int h = std::max(1, twips::toPx(box.height));
    // Fitting to the picture keeps the box height and lets the width follow, so a wide
    // picture needs room across; equal pitch stretches the picture to the box.
    QSize s = p_.state.kankaku == 0 ? QSize(std::max(w, 4 * h), h) : QSize(w, h);
    if (forPreview) s = s.expandedTo(QSize(twips::toPx(2664), twips::toPx(1995)));
    return s;
}

double ListBuilder::deviceRatio(bool forPreview) const {
    // A picture confirmed in the preview goes on to the sheet: it serves the finer of both.
    const double sheet = p_.form2()->devicePixelRatioF();
    return forPreview ? std::max(sheet, p_.form1()->devicePixelRatioF()) : sheet;
}

bool ListBuilder::usable(const PicturePtr& picture) const {
    if (!picture) return false;
    const QSize hm = picture->himetricSize();
    const double r = picture->ratio();
    return hm.width() > 0 && hm.height() > 0 && r > 0 && std::isfinite(r);
}

bool ListBuilder::numbersLeft() {
    if (p_.state.maxid < kHighestNumber) return true;
    if (!numbersFull_) {
        numbersFull_ = true;
        p_.platform.message(kNumbersFull, kMessageTitle, Buttons::Ok);
    }
    return false;
}

void ListBuilder::addWithPreview(const QList<Item>& items, const Box& box) {
    Form1* f1 = p_.form1();
    const QSize target = decodeBox(box, true);
    const double ratio = deviceRatio(true);
    for (const Item& item : items) {
        if (p_.ended() || !numbersLeft()) return;
        f1->show();
        QString error;
        const PicturePtr picture = Picture::load(item.path, target, ratio, &error);
        if (!usable(picture)) {
            skipped_ << item.name;
            continue;
        }
        showInPreview(f1, picture);
        const Answer a = p_.platform.message(QStringLiteral("この画像を一覧表示しますか。"), QStringLiteral("PREVIEW"),
                                             Buttons::OkCancel);
        if (p_.ended()) return;
        if (a != Answer::Ok) continue;
        if (!place(item, picture, box)) return;
    }
}

void ListBuilder::addDecodedInBackground(const QList<Item>& items, const Box& box) {
    // Stand-ins placed meanwhile are made exact once the sheet is complete: until then the
    // decoding threads are the sheet's.
    const picture::ExactThumbnails::Hold standInsWait;
    const QSize target = decodeBox(box, false);
    const double ratio = deviceRatio(false);
    auto stop = std::make_shared<std::atomic_bool>(false);
    QVector<QFuture<Decoded>> futures(items.size());
    qsizetype launched = 0;
    auto launchUpTo = [&](qsizetype limit) {
        for (; launched < items.size() && launched < limit; ++launched) {
            const QString path = items[launched].path;
            futures[launched] = QtConcurrent::run(&pool_, [path, target, ratio, stop] {
                Decoded d;
                if (!stop->load()) d.picture = Picture::load(path, target, ratio, &d.error);
                return d;
            });
        }
    };

    startProgress(static_cast<int>(items.size()));
    QElapsedTimer slice;
    slice.start();
    for (qsizetype i = 0; i < items.size(); ++i) {
        launchUpTo(i + kDecodeAheadPerThread * pool_.maxThreadCount());
        QFuture<Decoded>& f = futures[i];
        if (!f.isFinished()) {
            showProgress(static_cast<int>(i));
            if (cancelled_ || p_.ended()) break;
            // Wait for this picture while the windows keep handling events.
            QEventLoop loop;
            QFutureWatcher<Decoded> watcher;
            connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
            connect(this, &ListBuilder::stopWaiting, &loop, &QEventLoop::quit);
            watcher.setFuture(f);
            loop.exec();
            if (!f.isFinished() && !cancelled_ && !p_.ended()) f.waitForFinished();
            slice.restart();
        }
        if (cancelled_ || p_.ended()) break;
        const Decoded d = f.result();
        f = QFuture<Decoded>();
        if (!usable(d.picture)) {
            skipped_ << items[i].name;
        } else if (!place(items[i], d.picture, box)) {
            break;
        }
        // A handler of the new thumbnail may have cancelled the run or closed the window.
        if (cancelled_ || p_.ended()) break;
        if (slice.hasExpired(kPlacingSliceMs)) {
            // Let the sheet paint what was placed and the dialog follow.
            showProgress(static_cast<int>(i + 1));
            QCoreApplication::processEvents();
            slice.restart();
            if (cancelled_ || p_.ended()) break;
        } else if (progress_ && !progress_->isVisible()) {
            // Until it is on the screen the dialog only decides whether it is due.
            progress_->setValue(static_cast<int>(i + 1));
        }
    }
    stop->store(true);
    finishProgress();
}

void ListBuilder::showProgress(int done) {
    // A modal progress dialog handles the events itself when given its value.
    if (progress_) progress_->setValue(done);
}

void ListBuilder::startProgress(int count) {
    auto* d = new QProgressDialog(QStringLiteral("画像を一覧に追加しています…"), QStringLiteral("中止"), 0, count,
                                  p_.form2());
    d->setObjectName(QStringLiteral("ListProgress"));
    d->setWindowTitle(QStringLiteral("一覧表示"));
    d->setWindowModality(Qt::ApplicationModal);
    d->setAutoClose(false);
    d->setAutoReset(false);
    d->setMinimumDuration(progressDelay_);
    connect(d, &QProgressDialog::canceled, this, &ListBuilder::cancel);
    connect(&p_, &Program::ending, d, [this] { emit stopWaiting(); });
    d->setValue(0);
    progress_ = d;
}

void ListBuilder::finishProgress() {
    if (!progress_) return;
    QProgressDialog* d = progress_;
    progress_ = nullptr;
    d->disconnect(this);
    // The dialog shows itself once its delay has passed, unless reset: after a run shorter
    // than the delay it would come up later, modal, in front of the message that follows
    // the run (while that message's own loop runs, the deferred delete does not happen).
    d->reset();
    d->hide();
    d->deleteLater();
}

void ListBuilder::cancel() {
    if (!running_) return;
    cancelled_ = true;
    emit stopWaiting();
}

bool ListBuilder::place(const Item& item, const PicturePtr& picture, const Box& box) {
    if (!numbersLeft()) return false;
    AppState& s = p_.state;
    Form1* f1 = p_.form1();
    Form2* f2 = p_.form2();

    f2->show();
    s.maxid = static_cast<std::int16_t>(s.maxid + 1);
    const int n = s.maxid;

    // The folder label and this one read together as the full path of the last file.
    f1->Label5->setCaption(QLatin1Char('/') + item.name);
    f1->Label5->setLeft(f1->Label4->Left() + f1->Label4->Width());
    f1->Label5->setHeight(f1->Label4->Height());

    ImageControl* thumb = f2->Imagex.load(n);
    thumb->Resize(box.width, box.height);
    ImageControl* templ = f2->Imagex.templ();
    templ->setTop(s.layout.topmargin);
    thumb->setPicture(picture);

    FlowInput in;
    in.previous = rectOf(previousThumbnail(f2, n));
    in.templ = rectOf(templ);
    in.maxtop = s.maxtop;
    in.yn = s.yn;
    in.sw = s.sw;
    in.xspace = s.layout.xspace;
    in.yspace = s.layout.yspace;
    in.boxWidth = box.width;
    in.boxHeight = box.height;
    in.boxHeightD = box.heightD;
    in.kankaku = s.kankaku;
    in.ratio = picture->ratio();
    in.screenHeight = p_.screenHeight();
    const FlowResult r = placeThumbnail(in);
    thumb->setGeometryTw(r.rect.left, r.rect.top, r.rect.width, r.rect.height);
    s.maxtop = r.maxtop;
    s.yn = r.yn;
    f2->Picture1->setHeight(r.sheetHeight);
    thumb->show();
    f2->keepEditorsOnTop();

    if (s.labelno != 0) {
        const filenames::Status info = filenames::status(item.path);
        CaptionSource src;
        src.fileName = item.name;
        src.fullPath = filenames::shownName(item.path);
        src.lastWritten = info.lastModified;
        src.sizeBytes = info.size;
        src.number = n;
        src.metadata = picture->metadata();
        AutoLabel* caption = f2->Labelx.load(n);
        caption->Move(thumb->Left() + s.layout.midasix, thumb->Top() + s.layout.midasiy);
        caption->setCaption(captionText(s.labelno, src));
        setCaptionKind(caption, s.labelno);
        f2->bringToFrontOnSheet(caption);
        caption->show();
        setNormalState(f2);
        // A captioned sheet shows its album heading while the heading is switched on.
        if (s.albumflag == 1) f2->Label1->show();
    }
    emit thumbnailPlaced(n);
    return true;
}

void ListBuilder::reportSkipped() {
    if (skipped_.isEmpty()) return;
    QStringList lines = skipped_.mid(0, kMaxNamesShown);
    if (skipped_.size() > kMaxNamesShown)
        lines << QStringLiteral("ほか %1 ファイル").arg(skipped_.size() - kMaxNamesShown);
    p_.platform.message(kSkipped + QLatin1Char('\n') + lines.join(QLatin1Char('\n')), kMessageTitle, Buttons::Ok);
    skipped_.clear();
}

}  // namespace av::list
