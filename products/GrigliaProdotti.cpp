#include "GrigliaProdotti.h"

#include "model/Tabelle.h"

#include <iterator>

const QList<ColonnaGriglia>& ColonneGrigliaProdotti()
{
    static const QList<ColonnaGriglia> c = {
        {"Codice", "", "Codice", "1500", ""},
        {"Descrizione1", "", "Descrizione 1", "2800", ""},
        {"Descrizione2", "", "Descrizione 2", "2800", ""},
        {"Brand", "", "Brand", "1500", ""},
        {"CodiceITF1", "Codice ITF/EAN", "Articolo", "1400", ""},
        {"CodiceITF2", "Codice ITF/EAN", "Confezione", "1400", ""},
        {"CodiceArticolo", "Codice Articolo", "Cliente", "1400", ""},
        {"TipoLotto", "Tipo", "Lotto", "480", "00"},
        {"ValoreTMC", "", "TMC", "480", "###0"},
        {"TipoTMC", "Tipo", "TMC", "480", ""},
        {"FineMese", "Fine", "Mese", "480", ""},
        {"StampaScadenza", "Tipo", "StSc", "480", "00"},
        {"StampaProduzione", "Tipo", "StPr", "480", "00"},
        {"Quantita", "Confezioni", "per Pallet", "750", "###0"},
        {"Pezzi", "Pezzi", "per Conf.", "750", "###0"},
        {"Strati", "", "Strati", "500", "#0"},
        {"Variante", "", "Variante", "500", "00"},
        {"PesoNetto", "Peso", "Netto", "800", "####0.000"},
        {"PesoLordo", "Peso", "Lordo", "800", "####0.000"},
        {"Volume", "", "Volume", "800", "####0.000"},
        {"Formato", "", "Formato", "1200", ""},
        {"Agg1", "Rich.", "Agg.1", "480", "", true},
        {"Agg2", "Rich.", "Agg.2", "480", "", true},
        {"Agg3", "Rich.", "Agg.3", "480", "", true},
        {"Disp1", "Campo", "a disposizione 1", "480", ""},
        {"Disp2", "Campo", "a disposizione 2", "480", ""},
        {"Disp3", "Campo", "a disposizione 3", "480", ""},
        {"Disp4", "Campo", "a disposizione 4", "480", ""},
        {"Disp5", "Campo", "a disposizione 5", "480", ""},
        {"Update", "", "Update", "1050", ""},
    };
    return c;
}

DefinizioneGriglia DefinizioneGrigliaProdotti()
{
    DefinizioneGriglia d;
    d.Titolo = TitoloGrigliaProdotti;
    d.Sezione = SezioneGrigliaProdotti;
    d.Tabella = NomeTabellaProdotti;
    d.Colonne = ColonneGrigliaProdotti();
    // How find next, filter and the search box treat each column: text, or a number in a mask. The
    // best-before unit and the end-of-month flag are searched as text, as stored codes.
    struct Ricerca
    {
        bool numerica;
        int lunghezza;
        const char* maschera;
    };
    static const Ricerca ricerca[] = {
        {false, 20, ""}, {false, 50, ""}, {false, 50, ""}, {false, 20, ""},   {false, 14, ""},
        {false, 14, ""}, {false, 50, ""}, {true, 2, "00"}, {true, 4, "0000"}, {false, 1, ""},
        {false, 1, ""},  {true, 2, "00"}, {true, 2, "00"}, {true, 4, "0000"}, {true, 4, "0000"},
        {true, 2, "00"}, {true, 2, "00"}, {true, 8, "00000.000"}, {true, 8, "00000.000"}, {true, 8, "00000.000"},
        {false, 50, ""}, {false, 1, ""},  {false, 1, ""},  {false, 1, ""},  {false, 50, ""},
        {false, 50, ""}, {false, 50, ""}, {false, 50, ""}, {false, 50, ""}, {false, 10, ""},
    };
    static_assert(std::size(ricerca) == 30);
    for (int i = 0; i < d.Colonne.size(); ++i) {
        d.Colonne[i].Numerica = ricerca[i].numerica;
        d.Colonne[i].LunghezzaRicerca = ricerca[i].lunghezza;
        d.Colonne[i].MascheraRicerca = QString::fromLatin1(ricerca[i].maschera);
    }
    d.ColonneScritte = 21;
    d.AltoBox = 400;
    return d;
}

DefinizioneGriglia DefinizioneGrigliaMain()
{
    DefinizioneGriglia d = DefinizioneGrigliaProdotti();
    d.ColonneScritte = 13;
    d.SinistraBox = 120;
    d.AltoBox = 620;
    return d;
}
