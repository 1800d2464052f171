#include "Clock.h"

namespace platform {

namespace {
QDateTime& fixedMoment()
{
    static QDateTime m;
    return m;
}
} // namespace

QDateTime Clock::now()
{
    if (fixedMoment().isValid())
        return fixedMoment();
    QDateTime t = QDateTime::currentDateTime();
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

void Clock::setFixed(const QDateTime& moment)
{
    fixedMoment() = moment;
}

void Clock::reset()
{
    fixedMoment() = QDateTime();
}

} // namespace platform
