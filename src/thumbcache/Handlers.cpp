#include <QAction>
#include <QObject>

#include "app/Handlers.h"
#include "app/Program.h"
#include "extras/ExtrasSettings.h"
#include "thumbcache/CacheSwitch.h"
#include "thumbcache/ThumbnailCache.h"

namespace av::thumbcache {

namespace {

// The program's cache while it is on. Pictures are loaded on worker threads through the
// source installed for the process; it is taken out again when the program ends.
class CacheHolder : public QObject {
public:
    explicit CacheHolder(Program& p) : QObject(&p) {}
    ~CacheHolder() override { setOn(false); }

    void setOn(bool on) {
        if (on == bool(cache)) return;
        if (on) {
            cache = std::make_shared<ThumbnailCache>();
            picture::setThumbnailSource(cache);
        } else {
            if (picture::thumbnailSource() == cache) picture::setThumbnailSource(nullptr);
            cache.reset();  // a load still running keeps it until it ends
        }
    }
    std::shared_ptr<ThumbnailCache> cache;
};

CacheHolder* holderOf(Program& p) {
    for (QObject* child : p.children())
        if (auto* holder = dynamic_cast<CacheHolder*>(child)) return holder;
    return nullptr;
}

}  // namespace

std::shared_ptr<ThumbnailCache> activeCache(Program& p) {
    CacheHolder* holder = holderOf(p);
    return holder ? holder->cache : nullptr;
}

void connectHandlers(Program& p) {
    auto* holder = new CacheHolder(p);
    QAction* use = extras::addSettingToggle(p, QStringLiteral("サムネイルキャッシュを使う"),
                                            QString::fromLatin1(kSettingKey), true);
    holder->setOn(use->isChecked());
    QObject::connect(use, &QAction::toggled, holder, [holder](bool on) { holder->setOn(on); });
}

}  // namespace av::thumbcache
