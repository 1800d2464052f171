/*
 * Page selection checks and printing. A range, or the list's ticks, is checked against the
 * engine's page count at that moment and turned into page numbers. Those pages go to
 * StampaPagineAnteprima with the offsets fixed at construction. A failed check shows an
 * exclamation box titled Caption and gives False.
 */
#include "LogicaSelPagine.h"

#include "LogicaAnteprima.h"
#include "model/Testo.h"
#include "platform/Messenger.h"
#include "print/LumoPrint.h"

LogicaSelPagine::LogicaSelPagine(LumoPrint& motore, qint32 nOffX, qint32 nOffY)
    : motore_(motore)
    , offX_(nOffX)
    , offY_(nOffY)
{
}

QStringList LogicaSelPagine::VociPagine() const
{
    QStringList voci;
    for (qint32 p = 1; p <= motore_.PagineTotAnteprima(); ++p)
        voci.append(QStringLiteral("Pagina ") + QStringLiteral("%1").arg(p, 7));
    return voci;
}

QString LogicaSelPagine::TestoConteggio(int spuntate)
{
    return QStringLiteral("Pagine selzionate ") + QString::number(spuntate);
}

bool LogicaSelPagine::messaggio(const QString& testo) const
{
    platform::msgBox(platform::MsgIcon::Exclamation, Caption, testo);
    return false;
}

bool LogicaSelPagine::VerificaRange(const QString& da, const QString& a) const
{
    const double Da = ValoreNumerico(da);
    const double A = ValoreNumerico(a);
    const qint32 n = motore_.PagineTotAnteprima();
    // Each check is written negated, so a NaN value fails it too. The messages follow the order of
    // the checks, not their importance.
    if (!(Da > 0))
        return messaggio(QStringLiteral("Pagina DA non valida"));
    if (!(A >= Da))
        return messaggio(QStringLiteral("Pagina DA non può essere maggiore di Pagina A"));
    if (!(Da <= n))
        return messaggio(QStringLiteral("Pagina DA non valida le pagine totali sono ") + QString::number(n));
    if (!(A <= n))
        return messaggio(QStringLiteral("Pagina A non valida  le pagine totali sono ") + QString::number(n));
    return true;
}

bool LogicaSelPagine::VerificaNumeri(const QList<bool>& spunte) const
{
    if (!spunte.contains(true))
        return messaggio(QStringLiteral("Nessun numero di pagina è stato selezionato"));
    return true;
}

bool LogicaSelPagine::StampaRange(const QString& da, const QString& a)
{
    if (!VerificaRange(da, a))
        return false;
    // The checks passed, so 1 ≤ Da ≤ A ≤ the page count. The texts "2.5" and "4" round half to
    // even to 2 and 4, and print pages 2, 3 and 4.
    const qint64 Da = ArrotondaPari(ValoreNumerico(da));
    const qint64 A = ArrotondaPari(ValoreNumerico(a));
    QList<qint32> pagine;
    for (qint64 p = Da; p <= A; ++p)
        pagine.append(static_cast<qint32>(p));
    return StampaPagineAnteprima(motore_, pagine, offX_, offY_, QStringLiteral("F_SelPagine.StampaRange"));
}

bool LogicaSelPagine::StampaConNumeri(const QList<bool>& spunte)
{
    if (!VerificaNumeri(spunte))
        return false;
    QList<qint32> pagine;
    for (qsizetype i = 0; i < spunte.size(); ++i) {
        // Tick i stands for page i + 1, so ticks false, true, true print pages 2 and 3.
        if (spunte.at(i))
            pagine.append(static_cast<qint32>(i + 1));
    }
    return StampaPagineAnteprima(motore_, pagine, offX_, offY_, QStringLiteral("F_SelPagine.StampaConNumeri"));
}
