#pragma once
// A device that passes every byte on to another and remembers whether any was refused.
// QPdfWriter does not look at what its writes return: on a disk that fills up halfway it
// would go on and leave a cut-off PDF that reads as a success.
#include <QByteArray>
#include <QIODevice>

#include <algorithm>

namespace av::sheetprint {

class CheckedOutput : public QIODevice {
public:
    explicit CheckedOutput(QIODevice& target) : target_(target) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    // True once a write did not take every byte; later writes are refused.
    bool failed() const { return failed_; }
    // How many bytes went through, the first of them and (at least 64 KB of) the last, for an
    // update appended to what was written (see PdfOutputIntent.h).
    qint64 written() const { return written_; }
    const QByteArray& head() const { return head_; }
    const QByteArray& tail() const { return tail_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        if (failed_ || target_.write(data, len) != len) {
            failed_ = true;
            return -1;
        }
        written_ += len;
        if (head_.size() < kKept) head_.append(data, std::min<qint64>(len, kKept - head_.size()));
        const qint64 last = std::min<qint64>(len, kKept);
        tail_.append(data + len - last, last);
        if (tail_.size() > 2 * kKept) tail_.remove(0, tail_.size() - kKept);  // now and then, not at every write
        return len;
    }

private:
    static constexpr qint64 kKept = 64 * 1024;
    QIODevice& target_;
    bool failed_ = false;
    qint64 written_ = 0;
    QByteArray head_, tail_;
};

}  // namespace av::sheetprint
