#include "SlotEtichetta.h"

#include "model/FormatoNumeri.h"
#include "model/Gs1.h"
#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "platform/Clock.h"

#include <QStringList>
#include <array>
#include <optional>
#include <utility>

namespace {

// A volume or weight with its four 6-digit measure slots (0 to 3 decimals) and its four shown slots.
struct Misura
{
    const char* campo;     // the caption of its box on the form
    const char* richiesta; // the product form's request for it
    const char* casella;   // its box on the form
    QString Pallet::*testo;
    int primoSlotMisura;
    int primoSlotMostrato;
};

// The pallet's measures, in the order they are checked and written.
constexpr std::array<Misura, 3> MisurePallet{{
    {"Volume", "Immettere il Volume", "txtVolume", &Pallet::Volume, 21, 38},
    {"Peso Lordo", "Immettere il peso Lordo", "txtPesoL", &Pallet::PesoLordo, 25, 42},
    {"Peso Netto", "Immettere il peso Netto", "txtPesoN", &Pallet::PesoNetto, 30, 46},
}};

// A measure with the text and the value its box holds.
struct MisuraLetta : Misura
{
    QString letto;
    double valore = 0;
};

// A box's text as a refusal quotes it: without the blanks around it, what shows nothing named by its code.
QString valoreCitato(const QString& testo)
{
    return TestoLeggibile(TrimSpazi(testo));
}

QString erroreNonNumerico(const char* campo, const QString& testo)
{
    return QStringLiteral("Il campo %1 non contiene un numero valido: \"%2\"")
        .arg(QString::fromUtf8(campo), valoreCitato(testo));
}

// What an empty GTIN box becomes: no code.
const QString Gtin14Nessuno = QStringLiteral("00");

QString erroreConteggio(const char* campo, const QString& testo)
{
    return QStringLiteral("Il campo %1 deve contenere un numero intero: \"%2\"")
        .arg(QString::fromUtf8(campo), valoreCitato(testo));
}

} // namespace

QString CodiceLotto(const QString& lotto)
{
    QString codice;
    for (const QChar c : lotto) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            codice += c;
    }
    return codice;
}

QString NormalizzaGtin14(const QString& codice)
{
    const QString gtin = TrimSpazi(codice);
    if (gtin.isEmpty() || gtin == Gtin14Nessuno)
        return Gtin14Nessuno;
    return gtin.rightJustified(14, QLatin1Char('0'));
}

bool Gtin14Vuoto(const QString& codice)
{
    return NormalizzaGtin14(codice) == Gtin14Nessuno;
}

QString TestoGtinNonValido(const QString& didascalia)
{
    return QStringLiteral("Il campo %1 non contiene un codice valido").arg(didascalia);
}

QString TestoControlloGtinErrato(const QString& didascalia)
{
    return QStringLiteral("Il campo %1 ha la cifra di controllo errata").arg(didascalia);
}

QString TestoCampoNegativo(const QString& didascalia)
{
    return QStringLiteral("Il campo %1 non può essere negativo").arg(didascalia);
}

QString ErroreGtin14(const QString& codice, const QString& didascalia)
{
    const QString gtin = TrimSpazi(codice);
    if (Gtin14Vuoto(gtin))
        return {};
    const QString normale = NormalizzaGtin14(gtin);
    if (CodiceGs1Valido(normale, 14))
        return {};
    const bool cifre = normale.size() == 14 && SoloCifre(normale);
    return (cifre ? TestoControlloGtinErrato(didascalia) : TestoGtinNonValido(didascalia)) + QStringLiteral(": ")
           + gtin;
}

QString ErroreConteggi(const Pallet& p, QString& casella)
{
    struct Conteggio
    {
        const char* campo;
        const char* casella;
        const QString* testo;
        // Cases and pieces are read by their leading number, which takes "12.5" as 12 and a half; layers
        // are printed from the whole number they hold, so a text that is no whole number is refused.
        bool intero;
    };
    const std::array<Conteggio, 3> conteggi{{
        {"Confezioni per Pallet", "txtCartoni", &p.Cartoni, false},
        {"Pezzi per Confezione", "txtPezzi", &p.Pezzi, false},
        {"Strati", "txtStrati", &p.Strati, true},
    }};
    const auto rifiuta = [&casella](const QString& errore, const char* box) {
        casella = QString::fromUtf8(box);
        return errore;
    };
    for (const Conteggio& n : conteggi) {
        if (n.intero ? !LeggiNumeroIntero(*n.testo) : ConFrazione(*n.testo))
            return rifiuta(erroreConteggio(n.campo, *n.testo), n.casella);
        if (ValoreNumerico(TrimSpazi(*n.testo)) < 0)
            return rifiuta(TestoCampoNegativo(QString::fromUtf8(n.campo)), n.casella);
    }
    // Printed as it stands ("-05" on a text label) and refused by a GS1 symbol in the engine's words.
    if (ValoreNumerico(TrimSpazi(p.Variante)) < 0)
        return rifiuta(TestoCampoNegativo(QStringLiteral("Variante")), "txtVariante");
    // A negative shelf life puts the best-before date before the production date.
    if (ValoreNumerico(TrimSpazi(p.ValoreTMC)) < 0)
        return rifiuta(TestoCampoNegativo(QStringLiteral("TMC")), "txtValoreTMC");
    for (const Misura& m : MisurePallet) {
        const QString& testo = p.*(m.testo);
        const std::optional<double> letto = LeggiNumeroRegionale(testo);
        if (!letto)
            return rifiuta(erroreNonNumerico(m.campo, testo), m.casella);
        if (*letto < 0)
            return rifiuta(TestoCampoNegativo(QString::fromUtf8(m.campo)), m.casella);
    }
    return {};
}

namespace {

// What the slots are made of, read and checked before the first slot is written.
struct ValoriPallet
{
    std::array<MisuraLetta, 3> misure;
    double pezziPallet = 0;
    double pezzi = 0;
    double cartoni = 0;
    double strati = 0;
    QString gtinCartone;
    QString gtinArticolo;
    QTime ora; // the pallet's, or the clock's for a pallet without one
};

// The pallet's numbers and codes; nothing after the refusal in `errore` (a count, the variant, the shelf
// life or a measure ErroreConteggi refuses, the pieces per pallet that is no number), checked in this
// order, with the refused value's box in `casella`.
std::optional<ValoriPallet> leggiValori(const Pallet& p, QString& errore, QString& casella)
{
    errore = ErroreConteggi(p, casella);
    if (!errore.isEmpty())
        return std::nullopt;
    ValoriPallet v;
    for (std::size_t i = 0; i < MisurePallet.size(); ++i) {
        const Misura& m = MisurePallet[i];
        v.misure[i] = MisuraLetta{m, p.*(m.testo), LeggiNumeroRegionale(p.*(m.testo)).value_or(0)};
    }
    const std::optional<double> pezziPallet = LeggiNumeroRegionale(p.PezziPallet);
    if (!pezziPallet) {
        errore = erroreNonNumerico("Pezzi per Pallet", p.PezziPallet);
        return std::nullopt;
    }
    v.pezziPallet = *pezziPallet;
    v.pezzi = ValoreNumerico(TrimSpazi(p.Pezzi));
    v.cartoni = ValoreNumerico(TrimSpazi(p.Cartoni));
    v.strati = ValoreNumerico(TrimSpazi(p.Strati));
    v.gtinCartone = TrimSpazi(p.CodiceITFCartone);
    v.gtinArticolo = TrimSpazi(p.CodiceITFArticolo);
    v.ora = p.Ora.isValid() ? p.Ora : platform::Clock::now().time();
    return v;
}

// The codes and dates as the barcodes take them (0, 2, 3, 10, 11, 15, 20).
void scriviCodici(const Pallet& p, const ValoriPallet& v, DatiEtichetta& dati)
{
    dati[0] = p.SSCC;
    dati[2] = v.gtinCartone;
    dati[3] = v.gtinArticolo;
    dati[10] = CodiceLotto(p.Lotto);
    dati[11] = p.ProduzioneAMG;
    dati[15] = p.ScadenzaAMG;
    dati[20] = p.Variante;
}

// Each measure in six digits with 0 to 3 decimals (21-28, 30-33). A slot the value does not fit is left
// empty; the measures with such slots are returned.
QList<EsitoDatiEtichetta::MisuraFuori> scriviMisureSeiCifre(const std::array<MisuraLetta, 3>& misure,
                                                            DatiEtichetta& dati)
{
    QList<EsitoDatiEtichetta::MisuraFuori> fuori;
    for (const MisuraLetta& m : misure) {
        EsitoDatiEtichetta::MisuraFuori misuraFuori{
            {}, QString::fromUtf8(m.campo), TrimSpazi(m.letto), QString::fromUtf8(m.casella)};
        for (int decimali = 0; decimali < 4; ++decimali) {
            const int slot = m.primoSlotMisura + decimali;
            const std::optional<QString> misura = MisuraSeiCifre(m.valore, decimali);
            dati[slot] = misura.value_or(QString());
            if (!misura)
                misuraFuori.slot.append(slot);
        }
        if (!misuraFuori.slot.isEmpty())
            fuori.append(misuraFuori);
    }
    return fuori;
}

// The measures that would print a zero nobody typed, and where (EsitoDatiEtichetta::misureAZero). The
// shown slots (38-49) round as the 6-digit ones (21-33) at the same decimals.
QList<EsitoDatiEtichetta::MisuraAZero> misureAZero(const std::array<MisuraLetta, 3>& misure)
{
    QList<EsitoDatiEtichetta::MisuraAZero> zeri;
    for (const MisuraLetta& m : misure) {
        EsitoDatiEtichetta::MisuraAZero zero{
            {}, QString::fromUtf8(m.richiesta), TrimSpazi(m.letto), QString::fromUtf8(m.casella)};
        for (int decimali = 0; decimali < 4; ++decimali) {
            if (zero.testo.isEmpty()
                || (m.valore != 0 && MisuraSeiCifre(m.valore, decimali) == QStringLiteral("000000")))
                zero.slot << m.primoSlotMisura + decimali << m.primoSlotMostrato + decimali;
        }
        if (!zero.slot.isEmpty())
            zeri.append(zero);
    }
    return zeri;
}

// The counts and each measure through the label's fixed masks (35-49).
void scriviValoriMostrati(const ValoriPallet& v, DatiEtichetta& dati)
{
    dati[35] = FormatoMaschera(v.pezziPallet, u"###000");
    dati[36] = FormatoMaschera(v.pezzi, u"##000");
    dati[37] = FormatoMaschera(v.cartoni, u"##000");
    for (const MisuraLetta& m : v.misure) {
        dati[m.primoSlotMostrato] = FormatoMaschera(m.valore, u"#####0");
        dati[m.primoSlotMostrato + 1] = FormatoMaschera(m.valore, u"####0.0");
        dati[m.primoSlotMostrato + 2] = FormatoMaschera(m.valore, u"###0.00");
        dati[m.primoSlotMostrato + 3] = FormatoMaschera(m.valore, u"000.000");
    }
}

// The product's codes and descriptions, and the counts with thousands separators (51-59).
void scriviTestiProdotto(const Pallet& p, const ValoriPallet& v, DatiEtichetta& dati)
{
    dati[51] = TrimSpazi(p.Codice);
    dati[52] = TrimSpazi(p.Descrizione1);
    dati[53] = TrimSpazi(p.Descrizione2);
    dati[54] = TrimSpazi(p.Brand);
    dati[55] = TrimSpazi(p.DescBrand);
    dati[56] = TrimSpazi(p.CodiceArticolo);
    dati[57] = FormatoMaschera(v.cartoni, u"###,##0");
    dati[58] = FormatoMaschera(v.pezziPallet, u"##,###,##0");
    dati[59] = FormatoMaschera(v.pezzi, u"###,##0");
}

// The codes and dates as people read them (60-77): the SSCC in its parts, production date and time,
// best-before date, layers, format, the serial and the shorter GTIN forms.
void scriviCodiciLeggibili(const Pallet& p, const ValoriPallet& v, DatiEtichetta& dati)
{
    const QString& sscc = p.SSCC;
    // Extension digit, company prefix in its two parts, station, serial, check digit.
    dati[60] = QStringList{sscc.mid(0, 1), sscc.mid(1, 2),  sscc.mid(3, 5),
                           sscc.mid(8, 3), sscc.mid(11, 6), sscc.mid(17, 1)}
                   .join(QLatin1Char(' '));
    dati[61] = p.DataProduzione;
    dati[64] = v.ora.toString(QStringLiteral("HH:mm"));
    dati[65] = p.ScadenzaGMA;
    // The layers as the archive keeps them and the reprint shows them ("#0"): a blank box is 0 layers,
    // "05" is 5, so a label printed again says what the first one said.
    dati[66] = FormatoMaschera(v.strati, u"#0");
    dati[67] = TrimSpazi(p.Formato);
    dati[70] = sscc.mid(10, 7);
    // GTIN-13, GTIN-12 and GTIN-8 forms of a GTIN-14 whose leading characters are zeros.
    dati[72] = v.gtinCartone.mid(1, 13);
    dati[73] = v.gtinArticolo.mid(1, 13);
    dati[74] = v.gtinCartone.mid(2, 12);
    dati[75] = v.gtinArticolo.mid(2, 12);
    dati[76] = v.gtinCartone.mid(6, 8);
    dati[77] = v.gtinArticolo.mid(6, 8);
}

// The lot as typed, the free fields, the copies, the brand's ID and the company lines of the shared
// RagioneSociale (80-85, 88, 90-98).
void scriviCampiLiberi(const Pallet& p, DatiEtichetta& dati)
{
    const ImpostazioniStazione& stato = Impostazioni();
    dati[80] = TrimSpazi(p.Lotto);
    for (int i = 0; i < 5; ++i)
        dati[81 + i] = TrimSpazi(p.Disp[static_cast<std::size_t>(i)]);
    dati[88] = FormatoZeri(p.Copie, 4);
    dati[90] = TrimSpazi(p.ID);
    for (int i = 1; i <= 5; ++i)
        dati[90 + i] = TrimSpazi(stato.RagioneSociale[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 3; ++i)
        dati[96 + i] = TrimSpazi(p.Agg[static_cast<std::size_t>(i)]);
}

} // namespace

EsitoDatiEtichetta RiempiDatiEtichetta(const Pallet& p, DatiEtichetta& dati)
{
    EsitoDatiEtichetta esito;
    // Read and check everything first, so a refused pallet leaves the array as it was.
    const std::optional<ValoriPallet> valori = leggiValori(p, esito.errore, esito.casella);
    if (!valori)
        return esito;
    scriviCodici(p, *valori, dati);
    esito.misureFuori = scriviMisureSeiCifre(valori->misure, dati);
    esito.misureAZero = misureAZero(valori->misure);
    scriviValoriMostrati(*valori, dati);
    scriviTestiProdotto(p, *valori, dati);
    scriviCodiciLeggibili(p, *valori, dati);
    scriviCampiLiberi(p, dati);
    return esito;
}
