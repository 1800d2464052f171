#include "OrdineItaliano.h"

#include <memory>

#include <unicode/ucol.h>

namespace platform {

namespace {

struct ChiudiCollatore
{
    void operator()(UCollator* c) const { ucol_close(c); }
};

} // namespace

const UCollator* CollatoreItaliano()
{
    static const std::unique_ptr<UCollator, ChiudiCollatore> c([] {
        UErrorCode errore = U_ZERO_ERROR;
        UCollator* nuovo = ucol_open("it", &errore);
        if (U_FAILURE(errore))
            return static_cast<UCollator*>(nullptr);
        ucol_setStrength(nuovo, UCOL_SECONDARY);
        return nuovo;
    }());
    return c.get();
}

// The blanks, "-", ".", "/", digits and letters without accent compare one at a time, in that order, in
// both orders: the other signs stand elsewhere among them in Italian order (",", ":" before the digits;
// "_" before the letters), and NOCASE puts anything past ASCII after "z".
QString CondizioneAltroOrdine(const QString& testo)
{
    return QLatin1Char('(') + testo + QStringLiteral(") GLOB '*[^ ./0-9A-Za-z-]*'");
}

int ConfrontoItaliano(const QString& a, const QString& b)
{
    const UCollator* c = CollatoreItaliano();
    if (!c)
        return QString::compare(a, b, Qt::CaseInsensitive);
    switch (ucol_strcoll(c, reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                         reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()))) {
    case UCOL_LESS:
        return -1;
    case UCOL_GREATER:
        return 1;
    default:
        return 0;
    }
}

} // namespace platform
