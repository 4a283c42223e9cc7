#pragma once
// A device that passes every byte on to another and remembers whether any was refused.
// QPdfWriter does not look at what its writes return: on a disk that fills up halfway it
// would go on and leave a cut-off PDF that reads as a success.
#include <QIODevice>

namespace av::sheetprint {

class CheckedOutput : public QIODevice {
public:
    explicit CheckedOutput(QIODevice& target) : target_(target) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    // True once a write did not take every byte; later writes are refused.
    bool failed() const { return failed_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        if (failed_ || target_.write(data, len) != len) {
            failed_ = true;
            return -1;
        }
        return len;
    }

private:
    QIODevice& target_;
    bool failed_ = false;
};

}  // namespace av::sheetprint
