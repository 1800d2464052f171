#include "CaptionBarcode.h"

#include "TipiBarcode.h"
#include "model/Testo.h"

namespace {

const QString Marcatore = QStringLiteral("<BC");

// Positions 1-8 hold the marker, the type, the height and the bar width; the rotation starts at 9.
constexpr qsizetype InizioRotazione = 8; // 0-based

EsitoBarcode<CaptionBarcode> rifiuto(const QString& motivo, const QString& caption)
{
    return EsitoBarcode<CaptionBarcode>::fallito(
        CodiceErroreBarcode::CaptionNonValida,
        QStringLiteral("Campo barcode non valido: %1 (\"%2\")").arg(motivo, caption));
}

EsitoBarcode<QString> rifiutoComposizione(const QString& motivo)
{
    return EsitoBarcode<QString>::fallito(CodiceErroreBarcode::CaptionNonValida,
                                          QStringLiteral("Campo barcode non valido: %1").arg(motivo));
}

int intero(const QString& testo)
{
    return static_cast<int>(ArrotondaPari(ValoreNumerico(testo)));
}

} // namespace

bool CaptionDiBarcode(const QString& caption)
{
    return caption.startsWith(Marcatore);
}

EsitoBarcode<CaptionBarcode> LeggiCaptionBarcode(const QString& caption)
{
    if (!CaptionDiBarcode(caption))
        return rifiuto(QStringLiteral("non inizia con \"<BC\""), caption);
    const qsizetype fine = caption.indexOf(QLatin1Char('>'));
    if (fine < 0)
        return rifiuto(QStringLiteral("manca il \">\" che chiude tipo, altezza, larghezza e rotazione"), caption);
    if (fine < InizioRotazione)
        return rifiuto(QStringLiteral("tipo, altezza e larghezza incompleti prima del \">\""), caption);

    CaptionBarcode parti;
    parti.TipoBarcode = caption.mid(3, 2);
    parti.AltezzaBarcode = caption.mid(5, 2);
    parti.BarraBarcode = caption.mid(7, 1);
    parti.RotazioneBarcode = caption.mid(InizioRotazione, fine - InizioRotazione);
    parti.DatiBarcode = caption.mid(fine + 1);
    return EsitoBarcode<CaptionBarcode>::riuscito(parti);
}

EsitoBarcode<QString> ComponiCaptionBarcode(const CaptionBarcode& parti)
{
    if (parti.TipoBarcode.size() != 2)
        return rifiutoComposizione(
            QStringLiteral("il tipo deve essere di 2 caratteri (\"%1\")").arg(parti.TipoBarcode));
    if (parti.AltezzaBarcode.size() != 2)
        return rifiutoComposizione(
            QStringLiteral("l'altezza deve essere di 2 caratteri (\"%1\")").arg(parti.AltezzaBarcode));
    if (parti.BarraBarcode.size() != 1)
        return rifiutoComposizione(
            QStringLiteral("la larghezza barra deve essere di 1 carattere (\"%1\")").arg(parti.BarraBarcode));
    const QString intestazione = parti.TipoBarcode + parti.AltezzaBarcode + parti.BarraBarcode + parti.RotazioneBarcode;
    if (intestazione.contains(QLatin1Char('>')))
        return rifiutoComposizione(QStringLiteral("il carattere \">\" non può stare in tipo, altezza, larghezza "
                                                  "o rotazione"));
    return EsitoBarcode<QString>::riuscito(Marcatore + intestazione + QLatin1Char('>') + TrimSpazi(parti.DatiBarcode));
}

EsitoBarcode<ParametriBarcode> LeggiParametriBarcode(const QString& caption, int shape)
{
    using Esito = EsitoBarcode<ParametriBarcode>;
    const EsitoBarcode<CaptionBarcode> letta = LeggiCaptionBarcode(caption);
    if (!letta.ok())
        return Esito::fallito(letta.errore.codice, letta.errore.descrizione);
    const CaptionBarcode& parti = letta.valore;

    ParametriBarcode p;
    p.dati = TrimSpazi(parti.DatiBarcode);

    p.altezza = static_cast<float>(ValoreNumerico(parti.AltezzaBarcode));
    if (p.altezza == 0)
        p.altezza = 10;
    if (p.altezza < 0)
        return Esito::fallito(
            CodiceErroreBarcode::AltezzaNonValida,
            QStringLiteral("Altezza barcode non valida: \"%1\" (\"%2\")").arg(parti.AltezzaBarcode, caption));

    const bool verticale = shape == 96;
    if (parti.RotazioneBarcode.size() <= 1) {
        p.rotazione = verticale ? 90 : 0;
    } else {
        switch (intero(parti.RotazioneBarcode)) {
        case 0:
        case 90:
            p.rotazione = verticale ? 90 : 0;
            break;
        case 180:
        case 270:
            p.rotazione = verticale ? 270 : 180;
            break;
        default:
            p.rotazione = 0;
            break;
        }
    }

    p.tipo = intero(parti.TipoBarcode);
    if (p.tipo > CodiceBarcode::QrCode || p.tipo == CodiceBarcode::Intestazione2D)
        p.tipo = CodiceBarcode::Code39;
    if (p.tipo < 0)
        return Esito::fallito(
            CodiceErroreBarcode::TipoNonValido,
            QStringLiteral("Tipo di barcode non valido: \"%1\" (\"%2\")").arg(parti.TipoBarcode, caption));

    p.barra = intero(parti.BarraBarcode);
    if (p.tipo < CodiceBarcode::DataMatrix && p.barra < 2)
        p.barra = 2;
    if (p.barra > 9)
        p.barra = 9;
    return Esito::riuscito(p);
}
