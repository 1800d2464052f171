#include "Formati.h"

#include "StatoCondiviso.h"
#include "Testo.h"
#include "platform/Clock.h"

namespace {

QString testoDDD(const QString& produzione)
{
    if (produzione.size() == 1)
        return QStringLiteral("00") + produzione;
    if (produzione.size() == 2)
        return QStringLiteral("0") + produzione;
    return produzione;
}

void sostituisciPrimo(QString& testo, QStringView segnaposto, const QString& valore)
{
    const qsizetype pos = testo.indexOf(segnaposto);
    if (pos >= 0)
        testo.replace(pos, segnaposto.size(), valore);
}

} // namespace

void EspandiFormato(const QString& formato, const QDateTime& dataOra, const QString& produzione, QString& risultato)
{
    const QDate d = dataOra.date();
    const QTime t = dataOra.time();
    const ImpostazioniStazione& s = Impostazioni();
    // The plain prefixes and suffixes belong to dates of the clock's current year (by its last two digits).
    const bool annoCorrente = d.year() % 100 == platform::Clock::now().date().year() % 100;
    auto scelta = [annoCorrente](const QString& corrente, const QString& altro) {
        return TrimSpazi(annoCorrente ? corrente : altro);
    };

    QString w = formato;
    sostituisciPrimo(w, u"«AAAA»", FormatoZeri(d.year(), 4));
    sostituisciPrimo(w, u"«DDD»", testoDDD(produzione));
    sostituisciPrimo(w, u"«JJJ»", FormatoZeri(d.dayOfYear(), 3));
    sostituisciPrimo(w, u"«AA»", FormatoZeri(d.year() % 100, 2));
    sostituisciPrimo(w, u"«A»", QString::number(d.year() % 10));
    sostituisciPrimo(w, u"«MM»", FormatoZeri(d.month(), 2));
    sostituisciPrimo(w, u"«GG»", FormatoZeri(d.day(), 2));
    sostituisciPrimo(w, u"«hh»", FormatoZeri(t.hour(), 2));
    sostituisciPrimo(w, u"«mm»", FormatoZeri(t.minute(), 2));
    sostituisciPrimo(w, u"«p1»", scelta(s.Prefisso1, s.Prefisso1P));
    sostituisciPrimo(w, u"«p2»", scelta(s.Prefisso2, s.Prefisso2P));
    sostituisciPrimo(w, u"«s1»", scelta(s.Suffisso1, s.Suffisso1P));
    sostituisciPrimo(w, u"«s2»", scelta(s.Suffisso2, s.Suffisso2P));
    risultato = w;
}

QString EspandiFormato(const QString& formato, const QDateTime& dataOra, const QString& produzione)
{
    QString r;
    EspandiFormato(formato, dataOra, produzione, r);
    return r;
}
