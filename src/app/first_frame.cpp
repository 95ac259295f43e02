#include "first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace strahlen {

namespace {

// Watches for the first paint. What is queued from there runs after the paint
// has finished and the backing store has been flushed.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QObject* parent, std::function<void()> then)
        : QObject(parent), then_(std::move(then)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, then_, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// Never inlined, so that a profiler can stop at it: bench/startup.sh counts
// the instructions up to here with callgrind's --dump-before.
[[gnu::noinline]] void firstFrameShown() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "first-frame-ns %lld\n",
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    QCoreApplication::quit();
}

} // namespace

void afterFirstFrame(QWidget* widget, std::function<void()> then) {
    widget->installEventFilter(new FirstFrameWatch(widget, std::move(then)));
}

void reportFirstFrameAndQuit(QWidget* widget) {
    afterFirstFrame(widget, firstFrameShown);
}

} // namespace strahlen
