#include "SlotEtichetta.h"

#include "model/FormatoNumeri.h"
#include "model/Gs1.h"
#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "platform/Clock.h"

#include <QStringList>
#include <optional>

namespace {

// A volume or weight with its four 6-digit measure slots (0 to 3 decimals) and its four shown slots.
struct Misura
{
    const char* campo; // the caption of its box on the form
    const QString* testo;
    int primoSlotMisura;
    int primoSlotMostrato;
    double valore = 0;
};

QString erroreNonNumerico(const char* campo, const QString& testo)
{
    return QStringLiteral("Il campo %1 non contiene un numero valido: \"%2\"")
        .arg(QString::fromUtf8(campo), TrimSpazi(testo));
}

QString slotTesto(int slot)
{
    return QStringLiteral("<%1>").arg(slot, 2, 10, QLatin1Char('0'));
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
    QString gtin = TrimSpazi(codice);
    if (gtin.size() <= 13)
        gtin.prepend(QLatin1Char('0'));
    CalcolaCheckITF(gtin);
    return gtin;
}

EsitoDatiEtichetta RiempiDatiEtichetta(const Pallet& p, DatiEtichetta& dati)
{
    EsitoDatiEtichetta esito;

    // Read and check everything first, so a refused pallet leaves the array as it was.
    Misura misure[] = {
        {"Volume", &p.Volume, 21, 38},
        {"Peso Lordo", &p.PesoLordo, 25, 42},
        {"Peso Netto", &p.PesoNetto, 30, 46},
    };
    for (Misura& m : misure) {
        const std::optional<double> v = LeggiNumeroRegionale(*m.testo);
        if (!v) {
            esito.errore = erroreNonNumerico(m.campo, *m.testo);
            return esito;
        }
        if (*v < 0) {
            esito.errore = QStringLiteral("Il campo %1 non può essere negativo").arg(QString::fromUtf8(m.campo));
            return esito;
        }
        m.valore = *v;
    }
    const std::optional<double> pezziPallet = LeggiNumeroRegionale(p.PezziPallet);
    if (!pezziPallet) {
        esito.errore = erroreNonNumerico("Pezzi per Pallet", p.PezziPallet);
        return esito;
    }
    const double pezzi = ValoreNumerico(TrimSpazi(p.Pezzi));
    const double cartoni = ValoreNumerico(TrimSpazi(p.Cartoni));
    const QString gtinCartone = TrimSpazi(p.CodiceITFCartone);
    const QString gtinArticolo = TrimSpazi(p.CodiceITFArticolo);
    const QString& sscc = p.SSCC;
    const QTime ora = p.Ora.isValid() ? p.Ora : platform::Clock::now().time();
    const ImpostazioniStazione& stato = Impostazioni();

    dati[0] = sscc;
    dati[2] = gtinCartone;
    dati[3] = gtinArticolo;
    dati[10] = CodiceLotto(p.Lotto);
    dati[11] = p.ProduzioneAMG;
    dati[15] = p.ScadenzaAMG;
    dati[20] = p.Variante;

    QStringList avvisi;
    for (const Misura& m : misure) {
        QStringList fuori;
        for (int decimali = 0; decimali < 4; ++decimali) {
            const int slot = m.primoSlotMisura + decimali;
            const std::optional<QString> misura = MisuraSeiCifre(m.valore, decimali);
            dati[slot] = misura.value_or(QString());
            if (!misura) {
                esito.slotVuoti.append(slot);
                fuori.append(slotTesto(slot));
            }
        }
        if (!fuori.isEmpty()) {
            avvisi.append(
                QStringLiteral("%1 troppo grande per le misure a 6 cifre %2 dell'etichetta, che restano vuote")
                    .arg(QString::fromUtf8(m.campo), fuori.join(QLatin1Char(' '))));
        }
    }

    dati[35] = FormatoMaschera(*pezziPallet, u"###000");
    dati[36] = FormatoMaschera(pezzi, u"##000");
    dati[37] = FormatoMaschera(cartoni, u"##000");
    for (const Misura& m : misure) {
        dati[m.primoSlotMostrato] = FormatoMaschera(m.valore, u"#####0");
        dati[m.primoSlotMostrato + 1] = FormatoMaschera(m.valore, u"####0.0");
        dati[m.primoSlotMostrato + 2] = FormatoMaschera(m.valore, u"###0.00");
        dati[m.primoSlotMostrato + 3] = FormatoMaschera(m.valore, u"000.000");
    }

    dati[51] = TrimSpazi(p.Codice);
    dati[52] = TrimSpazi(p.Descrizione1);
    dati[53] = TrimSpazi(p.Descrizione2);
    dati[54] = TrimSpazi(p.Brand);
    dati[55] = TrimSpazi(p.DescBrand);
    dati[56] = TrimSpazi(p.CodiceArticolo);
    dati[57] = FormatoMaschera(cartoni, u"###,##0");
    dati[58] = FormatoMaschera(*pezziPallet, u"##,###,##0");
    dati[59] = FormatoMaschera(pezzi, u"###,##0");
    // Extension digit, company prefix in its two parts, station, serial, check digit.
    dati[60] = QStringList{sscc.mid(0, 1), sscc.mid(1, 2),  sscc.mid(3, 5),
                           sscc.mid(8, 3), sscc.mid(11, 6), sscc.mid(17, 1)}
                   .join(QLatin1Char(' '));
    dati[61] = p.DataProduzione;
    dati[64] = ora.toString(QStringLiteral("HH:mm"));
    dati[65] = p.ScadenzaGMA;
    dati[66] = TrimSpazi(p.Strati);
    dati[67] = TrimSpazi(p.Formato);
    dati[70] = sscc.mid(10, 7);
    // GTIN-13, GTIN-12 and GTIN-8 forms of a GTIN-14 whose leading characters are zeros.
    dati[72] = gtinCartone.mid(1, 13);
    dati[73] = gtinArticolo.mid(1, 13);
    dati[74] = gtinCartone.mid(2, 12);
    dati[75] = gtinArticolo.mid(2, 12);
    dati[76] = gtinCartone.mid(6, 8);
    dati[77] = gtinArticolo.mid(6, 8);
    dati[80] = TrimSpazi(p.Lotto);
    for (int i = 0; i < 5; ++i)
        dati[81 + i] = TrimSpazi(p.Disp[static_cast<std::size_t>(i)]);
    dati[88] = FormatoZeri(p.Copie, 4);
    dati[90] = TrimSpazi(p.ID);
    for (int i = 1; i <= 5; ++i)
        dati[90 + i] = TrimSpazi(stato.RagioneSociale[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 3; ++i)
        dati[96 + i] = TrimSpazi(p.Agg[static_cast<std::size_t>(i)]);

    esito.avviso = avvisi.join(QLatin1Char('\n'));
    return esito;
}
