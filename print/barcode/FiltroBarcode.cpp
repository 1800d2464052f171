#include "FiltroBarcode.h"

#include "TipiBarcode.h"
#include "model/Gs1.h"
#include "model/Testo.h"
#include "platform/Cp1252.h"

namespace {

// The character's code in the Windows code page; a character the page lacks takes the code of the
// page's replacement character, as the platform's conversion gives it.
int codiceAnsi(QChar c)
{
    if (c.unicode() < 0x80)
        return c.unicode();
    return static_cast<uchar>(platform::cp1252::encode(QString(c)).at(0));
}

bool cifra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

template <typename Tieni>
QString tieni(const QString& dati, Tieni&& tieniCarattere)
{
    QString risultato;
    risultato.reserve(dati.size());
    for (const QChar c : dati)
        if (tieniCarattere(c))
            risultato += c;
    return risultato;
}

QString cifrePari(const QString& dati)
{
    QString cifre = tieni(dati, cifra);
    if (cifre.size() % 2 != 0)
        cifre += QLatin1Char('0');
    return cifre;
}

QString code39(const QString& dati)
{
    static const QString ammessi = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$*/+%, ");
    QString risultato;
    for (QChar c : dati) {
        // Only a-z can become a kept character: other letters are dropped whatever their capital.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
        if (ammessi.contains(c))
            risultato += c;
    }
    return risultato;
}

bool startStopCodabar(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('D');
}

QString codabar(const QString& dati)
{
    QString s = dati;
    if (s.isEmpty() || !startStopCodabar(s.front()))
        s.prepend(QLatin1Char('A'));
    if (!startStopCodabar(s.back()))
        s += s.front();
    // A single character is both the start and the stop.
    return s.front() + tieni(s.mid(1, s.size() - 2), cifra) + s.back();
}

// UPC-A, EAN-13, EAN-8: up to n data characters, unfiltered, padded with zeros and completed by their
// check digit. Data of n + 1 characters or more are a whole code already: they go to the encoder as
// they are, which refuses a wrong check digit or length, rather than a symbol that reads other than
// the text printed beside it.
QString conCifraControllo(const QString& dati, int n)
{
    const QString corpo = TrimSpazi(dati);
    if (corpo.size() > n)
        return corpo;
    const QString completo = corpo.leftJustified(n, QLatin1Char('0'));
    return completo + QChar(u'0' + CifraControlloGs1(completo));
}

QString upcE(const QString& dati)
{
    const QChar sistema = (!dati.isEmpty() && (dati.front() == QLatin1Char('0') || dati.front() == QLatin1Char('1')))
                              ? dati.front()
                              : QLatin1Char('0');
    return sistema + tieni(dati.mid(1), cifra);
}

} // namespace

void FiltraDatiBarcode(QString& dati, int tipo)
{
    using namespace CodiceBarcode;
    switch (tipo) {
    case Code39:
        dati = code39(dati);
        break;
    case Code39Extended:
    case Code128Auto:
        dati = tieni(dati, [](QChar c) { return codiceAnsi(c) < 128; });
        break;
    case Code128A:
        dati = tieni(dati, [](QChar c) { return codiceAnsi(c) < 97; });
        break;
    case Code128B:
        dati = tieni(dati, [](QChar c) {
            const int k = codiceAnsi(c);
            return k >= 32 && k <= 127;
        });
        break;
    case Code128C:
    case Interleaved2di5:
        dati = cifrePari(dati);
        break;
    case Gs1_128:
        dati = tieni(dati, [](QChar c) {
            const int k = codiceAnsi(c);
            return k < 128 || k == 202;
        });
        break;
    case Standard2di5:
        dati = tieni(dati, cifra);
        break;
    case Code11:
        dati = tieni(dati, [](QChar c) { return cifra(c) || c == QLatin1Char('-'); });
        break;
    case Codabar:
        dati = codabar(dati);
        break;
    case UpcA:
        dati = conCifraControllo(dati, 11);
        break;
    case UpcE:
        dati = upcE(dati);
        break;
    case Ean13:
        dati = conCifraControllo(dati, 12);
        break;
    case Ean8:
        dati = conCifraControllo(dati, 7);
        break;
    default:
        break;
    }
}

QString PreparaDatiBarcode(const QString& datiEspansi, int tipo)
{
    QString dati = datiEspansi;
    dati.replace(QChar(u'§'), QChar(MarcaFnc1));
    FiltraDatiBarcode(dati, tipo);
    return dati;
}
