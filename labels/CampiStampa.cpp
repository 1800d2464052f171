/*
 * Moves values between the print form's boxes and a Pallet, and holds the box rules that the print
 * and reprint forms share. PalletDaCampi copies the boxes into a Pallet. RicalcolaCampi first
 * refreshes the format patterns from the formats file, then passes that pallet to
 * RicalcolaDateLotto and writes its results back into the boxes. The other helpers map box names
 * to fields, decide which boxes the operator may type into, and set which brand-driven boxes show.
 */
#include "CampiStampa.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include "model/DateLotto.h"
#include "model/Impostazioni.h"
#include "model/SlotEtichetta.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaBrand.h"
#include "model/Testo.h"

Pallet PalletDaCampi(const CampiStampa& c)
{
    Pallet p;
    p.Codice = c.txtCodice;
    p.Descrizione1 = c.txtDescrizione1;
    p.Descrizione2 = c.txtDescrizione2;
    p.CodiceArticolo = c.txtCodiceArticolo;
    p.Formato = c.txtFormato;
    // Index 0 is the item code and index 1 the case code, the same order PreparaCampiStampa
    // normalizes.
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
    // The pallet takes the patterns held in the Desc boxes, not the format numbers, so those boxes
    // must be current; RicalcolaCampi refreshes them before calling this.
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

QString RicalcolaCampi(CampiStampa& c, bool automatico)
{
    // These reads come before PalletDaCampi, which copies the three Desc boxes into the pallet's
    // format fields; the lot pattern comes from the hidden txtStampaLotto number.
    c.DescStampaProduzione = FormatoDateSet(QStringLiteral("Produzione"), c.txtStampaProduzione);
    c.DescStampaScadenza = FormatoDateSet(QStringLiteral("TMC"), c.txtStampaScadenza);
    c.DescTipoLotto = FormatoDateSet(QStringLiteral("Lotto"), c.txtStampaLotto);

    const DateLotto r = RicalcolaDateLotto(PalletDaCampi(c), automatico);
    c.txtProduzioneAMG = r.ProduzioneAMG;
    c.txtProduzioneGMA = r.ProduzioneGMA;
    // Optional results that come back unset keep their boxes. For example, with no production date
    // computed, txtDataProduzione keeps its earlier text, while the AMG boxes and txtScadenza are
    // always overwritten.
    if (r.DataProduzione)
        c.txtDataProduzione = *r.DataProduzione;
    c.txtScadenzaAMG = r.ScadenzaAMG;
    c.txtScadenza = r.Scadenza;
    if (r.ScadenzaGMA)
        c.txtScadenzaGMA = *r.ScadenzaGMA;
    // A computed lot replaces the box only when lots are automatic, so a lot typed by hand stays.
    // The lock follows the flag even when no lot came back.
    if (automatico && r.Lotto)
        c.txtLotto = *r.Lotto;
    c.lottoBloccato = automatico;
    // The refusal text of the dates, empty when RicalcolaDateLotto accepted them.
    return r.errore;
}

void PreparaCampiStampa(CampiStampa& c)
{
    ImpostazioniStazione& stato = Impostazioni();
    // A blank layout name takes the station's default. A typed one becomes the new default,
    // trimmed, while the box keeps its text as typed.
    if (TrimSpazi(c.txtEtichetta).isEmpty())
        c.txtEtichetta = stato.EtichettaBase;
    else
        stato.EtichettaBase = TrimSpazi(c.txtEtichetta);
    c.txtCodiceITF[0] = NormalizzaGtin14(c.txtCodiceITF[0]);
    c.txtCodiceITF[1] = NormalizzaGtin14(c.txtCodiceITF[1]);
}

QString FormatoDateSet(const QString& sezione, const QString& numeroFormato)
{
    // The key is ChiaveFormato of the box text, looked up in the formats file that Percorsi names;
    // a missing key yields the empty default, so an unknown format gives "".
    return TrimSpazi(LeggiImpostazione(sezione, ChiaveFormato(numeroFormato), QString(), Percorsi().FileFormati));
}

QString TestoLottoMancante(const QString& numeroFormato, const QString& formato, bool automatico)
{
    // The long explanation is given only for an automatic lot with a blank pattern. With manual
    // lots, or when the pattern exists, the short prompt is the whole refusal.
    if (!automatico || !TrimSpazi(formato).isEmpty())
        return QStringLiteral("Inserire il lotto");
    // The box is locked: what the operator can do is add the format, which the form reads as it opens.
    return QStringLiteral("Lotto non calcolato: il file %1 non contiene il formato del lotto %2 (sezione Lotto). "
                          "Aggiungere il formato al file, poi riaprire la finestra.")
        .arg(QDir::toNativeSeparators(Percorsi().FileFormati), ChiaveFormato(numeroFormato));
}

bool CasellaScrivibile(const QString& nome)
{
    // Single boxes are matched by exact name; extra and free fields go by prefix, so any txtAgg_n
    // or txtDisp_n counts as writable.
    static const QSet<QString> scrivibili{
        QStringLiteral("txtCartoni"),  QStringLiteral("txtStrati"), QStringLiteral("txtPesoN"),
        QStringLiteral("txtPesoL"),    QStringLiteral("txtVolume"), QStringLiteral("txtLotto_0"),
        QStringLiteral("txtQuantita"),
    };
    return scrivibili.contains(nome) || nome.startsWith(QLatin1String("txtAgg_"))
           || nome.startsWith(QLatin1String("txtDisp_"));
}

QString RifiutoCasella(const CampiStampa& c, const QString& testo, QString& casella)
{
    // With no box named, there is no focus to decide, so the text is returned unchanged.
    if (casella.isEmpty())
        return testo;
    // A box missing from this table counts as shown (the default of value() is true), and the lot
    // box counts as hidden when locked. For example, txtPesoN with visPesoN false is writable but
    // hidden, so the product note is added and casella is emptied.
    const QHash<QString, bool> mostrate{
        {QStringLiteral("txtStrati"), c.visStrati},       {QStringLiteral("txtPesoN"), c.visPesoN},
        {QStringLiteral("txtPesoL"), c.visPesoL},         {QStringLiteral("txtVolume"), c.visVolume},
        {QStringLiteral("txtLotto_0"), !c.lottoBloccato},
    };
    if (CasellaScrivibile(casella) && mostrate.value(casella, true))
        return testo;
    casella.clear();
    return testo + QStringLiteral("\nIl valore è quello del prodotto: correggerlo in Manutenzione Prodotti.");
}

QString DescrizioneUnitaTMC(const QString& codice)
{
    switch (UnitaDaCodice(codice)) {
    case UnitaTMC::Giorni:
        return QStringLiteral("Giorni");
    case UnitaTMC::Settimane:
        return QStringLiteral("Settimane");
    case UnitaTMC::Mesi:
        return QStringLiteral("Mesi");
    case UnitaTMC::Nessuna:
        break;
    }
    return QStringLiteral("???");
}

QString CopieImpostate(int copie)
{
    // For example, 0 (none chosen) or 7 gives "1", and 3 gives "3".
    return QString::number(copie >= 1 && copie <= 4 ? copie : 1);
}

QString* CampoDiCasella(CampiStampa& c, const QString& nome)
{
    // Pointers to members map object names to fields and are built once. txtLotto_0 is listed here
    // because the lot is a single field, not an array.
    static const QHash<QString, QString CampiStampa::*> semplici{
        {"txtCodice", &CampiStampa::txtCodice},
        {"txtDescrizione1", &CampiStampa::txtDescrizione1},
        {"txtDescrizione2", &CampiStampa::txtDescrizione2},
        {"txtCodiceArticolo", &CampiStampa::txtCodiceArticolo},
        {"txtTipoLotto", &CampiStampa::txtTipoLotto},
        {"txtTipoStampaProduzione", &CampiStampa::txtTipoStampaProduzione},
        {"txtTipoStampaScadenza", &CampiStampa::txtTipoStampaScadenza},
        {"txtTipoTMC", &CampiStampa::txtTipoTMC},
        {"txtValoreTMC", &CampiStampa::txtValoreTMC},
        {"txtFineMese", &CampiStampa::txtFineMese},
        {"txtCartoni", &CampiStampa::txtCartoni},
        {"txtPezzi", &CampiStampa::txtPezzi},
        {"txtFormato", &CampiStampa::txtFormato},
        {"txtStrati", &CampiStampa::txtStrati},
        {"txtVariante", &CampiStampa::txtVariante},
        {"txtPesoN", &CampiStampa::txtPesoN},
        {"txtPesoL", &CampiStampa::txtPesoL},
        {"txtVolume", &CampiStampa::txtVolume},
        {"txtDataProd", &CampiStampa::txtDataProd},
        {"txtBrand", &CampiStampa::txtBrand},
        {"txtLotto_0", &CampiStampa::txtLotto},
        {"txtScadenza", &CampiStampa::txtScadenza},
        {"txtQuantita", &CampiStampa::txtQuantita},
    };
    if (auto it = semplici.constFind(nome); it != semplici.constEnd())
        return &(c.*(it.value()));
    // Indexed names use the number after the first underscore: "txtAgg_2" gives 2, and text that
    // is not a number gives 0, toInt's failure value.
    const int i = nome.section(QLatin1Char('_'), 1).toInt();
    if (nome.startsWith(QLatin1String("txtCodiceITF_")))
        return &c.txtCodiceITF[std::size_t(i)];
    if (nome.startsWith(QLatin1String("txtAgg_")))
        return &c.txtAgg[std::size_t(i)];
    if (nome.startsWith(QLatin1String("txtDisp_")))
        return &c.txtDisp[std::size_t(i)];
    // Any name that is neither listed nor prefixed, such as a label's, has no field.
    return nullptr;
}

void VisibilitaBrand(CampiStampa& c, const RecordBrand* brand)
{
    // With no brand, every brand-driven box and every extra caption is hidden. lblAgg keeps its
    // earlier texts, and visAgg is left to the product.
    if (!brand) {
        c.visStrati = c.visVariante = c.visPesoN = c.visPesoL = c.visVolume = false;
        c.visLblAgg = {false, false, false};
        return;
    }
    c.visStrati = brand->Strati;
    c.visVariante = brand->Var;
    c.visPesoN = brand->PesoN;
    c.visPesoL = brand->PesoL;
    c.visVolume = brand->Volume;
    for (std::size_t i = 0; i < 3; ++i) {
        c.lblAgg[i] = brand->AggD[i];
        // An extra field's caption shows only when the brand gives it a text.
        c.visLblAgg[i] = !brand->AggD[i].isEmpty();
    }
}
