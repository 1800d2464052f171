/*
 * Builds the browse-grid definition of the printed-pallet archive and the window logic that uses
 * it. The constructor hands the definition and the opener to LogicaSfoglia, and apri loads through
 * ricerca_ and then asks modello_ whether it opened. chiaveLasciata, chiudi, rigaScelta and
 * annullaScelta each write Passaggio().CodiceScelto, and the value depends on how the window ends.
 * chiaveLasciata and rigaScelta both take it from lblCode_.
 */
#include "LogicaSSCC0.h"

#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaAttivita.h"
#include "model/Tabelle.h"
#include "platform/Messenger.h"

namespace {

// Builds one grid column from UTF-8 literals; lunghezzaRicerca is the length the column's search
// accepts. Q_ASSERT checks only in debug builds, so in a release build an unknown field name
// leaves IndiceTabella at -1.
ColonnaGriglia colonna(const char* campo, const char* riga1, const char* riga2, const char* larghezza,
                       int lunghezzaRicerca, Qt::Alignment allineamento = Qt::AlignLeft)
{
    ColonnaGriglia c;
    c.Campo = QString::fromUtf8(campo);
    c.Riga1 = QString::fromUtf8(riga1);
    c.Riga2 = QString::fromUtf8(riga2);
    c.LarghezzaPredefinita = QString::fromUtf8(larghezza);
    c.Allineamento = allineamento;
    c.LunghezzaRicerca = lunghezzaRicerca;
    // A column of the archive by its name in the table's column list, which numbers it.
    c.IndiceTabella = int(ColonneAttivita().indexOf(c.Campo));
    Q_ASSERT(c.IndiceTabella >= 0);
    return c;
}

// A date column: the grid's list converts the stored text into a date under a name of its own.
ColonnaGriglia data(const char* campo, const char* nome, const char* riga1, const char* riga2, const char* larghezza,
                    const char* formato, Qt::Alignment allineamento = Qt::AlignLeft)
{
    // Date columns take a search length of 10, the length of a "dd/MM/yyyy" text such as
    // "05/03/2024".
    ColonnaGriglia c = colonna(campo, riga1, riga2, larghezza, 10, allineamento);
    c.Data = true;
    c.FormatoData = QString::fromUtf8(formato);
    c.NomeElenco = QString::fromUtf8(nome);
    return c;
}

} // namespace

DefinizioneGriglia DefinizioneGrigliaSSCC()
{
    DefinizioneGriglia d;
    d.Sezione = QStringLiteral("SSCC");
    d.Tabella = NomeTabellaAttivita;
    ColonnaGriglia stampa = data("DataStampa", "DtStampa", "Data/Ora", "Stampa", "1800", "dd/MM/yyyy HH:mm:ss ",
                                 Qt::AlignRight);
    // Only the print-time column is marked descending, matching the DESC of OrdineBase below.
    stampa.Decrescente = true;
    ColonnaGriglia pezzi = colonna("PezziTotale", "Q.tà", "Pezzi", "600", 5, Qt::AlignRight);
    pezzi.Formato = QStringLiteral("##0 ");
    pezzi.Numerica = true;
    // The five-digit search mask matches the search length of 5 given to colonna above.
    pezzi.MascheraRicerca = QStringLiteral("00000");
    // An SSCC stored with white space around it by another program shows and sorts as the pallet's
    // SSCC, through the archive's index of the SSCCs without white space.
    ColonnaGriglia codice = colonna("SSCC", "Numero", "SSCC", "1830", 18);
    codice.OrdineSenzaSpazi = SqlSSCCSenzaSpazi;
    // The order of this list is the on-screen order, so index 0 is the SSCC column that
    // ColonnaChiave names.
    d.Colonne = {
        codice,
        stampa,
        colonna("Codice", "Codice", "Articolo", "1000", 20),
        colonna("Descrizione1", "Descrizione 1", "Articolo", "3600", 50),
        colonna("Descrizione2", "Descrizione 2", "Articolo", "2000", 50),
        colonna("Lotto", "", "Lotto", "1500", 20),
        data("DataProduzione", "DtProduzione", "Data", "Produzione", "1000", "dd/MM/yyyy"),
        pezzi,
        colonna("Formato", "", "Formato", "2000", 20),
        data("DataScadenza", "DtScadenza", "Data", "Scadenza", "1000", "dd/MM/yyyy"),
        colonna("CodiceArticolo", "Cod.Art.", "Cliente", "1000", 20),
        colonna("Stato", "", "St.", "400", 1, Qt::AlignHCenter),
    };
    // Twelve is the number of columns listed in d.Colonne.
    d.ColonneScritte = 12;
    d.ColonnaChiave = 0;
    d.SinistraBox = 240;
    d.LarghezzeConBlanco = true;
    // Newest print first, down the archive's index of the sortable print time; a print time that is no
    // date sorts last.
    d.OrdineBase = SqlDataOrdinabile(QStringLiteral("DataStampa")) + QStringLiteral(" DESC, SSCC DESC");
    d.Limite = 500;
    return d;
}

LogicaSSCC0::LogicaSSCC0(platform::PagedList::Opener apertura)
    : LogicaSfoglia(DefinizioneGrigliaSSCC(), std::move(apertura))
{
}

bool LogicaSSCC0::apri()
{
    ricerca_.apriTutte();
    return modello_.aperta();
}

// Worked case: the SSCC column's heading "Numero"+"SSCC" is 6+2+4 = 12 characters, giving 960
// twips. With the caption at 240, the box starts at 240+960+50 = 1250. A 1830-twip column gives a
// box 1880 wide, so Cerca stands at 1250+1880+50 = 3180 and Seleziona at 3180+larghezzaCerca+50.
std::optional<LogicaSSCC0::PostiRicerca> LogicaSSCC0::postiRicerca(int colonna, double sinistraDidascalia,
                                                                   double larghezzaCerca) const
{
    const ColonneGriglia& colonne = modello_.colonne();
    if (colonna < 0 || colonna >= colonne.numero())
        return std::nullopt;
    const ColonnaGriglia& c = colonne.colonna(colonna);
    constexpr double Spazio = 50;
    constexpr double TwipsPerCarattere = 80;
    PostiRicerca p;
    p.sinistraDidascalia = sinistraDidascalia;
    p.larghezzaDidascalia = TwipsPerCarattere * double(c.Riga1.size() + 2 + c.Riga2.size());
    p.sinistraTesto = p.sinistraDidascalia + p.larghezzaDidascalia + Spazio;
    p.larghezzaTesto = colonne.larghezza(colonna) + Spazio;
    p.sinistraCerca = p.sinistraTesto + p.larghezzaTesto + Spazio;
    p.sinistraSeleziona = p.sinistraCerca + larghezzaCerca + Spazio;
    return p;
}

bool LogicaSSCC0::chiaveLasciata()
{
    // An empty box returns false at once: focus may leave, and CodiceScelto keeps its value.
    if (txtKey_.isEmpty())
        return false;
    // lblCode_ takes the typed key before the lookup. It therefore keeps that key even when the
    // lookup fails or is refused.
    lblCode_ = txtKey_;
    bool trovato = false;
    try {
        // Opening happens inside the try, so a DatabaseError thrown while opening is handled like
        // one from the lookup. In that case the message shows and the focus stays, and the box is
        // not emptied.
        platform::Database db = ApriAttivita();
        trovato = EsisteSSCC(db, txtKey_);
    } catch (const platform::DatabaseError& e) {
        platform::msgBox(platform::MsgIcon::None, TitoloApplicazione, e.text());
        return true;
    }
    if (!trovato) {
        platform::msgBox(platform::MsgIcon::Critical, QStringLiteral("Ricerca SSCC"),
                         QStringLiteral("Pallet SSCC non trovato"));
        txtKey_.clear();
        return true;
    }
    Passaggio().CodiceScelto = lblCode_;
    return false;
}

void LogicaSSCC0::chiudi()
{
    // The box's text is handed back as it stands, empty or never looked up.
    Passaggio().CodiceScelto = txtKey_;
}

bool LogicaSSCC0::rigaScelta(int riga)
{
    // When prendiRiga fails, CodiceScelto is left untouched.
    if (!prendiRiga(riga))
        return false;
    Passaggio().CodiceScelto = lblCode_;
    return true;
}

void LogicaSSCC0::annullaScelta()
{
    // This is a one-character string, so it cannot be confused with an empty hand-back or with any
    // typed SSCC.
    Passaggio().CodiceScelto = QString(QChar(255));
}
