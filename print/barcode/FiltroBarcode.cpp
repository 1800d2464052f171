#include "FiltroBarcode.h"

#include "TipiBarcode.h"
#include "model/Gs1.h"
#include "model/Testo.h"

#include <string_view>

namespace {

using Esito = EsitoBarcode<QString>;

Esito rifiuto(const QString& motivo)
{
    return Esito::fallito(CodiceErroreBarcode::DatiNonValidi, motivo);
}

// The character (a whole code point: a character beyond the basic plane is two halves) at index i.
char32_t carattere(const QString& s, qsizetype i)
{
    const QChar c = s.at(i);
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, s.at(i + 1));
    return c.unicode();
}

qsizetype lunghezza(char32_t c)
{
    return QChar::requiresSurrogates(c) ? 2 : 1;
}

bool cifra(char32_t c)
{
    return c >= '0' && c <= '9';
}

bool maiuscolaOCifra(char32_t c)
{
    return cifra(c) || (c >= 'A' && c <= 'Z');
}

// The characters one symbology takes, and how the operator is told what they are.
struct SetCaratteri
{
    bool (*ammesso)(char32_t);
    const char* accetta;
};

constexpr SetCaratteri Cifre{cifra, "solo cifre"};
constexpr SetCaratteri Ascii{[](char32_t c) { return c < 128; }, "i caratteri ASCII, codici da 0 a 127"};

// The characters each type carries; nullptr for codes outside the list, which the encoder refuses.
const SetCaratteri* setDelTipo(int tipo)
{
    using namespace CodiceBarcode;
    static constexpr SetCaratteri code39{
        [](char32_t c) {
            return maiuscolaOCifra(c)
                   || (c < 128 && std::string_view(" -.$/+%").find(char(c)) != std::string_view::npos);
        },
        "cifre, lettere A-Z, spazio e - . $ / + %"};
    static constexpr SetCaratteri code128A{
        [](char32_t c) { return c < 96; },
        "maiuscole, cifre, punteggiatura e caratteri di controllo, codici da 0 a 95"};
    // 127 (DEL) is no printable character, but the set carries it.
    static constexpr SetCaratteri code128B{[](char32_t c) { return c >= 32 && c < 128; },
                                           "i caratteri ASCII stampabili e DEL, codici da 32 a 127"};
    static constexpr SetCaratteri gs1{[](char32_t c) { return c < 128 || c == MarcaFnc1; },
                                      "i caratteri ASCII e il separatore \"§\""};
    static constexpr SetCaratteri code11{[](char32_t c) { return cifra(c) || c == '-'; }, "cifre e \"-\""};
    static constexpr SetCaratteri royalMail{maiuscolaOCifra, "lettere A-Z e cifre"};
    static constexpr SetCaratteri latino{[](char32_t c) { return c <= 0xFF; },
                                         "i caratteri dell'alfabeto latino ISO 8859-1"};
    static constexpr SetCaratteri testo{[](char32_t c) { return !QChar::isSurrogate(c); }, "qualsiasi testo"};
    switch (tipo) {
    case Code39:
        return &code39;
    case Code39Extended:
    case Code128Auto:
    case Code93:
        return &Ascii;
    case Code128A:
        return &code128A;
    case Code128B:
        return &code128B;
    case Gs1_128:
        return &gs1;
    case Code128C:
    case Interleaved2di5:
    case Standard2di5:
    case MsiPlessey:
    case UpcA:
    case Ean13:
    case Ean8:
    case IntelligentMail:
    case PostNet:
        return &Cifre;
    case Code11:
        return &code11;
    case RoyalMail:
        return &royalMail;
    case DataMatrix:
        return &latino;
    case QrCode:
        return &testo;
    default:
        return nullptr;
    }
}

// The index of the first character of dati[da, a) outside `set`; -1 when every one is in it.
qsizetype primoFuori(const QString& dati, const SetCaratteri& set, qsizetype da = 0, qsizetype a = -1)
{
    const qsizetype fine = a < 0 ? dati.size() : a;
    for (qsizetype i = da; i < fine; i += lunghezza(carattere(dati, i))) {
        if (!set.ammesso(carattere(dati, i)))
            return i;
    }
    return -1;
}

Esito rifiutoCarattere(const QString& dati, qsizetype indice, const SetCaratteri& set)
{
    return rifiuto(CarattereNonAmmesso(dati, indice, QString::fromUtf8(set.accetta)));
}

// Symbologies of capitals only: a-z are carried as the capitals a reader gives back.
QString maiuscole(const QString& dati)
{
    QString risultato = dati;
    for (QChar& c : risultato) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return risultato;
}

Esito nelSet(const QString& dati, const SetCaratteri& set)
{
    if (const qsizetype i = primoFuori(dati, set); i >= 0)
        return rifiutoCarattere(dati, i, set);
    return Esito::riuscito(dati);
}

// Interleaved 2 of 5 and Code 128 C: pairs of digits. A digit added to make a pair would be printed as if
// the label had it.
Esito coppie(const QString& dati)
{
    if (const qsizetype i = primoFuori(dati, Cifre); i >= 0)
        return rifiutoCarattere(dati, i, Cifre);
    if (dati.size() % 2 != 0)
        return rifiuto(
            QStringLiteral("%1 cifre: il codice le codifica a coppie, ne serve un numero pari").arg(dati.size()));
    return Esito::riuscito(dati);
}

bool startStopCodabar(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('D');
}

// Codabar's start and stop characters frame the data (a reader sets them apart from what they enclose):
// data that bring none get A in front and their start again as the stop. A single character is both.
// Between them, the symbology's own characters: digits and - $ : / . +
Esito codabar(const QString& dati)
{
    const bool inizio = startStopCodabar(dati.front());
    const bool fine = dati.size() > 1 && startStopCodabar(dati.back());
    const qsizetype da = inizio ? 1 : 0;
    const qsizetype a = fine ? dati.size() - 1 : dati.size();
    static constexpr SetCaratteri tra{
        [](char32_t c) {
            return cifra(c) || (c < 128 && std::string_view("-$:/.+").find(char(c)) != std::string_view::npos);
        },
        "cifre e - $ : / . + tra i caratteri di inizio e fine A-D"};
    if (const qsizetype i = primoFuori(dati, tra, da, a); i >= 0)
        return rifiutoCarattere(dati, i, tra);
    const QChar start = inizio ? dati.front() : QLatin1Char('A');
    return Esito::riuscito(start + dati.mid(da, std::max<qsizetype>(0, a - da)) + (fine ? dati.back() : start));
}

// UPC-A, EAN-13, EAN-8: n digits and their check digit appended, or n + 1 digits whose last one the
// encoder checks. Blanks at either end are no part of a code.
Esito conCifraControllo(const QString& dati, int n)
{
    const QString corpo = TrimSpazi(dati);
    qsizetype scarto = 0; // the blanks before it, for the place a refusal names
    while (scarto < dati.size() && dati.at(scarto) == QLatin1Char(' '))
        ++scarto;
    if (const qsizetype i = primoFuori(corpo, Cifre); i >= 0)
        return rifiutoCarattere(dati, i + scarto, Cifre);
    if (corpo.isEmpty())
        return rifiuto(QStringLiteral("nessun dato da codificare"));
    if (corpo.size() != n && corpo.size() != n + 1)
        return rifiuto(QStringLiteral("%1 cifre: il codice ne accetta %2, o %3 con la cifra di controllo")
                           .arg(corpo.size())
                           .arg(n)
                           .arg(n + 1));
    if (corpo.size() == n + 1)
        return Esito::riuscito(corpo);
    return Esito::riuscito(corpo + QChar(u'0' + CifraControlloGs1(corpo)));
}

// UPC-E: the number system (0 or 1), six digits, optionally the check digit, which the encoder checks.
Esito upcE(const QString& dati)
{
    static constexpr SetCaratteri sistema{[](char32_t c) { return c == '0' || c == '1'; },
                                          "0 o 1 come prima cifra, poi cifre"};
    static constexpr SetCaratteri poi{cifra, sistema.accetta};
    if (primoFuori(dati, sistema, 0, 1) == 0)
        return rifiutoCarattere(dati, 0, sistema);
    if (const qsizetype i = primoFuori(dati, poi, 1); i >= 0)
        return rifiutoCarattere(dati, i, poi);
    if (dati.size() != 7 && dati.size() != 8)
        return rifiuto(
            QStringLiteral("%1 cifre: il codice ne accetta 7, o 8 con la cifra di controllo").arg(dati.size()));
    return Esito::riuscito(dati);
}

} // namespace

QString CarattereNonAmmesso(const QString& dati, qsizetype indice, const QString& accetta)
{
    qsizetype posizione = 1;
    for (qsizetype i = 0; i < indice; i += lunghezza(carattere(dati, i)))
        ++posizione;
    const char32_t c = carattere(dati, indice);
    const bool controllo = c < 32 || (c >= 127 && c < 160) || QChar::isSurrogate(c);
    const QString nome = controllo ? QStringLiteral("di codice %1").arg(quint32(c))
                                   : QLatin1Char('"') + dati.mid(indice, lunghezza(c)) + QLatin1Char('"');
    return QStringLiteral("il carattere %1 in posizione %2 non è ammesso (il codice accetta: %3)")
        .arg(nome)
        .arg(posizione)
        .arg(accetta);
}

EsitoBarcode<QString> FiltraDatiBarcode(const QString& dati, int tipo)
{
    using namespace CodiceBarcode;
    if (dati.isEmpty())
        return rifiuto(QStringLiteral("nessun dato da codificare"));
    switch (tipo) {
    case Code39:
    case RoyalMail:
        return nelSet(maiuscole(dati), *setDelTipo(tipo));
    case Code128C:
    case Interleaved2di5:
        return coppie(dati);
    case Codabar:
        return codabar(dati);
    case UpcA:
        return conCifraControllo(dati, 11);
    case UpcE:
        return upcE(dati);
    case Ean13:
        return conCifraControllo(dati, 12);
    case Ean8:
        return conCifraControllo(dati, 7);
    default:
        break;
    }
    const SetCaratteri* set = setDelTipo(tipo);
    return set ? nelSet(dati, *set) : Esito::riuscito(dati);
}

EsitoBarcode<QString> PreparaDatiBarcode(const QString& datiEspansi, int tipo)
{
    // "§" is FNC1 only where the symbol is encoded as GS1: elsewhere it would become a character of its
    // own (a byte 0xA7 in a DataMatrix or QR Code, which a reader takes for no GS1 data).
    if (tipo != CodiceBarcode::Gs1_128) {
        if (datiEspansi.contains(QChar(u'§')))
            return rifiuto(QStringLiteral("il carattere \"§\" (FNC1) vale solo nei codici GS1-128"));
        return FiltraDatiBarcode(datiEspansi, tipo);
    }
    QString dati = datiEspansi;
    dati.replace(QChar(u'§'), QChar(MarcaFnc1));
    return FiltraDatiBarcode(dati, tipo);
}
