#include "CampiStampa.h"

#include "model/DateLotto.h"

Pallet PalletDaCampi(const CampiStampa& c)
{
    Pallet p;
    p.Codice = c.txtCodice;
    p.Descrizione1 = c.txtDescrizione1;
    p.Descrizione2 = c.txtDescrizione2;
    p.CodiceArticolo = c.txtCodiceArticolo;
    p.Formato = c.txtFormato;
    p.CodiceITFArticolo = c.txtCodiceITF[0];
    p.CodiceITFCartone = c.txtCodiceITF[1];
    p.Brand = c.txtBrand;
    p.DescBrand = c.txtDBrand;
    p.ID = c.txtID;

    p.Cartoni = c.txtCartoni;
    p.Pezzi = c.txtPezzi;
    // Pieces per pallet from the counts the archive keeps, not from the caption last shown: a count
    // changed without leaving its box must not print other pieces than the archive holds.
    p.PezziPallet = CalcolaPezzi(c.txtCartoni, c.txtPezzi);
    p.Strati = c.txtStrati;
    p.Variante = c.txtVariante;
    p.Volume = c.txtVolume;
    p.PesoLordo = c.txtPesoL;
    p.PesoNetto = c.txtPesoN;
    p.Disp = c.txtDisp;
    p.Agg = c.txtAgg;

    p.DataProd = c.txtDataProd;
    p.CodiceTipoTMC = c.txtCodiceTipoTMC;
    p.ValoreTMC = c.txtValoreTMC;
    p.FineMese = c.txtFineMese;
    p.TipoLotto = c.txtTipoLotto;
    p.StampaScadenza = c.txtStampaScadenza;
    p.StampaProduzione = c.txtStampaProduzione;
    p.FormatoProduzione = c.DescStampaProduzione;
    p.FormatoScadenza = c.DescStampaScadenza;
    p.FormatoLotto = c.DescTipoLotto;

    p.ProduzioneAMG = c.txtProduzioneAMG;
    p.DataProduzione = c.txtDataProduzione;
    p.ScadenzaAMG = c.txtScadenzaAMG;
    p.Scadenza = c.txtScadenza;
    p.ScadenzaGMA = c.txtScadenzaGMA;
    p.Lotto = c.txtLotto;
    return p;
}
