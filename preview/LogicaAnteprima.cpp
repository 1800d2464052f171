/*
 * Preview decisions over the engine's recorded pages. The free function replays a list of pages
 * onto the current printer. LogicaAnteprima keeps the current page and the offsets the window
 * gives it, checks the page box, deletes pages, and derives the enabling and status texts. Each
 * method asks the engine for the page count when it runs, so a deletion shows up at once.
 */
#include "LogicaAnteprima.h"

#include "model/Testo.h"
#include "platform/Messenger.h"
#include "platform/UserSettings.h"
#include "print/ErroreStampa.h"
#include "print/LumoPrint.h"
#include "print/Superficie.h"

#include <cmath>

bool StampaPagineAnteprima(LumoPrint& motore, const QList<qint32>& pagine, qint32 offsetX, qint32 offsetY,
                           const QString& titoloErrore)
{
    Superficie& stampante = motore.Stampante();
    // Every page, every NewPage and the EndDoc run inside this try, so an ErroreStampa from any of
    // them takes the document back the same way.
    try {
        for (qsizetype i = 0; i < pagine.size(); ++i) {
            if (!motore.StampaPaginaAnteprima(pagine.at(i), offsetX, offsetY)) {
                // The failure has been shown: a cut page must not reach the printer.
                stampante.KillDoc();
                return false;
            }
            // The break goes only between pages: three pages give two NewPage calls. An empty list
            // draws nothing and goes straight to EndDoc.
            if (i + 1 < pagine.size())
                stampante.NewPage();
        }
        stampante.EndDoc();
        return true;
    } catch (const ErroreStampa& e) {
        // KillDoc has its own try, so a second failure while the document is taken back is
        // swallowed and the first error is the one shown.
        try {
            stampante.KillDoc();
        } catch (const ErroreStampa&) {
        }
        MostraErroreRoutine(titoloErrore, e);
        return false;
    }
}

LogicaAnteprima::LogicaAnteprima(LumoPrint& motore)
    : motore_(motore)
{
}

qint32 LogicaAnteprima::PagineTot() const
{
    return motore_.PagineTotAnteprima();
}

void LogicaAnteprima::setOffset(qint32 x, qint32 y)
{
    offsetX_ = x;
    offsetY_ = y;
}

bool LogicaAnteprima::VaiAPagina(const QString& testo)
{
    const double valore = ValoreNumerico(testo);
    // Zero, negatives and values above the count are refused. A value in range is rounded half to
    // even: "2.5" becomes page 2, "3.5" page 4.
    if (valore > 0 && valore <= PagineTot()) {
        pagina_ = static_cast<qint32>(ArrotondaPari(valore));
        return true;
    }
    platform::msgBox(platform::MsgIcon::Exclamation, platform::UserSettings::Applicazione,
                     QStringLiteral("Numero di pagina non valido"));
    return false;
}

bool LogicaAnteprima::EliminaPagina()
{
    const auto risposta = platform::msgBox(platform::MsgIcon::Question, QStringLiteral("Conferma eliminazione pagina"),
                                           QStringLiteral("Eliminare la pagina corrente n° ") + QString::number(pagina_)
                                               + QStringLiteral(" ?"),
                                           platform::MsgButtons::YesNo);
    if (risposta != platform::MsgAnswer::Yes)
        return false;
    if (!motore_.EliminaPaginaAnteprima(pagina_)) {
        platform::msgBox(platform::MsgIcon::Exclamation, platform::UserSettings::Applicazione,
                         QStringLiteral("Errore pagina non eliminata"));
        return false;
    }
    // Deleting page 5 of 5 leaves four pages, so page 4 becomes current. Deleting the only page
    // leaves 0, which Pannello2 shows as "0/0".
    if (PagineTot() < pagina_)
        pagina_ = PagineTot();
    return true;
}

bool LogicaAnteprima::StampaPagCorrente()
{
    return StampaPagineAnteprima(motore_, {pagina_}, offsetX_, offsetY_,
                                 QStringLiteral("F_Anteprima.StampaPagCorrente"));
}

LogicaAnteprima::Abilitazioni LogicaAnteprima::AbilitaPulsanti() const
{
    Abilitazioni a;
    const qint32 n = PagineTot();
    // With no pages every flag stays false.
    if (n < 1)
        return a;
    a.Indietro = pagina_ > 1;
    a.Avanti = pagina_ < n;
    a.PrimaUltima = n > 1;
    a.Comandi = true;
    return a;
}

QString LogicaAnteprima::Pannello2() const
{
    if (pagina_ <= 0)
        return QStringLiteral("0/0");
    return QString::number(pagina_) + QLatin1Char('/') + QString::number(PagineTot());
}

QString LogicaAnteprima::Pannello3() const
{
    return QStringLiteral("Offset X : ") + QString::number(offsetX_);
}

QString LogicaAnteprima::Pannello4() const
{
    return QStringLiteral("Offset Y : ") + QString::number(offsetY_);
}

QString LogicaAnteprima::Pannello5() const
{
    // The engine's non-printable offsets are 0 or negative, so the magnitude is shown.
    return QStringLiteral("Margine X : ") + QString::number(std::fabs(motore_.AreaNonStampabileX()));
}

QString LogicaAnteprima::Pannello6() const
{
    return QStringLiteral("Margine Y : ") + QString::number(std::fabs(motore_.AreaNonStampabileY()));
}

QString LogicaAnteprima::TestoPagina() const
{
    return pagina_ <= 0 ? QString() : QString::number(pagina_);
}
