/*
 * Waits by repeating a render call, about 5 ms of events at most and a half-millisecond sleep;
 * zero or negative seconds return at once.
 */
#include "EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace tbx {

void QtEventLoop::waitSeconds(double seconds) {
    QElapsedTimer timer;
    timer.start();
    const qint64 limitNs = static_cast<qint64>(seconds * 1e9);
    while (timer.nsecsElapsed() < limitNs) {
        if (render)
            render();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
}

} // namespace tbx
