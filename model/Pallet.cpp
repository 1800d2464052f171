#include "Pallet.h"

#include "model/FormatoNumeri.h"
#include "model/TabellaAttivita.h"
#include "model/Testo.h"

namespace {

// The archive's rule for texts: one blank in place of an empty text.
QString oBlank(const QString& testo, bool taglia)
{
    const QString t = TrimSpazi(testo);
    if (t.isEmpty())
        return QStringLiteral(" ");
    return taglia ? t : testo;
}

double numeroInizioDueCaratteri(const QString& testo)
{
    return ValoreNumerico(testo.left(2));
}

// Weights and volume as the label reads them, so that the row holds what the label printed and a reprint
// built from the row prints it again ("600,5" is 600.5 and "1.234" is 1234 in Italian). A text the label
// cannot read never reaches the archive: the pallet is refused before.
double misura(const QString& testo)
{
    return LeggiNumeroRegionale(testo).value_or(0);
}

} // namespace

RigaAttivita RigaArchivio(const Pallet& p, const QDateTime& momento)
{
    RigaAttivita r;
    r.SSCC = TrimSpazi(p.SSCC);
    r.Codice = oBlank(p.Codice, true);
    r.Descrizione1 = oBlank(p.Descrizione1, false);
    r.Descrizione2 = oBlank(p.Descrizione2, false);
    r.CodiceITF1 = oBlank(p.CodiceITFArticolo, false);
    r.CodiceITF2 = oBlank(p.CodiceITFCartone, false);
    r.Brand = oBlank(p.Brand, false);
    r.DescBrand = oBlank(p.DescBrand, false);
    r.TipoLotto = numeroInizioDueCaratteri(p.TipoLotto);
    r.ValoreTMC = ValoreNumerico(p.ValoreTMC);
    r.TipoTMC = oBlank(p.CodiceTipoTMC, false);
    r.FineMese = p.FineMese == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("0");
    r.StampaScadenza = numeroInizioDueCaratteri(p.StampaScadenza);
    r.StampaProduzione = numeroInizioDueCaratteri(p.StampaProduzione);
    r.Quantita = ValoreNumerico(p.Cartoni);
    r.Pezzi = ValoreNumerico(p.Pezzi);
    r.PezziTotale = r.Quantita * r.Pezzi;
    r.Strati = ValoreNumerico(p.Strati);
    r.PesoNetto = misura(p.PesoNetto);
    r.PesoLordo = misura(p.PesoLordo);
    r.Volume = misura(p.Volume);
    r.Formato = oBlank(p.Formato, false);
    r.CodiceArticolo = oBlank(p.CodiceArticolo, false);
    r.DataScadenza = oBlank(p.Scadenza, true);
    r.DataProduzione = oBlank(p.DataProd, true);
    r.ScadenzaStampata = oBlank(p.ScadenzaGMA, true);
    r.ProduzioneStampata = oBlank(p.DataProduzione, true);
    r.Lotto = TrimSpazi(p.Lotto);
    r.DataStampa = momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    r.Stato = QStringLiteral("P");
    r.RiferimentoEvasione = QStringLiteral(" ");
    r.DataEvasione = QStringLiteral(" ");
    r.Variante = ValoreNumerico(TrimSpazi(p.Variante));
    for (std::size_t i = 0; i < 3; ++i)
        r.Agg[i] = oBlank(p.Agg[i], true);
    for (std::size_t i = 0; i < 5; ++i)
        r.Disp[i] = oBlank(p.Disp[i], true);
    return r;
}
