#pragma once
// The computer's clock, behind one seam so that every date computation can be tested at a fixed moment.

#include <QDateTime>

namespace platform {

class Clock
{
public:
    static QDateTime now(); // local time, whole seconds
    static QDate today() { return now().date(); }
    static void setFixed(const QDateTime& moment); // tests: the clock stands still at this moment
    static void reset();                           // back to the real clock
};

} // namespace platform
