#include "GrigliaBrand.h"

#include "model/Tabelle.h"

#include <iterator>

DefinizioneGriglia DefinizioneGrigliaBrand()
{
    struct Colonna
    {
        const char* campo;
        const char* riga1;
        const char* riga2;
        const char* larghezza;
        const char* formato;
        bool nascosta;
        bool numerica;
        int lunghezza;
        const char* maschera;
    };
    static const Colonna colonne[] = {
        {"Brand", "", "Codice", "1500", "", false, false, 20, ""},
        {"DescBrand", "", "Descrizione", "2800", "", false, false, 50, ""},
        {"Numerazione", "", "Numerazione", "1500", "", false, false, 20, ""},
        {"ID", "", "Identificatore", "1500", "", false, false, 20, ""},
        {"TipoLotto", "Tipo", "Lotto", "480", "00", false, true, 2, "00"},
        {"StampaScadenza", "Tipo", "StSc", "480", "00", false, true, 2, "00"},
        {"StampaProduzione", "Tipo", "StPr", "480", "00", false, true, 2, "00"},
        {"Strati", "Gest.", "Strati", "480", "", true, false, 1, ""},
        {"Var", "Gest.", "Var.", "480", "", true, false, 1, ""},
        {"PesoN", "Gest.", "P.N.", "480", "", true, false, 1, ""},
        {"PesoL", "Gest.", "P.L.", "480", "", true, false, 1, ""},
        {"Volume", "Gest.", "Vol.", "480", "", true, false, 1, ""},
        {"Agg1", "Rich.", "Agg.1", "480", "", true, false, 1, ""},
        {"Agg2", "Rich.", "Agg.2", "480", "", true, false, 1, ""},
        {"Agg3", "Rich.", "Agg.3", "480", "", true, false, 1, ""},
        {"Disp1", "Campo", "a disposizione 1", "480", "", false, false, 50, ""},
        {"Disp2", "Campo", "a disposizione 2", "480", "", false, false, 50, ""},
        {"Disp3", "Campo", "a disposizione 3", "480", "", false, false, 50, ""},
        {"Disp4", "Campo", "a disposizione 4", "480", "", false, false, 50, ""},
        {"Disp5", "Campo", "a disposizione 5", "480", "", false, false, 50, ""},
        {"Layout", "", "Layout", "4800", "", false, false, 50, ""},
        {"Copie", "Num.", "Copie", "480", "0", false, true, 1, "0"},
        {"AggD1", "", "", "", "", true, false, 1, ""},
        {"AggD2", "", "", "", "", true, false, 1, ""},
        {"AggD3", "", "", "", "", true, false, 1, ""},
    };
    static_assert(std::size(colonne) == 25);

    DefinizioneGriglia d;
    d.Titolo = TitoloGrigliaBrand;
    d.Sezione = QStringLiteral("Brand");
    d.Tabella = NomeTabellaBrand;
    for (const Colonna& c : colonne) {
        ColonnaGriglia g;
        g.Campo = QString::fromLatin1(c.campo);
        g.Riga1 = QString::fromLatin1(c.riga1);
        g.Riga2 = QString::fromLatin1(c.riga2);
        g.LarghezzaPredefinita = QString::fromLatin1(c.larghezza);
        g.Formato = QString::fromLatin1(c.formato);
        g.Nascosta = c.nascosta;
        g.Numerica = c.numerica;
        g.LunghezzaRicerca = c.lunghezza;
        g.MascheraRicerca = QString::fromLatin1(c.maschera);
        d.Colonne.append(g);
    }
    d.ColonneScritte = 22;
    d.AltoBox = 400;
    return d;
}

DefinizioneGriglia DefinizioneGrigliaNumeratori()
{
    struct Colonna
    {
        const char* campo;
        const char* didascalia;
        const char* larghezza;
        const char* formato;
    };
    static const Colonna colonne[] = {
        {"Nome", "Codice", "1250", ""},
        {"Descrizione", "Descrizione", "2650", ""},
        {"Fisso", "F", "250", ""},
        {"Nazione", "Naz", "450", ""},
        {"Azienda", "Azi.", "750", ""},
        {"Differ", "Staz.", "450", ""},
        {"Numero", "Progr.", "800", "000000"},
    };
    DefinizioneGriglia d;
    d.Sezione = QStringLiteral("Numeratori");
    d.Tabella = NomeTabellaNumeratori;
    for (int i = 0; i < int(std::size(colonne)); ++i) {
        ColonnaGriglia g;
        g.Campo = QString::fromLatin1(colonne[i].campo);
        g.Riga2 = QString::fromLatin1(colonne[i].didascalia);
        g.LarghezzaPredefinita = QString::fromLatin1(colonne[i].larghezza);
        g.Formato = QString::fromLatin1(colonne[i].formato);
        g.Allineamento = i < 2 ? Qt::AlignLeft : Qt::AlignHCenter;
        g.Numerica = i == 6;
        d.Colonne.append(g);
    }
    d.ColonneScritte = 7;
    d.AltoBox = 400;
    return d;
}
