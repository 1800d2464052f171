#include "Gs1.h"

#include "Testo.h"

namespace {

void calcolaCheck(QString& codice, int n)
{
    QString t = TrimSpazi(codice);
    if (t.size() == n + 1)
        t.truncate(n);
    // Positions past the end count as 0 in their place from the left.
    const int c = CifraControlloGs1(t.left(n).leftJustified(n, QLatin1Char('0')));
    codice = t + QChar(u'0' + c);
}

bool soloCifre(const QString& s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

int CifraControlloGs1(const QString& dati)
{
    int somma = 0;
    bool peso3 = true;
    for (qsizetype i = dati.size() - 1; i >= 0; --i, peso3 = !peso3) {
        const QChar c = dati.at(i);
        const int d = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
        somma += peso3 ? 3 * d : d;
    }
    return (10 - somma % 10) % 10;
}

void CalcolaCheckITF(QString& codice)
{
    calcolaCheck(codice, 13);
}

void CalcolaCheckSSCC(QString& codice)
{
    calcolaCheck(codice, 17);
}

bool CodiceGs1Valido(const QString& codice, int lunghezza)
{
    if (codice.size() != lunghezza || !soloCifre(codice))
        return false;
    QString copia = codice;
    calcolaCheck(copia, lunghezza - 1);
    return copia == codice;
}

int ProssimoSeriale(qint64 ultimo)
{
    const qint64 prossimo = ultimo + 1;
    if (prossimo < 1 || prossimo >= 1000000)
        return 1;
    return static_cast<int>(prossimo);
}

RisultatoSSCC ComponiSSCC(const PartiSSCC& parti, int seriale)
{
    struct Parte
    {
        const QString& valore;
        int larghezza;
        const char* messaggio;
    };
    const Parte elenco[] = {
        {parti.Fisso, 1, "Numeratore non valido: la cifra di estensione \"%1\" deve essere una cifra."},
        {parti.Nazione, 2, "Numeratore non valido: il codice Nazione EAN \"%1\" deve essere di 2 cifre."},
        {parti.Azienda, 5, "Numeratore non valido: il codice Azienda EAN \"%1\" deve essere di 5 cifre."},
        {parti.Differ, 3, "Numeratore non valido: il codice Stazione EAN \"%1\" deve essere di 3 cifre."}};
    for (const Parte& p : elenco) {
        if (p.valore.size() != p.larghezza || !soloCifre(p.valore))
            return {QString(), QString::fromUtf8(p.messaggio).arg(p.valore)};
    }
    if (seriale < 1 || seriale > 999999)
        return {QString(), QStringLiteral("Numero progressivo SSCC non valido: %1.").arg(seriale)};
    return {UnisciSSCC(parti, FormatoZeri(seriale, 6)), QString()};
}

QString UnisciSSCC(const PartiSSCC& parti, const QString& seriale)
{
    QString sscc = parti.Fisso + parti.Nazione + parti.Azienda + parti.Differ + seriale;
    CalcolaCheckSSCC(sscc);
    return sscc;
}
