#include "Tabelle.h"

#include "model/StatoCondiviso.h"
#include "model/TabellaAttivita.h"
#include "model/TabellaBrand.h"
#include "model/TabellaNumeratori.h"
#include "model/TabellaProdotti.h"
#include "model/Testo.h"
#include "platform/Attesa.h"
#include "platform/OrdineItaliano.h"
#include "platform/Messenger.h"
#include "platform/db/CondizioniPiegate.h"
#include "platform/ProgramFolder.h"

#include <QDateTime>
#include <QScopedValueRollback>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <thread>

namespace {

// A column name as the schema text writes it: bare, but for the one SQL keyword among the names.
QString nomeNelloSchema(const QString& nome)
{
    return nome == QLatin1String("Update") ? QLatin1Char('"') + nome + QLatin1Char('"') : nome;
}

// The statement that creates a table, one column a line in the list's order. Key and relation columns
// compare without regard to case, as the look-ups and the relations between the tables expect. Every
// column but the keys accepts Null, since rows made by other tools may hold it. Stored files were made
// by this very text, which SQLite keeps and other tools read.
template <typename Record>
QString sqlCreaTabella(const QString& tabella, const QList<CampoTabella<Record>>& campi)
{
    QStringList righe;
    for (const CampoTabella<Record>& c : campi)
        righe.append(QStringLiteral("    ") + nomeNelloSchema(c.nome) + QLatin1Char(' ') + c.tipo);
    return QStringLiteral("CREATE TABLE ") + tabella + QStringLiteral(" (\n") + righe.join(QStringLiteral(",\n"))
           + QStringLiteral("\n)");
}

} // namespace

const QStringList& ColonneProdotti()
{
    static const QStringList c = NomiCampi(CampiTabellaProdotti());
    return c;
}

const QStringList& ColonneBrand()
{
    static const QStringList c = NomiCampi(CampiTabellaBrand());
    return c;
}

const QStringList& ColonneNumeratori()
{
    static const QStringList c = NomiCampi(CampiTabellaNumeratori());
    return c;
}

const QStringList& ColonneAttivita()
{
    static const QStringList c = NomiCampi(CampiTabellaAttivita());
    return c;
}

namespace {

// The product grids sort by any column they show, then by the code, and compare a column as the grid
// does: text without regard to case, numbers as they are. With an index on the column so compared,
// followed by the code, a sort of a station's products reads them in the index's order instead of
// sorting them all; the code's own sort is the key's. The first description's index keeps the name it
// has had since it came first.
const QString IndiceDescrizioneProdotti = QStringLiteral(
    "CREATE INDEX IF NOT EXISTS Prodotti_Descrizione1 ON Prodotti (Descrizione1 COLLATE NOCASE, Codice)");

struct ColonnaOrdinabile
{
    const char* nome;
    // A number; a text listed in Italian order; a text of digits (codes, dates), which NOCASE orders as
    // Italian order does.
    enum { Numero, Testo, Cifre } tipo;
};

// The columns the product grids show besides the code and the first description; the three extra-field
// flags are hidden. A column searched as text is sorted as text whatever it stores (the best-before unit).
constexpr ColonnaOrdinabile ColonneOrdinabiliProdotti[] = {
    {"Descrizione2", ColonnaOrdinabile::Testo},
    {"Brand", ColonnaOrdinabile::Testo},
    {"CodiceITF1", ColonnaOrdinabile::Cifre},
    {"CodiceITF2", ColonnaOrdinabile::Cifre},
    {"CodiceArticolo", ColonnaOrdinabile::Testo},
    {"TipoLotto", ColonnaOrdinabile::Numero},
    {"ValoreTMC", ColonnaOrdinabile::Numero},
    {"TipoTMC", ColonnaOrdinabile::Testo},
    {"FineMese", ColonnaOrdinabile::Testo},
    {"StampaScadenza", ColonnaOrdinabile::Numero},
    {"StampaProduzione", ColonnaOrdinabile::Numero},
    {"Quantita", ColonnaOrdinabile::Numero},
    {"Pezzi", ColonnaOrdinabile::Numero},
    {"Strati", ColonnaOrdinabile::Numero},
    {"Variante", ColonnaOrdinabile::Numero},
    {"PesoNetto", ColonnaOrdinabile::Numero},
    {"PesoLordo", ColonnaOrdinabile::Numero},
    {"Volume", ColonnaOrdinabile::Numero},
    {"Formato", ColonnaOrdinabile::Testo},
    {"Disp1", ColonnaOrdinabile::Testo},
    {"Disp2", ColonnaOrdinabile::Testo},
    {"Disp3", ColonnaOrdinabile::Testo},
    {"Disp4", ColonnaOrdinabile::Testo},
    {"Disp5", ColonnaOrdinabile::Testo},
    {"Update", ColonnaOrdinabile::Cifre},
};

QString NomeIndiceGrigliaProdotti(const char* colonna)
{
    return QStringLiteral("Prodotti_Griglia_") + QString::fromLatin1(colonna);
}

// A list in Italian order sorts here only the texts the engine may place otherwise (accents, most
// signs): each text column the grids list so, the code included, keeps those rows under an index of
// their own, a handful of a station's products, so that a sort reads them and not every text of the
// column. Its condition is the list's own, word for word; plain SQLite keeps it up to date.
QString NomeIndiceItalianoProdotti(const char* colonna)
{
    return QStringLiteral("Prodotti_Italiano_") + QString::fromLatin1(colonna);
}

QString IndiceItalianoProdotti(const char* colonna)
{
    const QString nome = QLatin1Char('"') + QString::fromLatin1(colonna) + QLatin1Char('"');
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON Prodotti (%2 COLLATE NOCASE, Codice) WHERE %3")
        .arg(NomeIndiceItalianoProdotti(colonna), nome, platform::CondizioneAltroOrdine(nome));
}

// The text columns listed in Italian order: the code, the first description and the Testo columns.
QList<const char*> ColonneItalianeProdotti()
{
    QList<const char*> colonne{"Codice", "Descrizione1"};
    for (const ColonnaOrdinabile& c : ColonneOrdinabiliProdotti) {
        if (c.tipo == ColonnaOrdinabile::Testo)
            colonne.append(c.nome);
    }
    return colonne;
}

QStringList IndiciGrigliaProdotti()
{
    QStringList indici{IndiceDescrizioneProdotti};
    for (const ColonnaOrdinabile& c : ColonneOrdinabiliProdotti) {
        Q_ASSERT(ColonneProdotti().contains(QString::fromLatin1(c.nome)));
        indici.append(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON Prodotti (\"%2\"%3, Codice)")
                          .arg(NomeIndiceGrigliaProdotti(c.nome), QString::fromLatin1(c.nome),
                               c.tipo == ColonnaOrdinabile::Numero ? QString() : QStringLiteral(" COLLATE NOCASE")));
    }
    for (const char* colonna : ColonneItalianeProdotti())
        indici.append(IndiceItalianoProdotti(colonna));
    return indici;
}

QStringList NomiIndiciGrigliaProdotti()
{
    QStringList nomi{QStringLiteral("Prodotti_Descrizione1")};
    for (const ColonnaOrdinabile& c : ColonneOrdinabiliProdotti)
        nomi.append(NomeIndiceGrigliaProdotti(c.nome));
    for (const char* colonna : ColonneItalianeProdotti())
        nomi.append(NomeIndiceItalianoProdotti(colonna));
    return nomi;
}

} // namespace

bool ColonnaDiCifreProdotti(const QString& colonna)
{
    for (const ColonnaOrdinabile& c : ColonneOrdinabiliProdotti) {
        if (colonna == QLatin1String(c.nome))
            return c.tipo == ColonnaOrdinabile::Cifre;
    }
    return false;
}

QStringList SchemaDataBase()
{
    return QStringList{
               sqlCreaTabella(NomeTabellaNumeratori, CampiTabellaNumeratori()),
               sqlCreaTabella(NomeTabellaBrand, CampiTabellaBrand()),
               sqlCreaTabella(NomeTabellaProdotti, CampiTabellaProdotti()),
               // The scan looks a GTIN up in either field among every product; the relation checks of a
               // brand or numerator delete look the referring rows up by their column.
               QStringLiteral("CREATE INDEX Prodotti_CodiceITF1 ON Prodotti (CodiceITF1)"),
               QStringLiteral("CREATE INDEX Prodotti_CodiceITF2 ON Prodotti (CodiceITF2)"),
               QStringLiteral("CREATE INDEX Prodotti_Brand ON Prodotti (Brand)"),
               QStringLiteral("CREATE INDEX Brand_Numerazione ON Brand (Numerazione)"),
           }
           + IndiciGrigliaProdotti();
}

// An SSCC is one pallet however it was written: a row another program stored with white space around
// its SSCC holds that SSCC as much as a row without. Rows with no SSCC at all are no pallets: their
// expression is Null, which a unique index lets stand any number of times and no range ever meets.
// An archive made before the index gets it at its first opening in the process; one already holding an
// SSCC twice keeps working without it (the free-serial walk compares trimmed SSCCs all the same).
const QString IndiceSSCCSenzaSpazi = QStringLiteral(
                                         "CREATE UNIQUE INDEX IF NOT EXISTS Attivita_SSCCSenzaSpazi ON Attivita (")
                                     + SqlSSCCSenzaSpazi + QStringLiteral(")");

namespace {

// The index of archives made when only blanks were trimmed: no query uses its expression any more.
const QString IndiceSSCCSoloBlank = QStringLiteral("DROP INDEX IF EXISTS Attivita_SSCCNetto");

} // namespace

namespace {

struct IndiceAttivita
{
    QString nome;
    QString istruzione;
};

QList<IndiceAttivita> IndiciAttivita()
{
    const QString data = SqlDataOrdinabile(QStringLiteral("DataStampa"));
    // The print time is a day-first text: the archive grid lists the newest and the start-up purge
    // finds the oldest through this index on its sortable form.
    QList<IndiceAttivita> indici{{QStringLiteral("Attivita_DataStampa"),
                                  QStringLiteral("CREATE INDEX IF NOT EXISTS Attivita_DataStampa ON Attivita (") + data
                                      + QStringLiteral(", SSCC)")}};
    // The archive grid sorts and filters the whole archive by any of its columns, newest print first
    // within a value, and lists 500 rows: with the column as the grid compares it (text without regard
    // to case, dates by their sortable form) followed by the grid's own order, a sort or an equality
    // filter reads just the rows it lists instead of every pallet of the year; a range (a day, a text's
    // beginning) sorts its matches from the index alone, without reading their rows.
    struct Colonna
    {
        const char* nome;
        enum { Testo, Numero, Data } tipo;
    };
    static constexpr Colonna colonne[] = {
        {"Codice", Colonna::Testo},  {"Descrizione1", Colonna::Testo},  {"Descrizione2", Colonna::Testo},
        {"Lotto", Colonna::Testo},   {"DataProduzione", Colonna::Data}, {"PezziTotale", Colonna::Numero},
        {"Formato", Colonna::Testo}, {"DataScadenza", Colonna::Data},   {"CodiceArticolo", Colonna::Testo},
        {"Stato", Colonna::Testo},
    };
    for (const Colonna& c : colonne) {
        const QString nome = QString::fromLatin1(c.nome);
        Q_ASSERT(ColonneAttivita().contains(nome));
        QString chiave = QLatin1Char('"') + nome + QLatin1Char('"');
        if (c.tipo == Colonna::Data)
            chiave = SqlDataOrdinabile(nome);
        else if (c.tipo == Colonna::Testo)
            chiave += QStringLiteral(" COLLATE NOCASE");
        indici.append(
            {QStringLiteral("Attivita_Griglia_") + nome,
             QStringLiteral("CREATE INDEX IF NOT EXISTS Attivita_Griglia_%1 ON Attivita (%2, %3 DESC, SSCC DESC)")
                 .arg(nome, chiave, data)});
    }
    return indici;
}

} // namespace

QStringList SchemaAttivita()
{
    QStringList schema{sqlCreaTabella(NomeTabellaAttivita, CampiTabellaAttivita()), IndiceSSCCSenzaSpazi};
    for (const IndiceAttivita& indice : IndiciAttivita())
        schema.append(indice.istruzione);
    return schema;
}

QString PercorsoDataBase()
{
    const QString& p = Percorsi().PathDatabase;
    return p.isEmpty() ? platform::ProgramFolder::file(QStringLiteral("DataBase/DataBase.mdb")) : p;
}

QString PercorsoAttivita()
{
    const QString& p = Percorsi().PathAttivita;
    return p.isEmpty() ? platform::ProgramFolder::file(QStringLiteral("DataBase/Attivita.mdb")) : p;
}

namespace {

// How many of the indexes named `indici` the database has.
int indiciPresenti(platform::Database& db, const QStringList& indici)
{
    if (indici.isEmpty())
        return 0;
    QStringList segni(indici.size(), QStringLiteral("?"));
    QVariantList nomi;
    for (const QString& indice : indici)
        nomi.append(indice);
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN (")
                    + segni.join(QLatin1Char(',')) + QLatin1Char(')'),
                nomi)
        .toInt();
}

// Runs `istruzioni` on the database at `percorso` in one transaction, while `cosa` is shown: on a large
// database an index takes from seconds to minutes. The work has its own connection (it may run on
// another thread; the caller's stays idle meanwhile). A failure leaves the database as it was, and it is
// read as it is. A file gone meanwhile (an archive out of reach) stays gone: nothing is made in its place.
void aggiornaInAttesa(const QString& percorso, const QString& cosa, const QStringList& istruzioni)
{
    platform::inAttesa(cosa, [&percorso, &istruzioni] {
        try {
            platform::Database db(percorso, {}, platform::Database::IfMissing::Refuse);
            platform::Transaction t(db);
            for (const QString& istruzione : istruzioni)
                db.exec(istruzione);
            t.commit();
        } catch (const platform::DatabaseError&) {
        }
    });
}

// Indexes that a database made before them lacks, created at the database's first opening in the
// process (the start's upgrade, AggiornaDatabase, comes first) and tried once, whatever the outcome: a
// database that cannot be written (read-only, or for a unique index one holding a value twice) is read
// as it is, and no later opening pays the attempt again. A database already as wanted (every one of
// `voluti` there, `superato` gone) is only read: no start takes its write lock, which would wait on
// another program's writes.
void indiceUnaVolta(platform::Database& db, QSet<QString>& provati, const QStringList& voluti,
                    const QStringList& istruzioni, const QString& cosa, const QString& superato = {})
{
    if (provati.contains(db.path()))
        return;
    provati.insert(db.path());
    try {
        if (indiciPresenti(db, voluti) == voluti.size() && (superato.isEmpty() || indiciPresenti(db, {superato}) == 0))
            return;
        aggiornaInAttesa(db.path(), cosa, istruzioni);
        // The caller's connection reads the schema the work changed: its next plans use the new indexes.
        indiciPresenti(db, voluti);
    } catch (const platform::DatabaseError&) {
    }
}

const QString AggiornamentoProdotti = QStringLiteral("Aggiornamento archivio prodotti: attendere");
const QString AggiornamentoStampe = QStringLiteral("Aggiornamento archivio stampe: attendere");

} // namespace

const QStringList& TabelleDataBase()
{
    static const QStringList tabelle{NomeTabellaProdotti, NomeTabellaBrand, NomeTabellaNumeratori};
    return tabelle;
}

namespace {

// The tables of the open file `db`, in lower case: table names compare without regard to case, as the
// engine compares them.
QSet<QString> tabellePresenti(platform::Database& db)
{
    QSet<QString> presenti;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        presenti.insert(r.value(0).toString().toLower());
    return presenti;
}

} // namespace

QStringList TabelleMancanti(platform::Database& db)
{
    const QSet<QString> presenti = tabellePresenti(db);
    QStringList mancanti;
    for (const QString& tabella : TabelleDataBase()) {
        if (!presenti.contains(tabella.toLower()))
            mancanti.append(tabella);
    }
    return mancanti;
}

platform::Database ApriDataBase(const QString& percorso)
{
    platform::Database db(percorso, SchemaDataBase());
    // Once for every connection, since the file may be put back from elsewhere while the station runs: one
    // look at the schema it holds (a kept connection is one of the same files).
    if (!db.examined()) {
        if (const QStringList mancanti = TabelleMancanti(db); !mancanti.isEmpty())
            throw platform::DatabaseError(
                platform::DatabaseError::Kind::Open,
                QStringLiteral("Il database %1 non contiene %2 %3 della stazione: "
                               "non è un database della stazione o è danneggiato.")
                    .arg(QDir::toNativeSeparators(db.path()),
                         mancanti.size() == 1 ? QStringLiteral("la tabella") : QStringLiteral("le tabelle"),
                         mancanti.join(QStringLiteral(", "))));
        db.setExamined();
    }
    // On an older database the grid's sort indexes take a few seconds for 100,000 products, once.
    static QSet<QString> provati;
    indiceUnaVolta(db, provati, NomiIndiciGrigliaProdotti(), IndiciGrigliaProdotti(), AggiornamentoProdotti);
    return db;
}

QString TestoArchivioMancante(const QString& percorso)
{
    return QStringLiteral("Il file dell'archivio delle stampe %1 non esiste: controllare che la cartella dei "
                          "database sia raggiungibile.")
        .arg(QDir::toNativeSeparators(percorso));
}

QString TestoArchivioEstraneo(const QString& percorso, bool vuoto)
{
    return (vuoto ? QStringLiteral("Il file dell'archivio delle stampe %1 è vuoto: non contiene la tabella Attivita "
                                   "della stazione. Rimettere al suo posto l'archivio della stazione.")
                  : QStringLiteral("Il file %1 non è l'archivio delle stampe della stazione: non contiene la tabella "
                                   "Attivita. Rimettere al suo posto l'archivio della stazione."))
        .arg(QDir::toNativeSeparators(percorso));
}

platform::Database CreaAttivita(const QString& percorso)
{
    return platform::Database(percorso, SchemaAttivita());
}

platform::Database ApriAttivita(const QString& percorso)
{
    std::optional<platform::Database> aperto;
    try {
        aperto.emplace(percorso, QStringList(), platform::Database::IfMissing::Refuse);
    } catch (const platform::DatabaseError& e) {
        if (e.kind() != platform::DatabaseError::Kind::Missing)
            throw;
        throw platform::DatabaseError(e.kind(), TestoArchivioMancante(percorso), e.detail());
    }
    platform::Database& db = *aperto;
    // Once for every connection, as for DataBase.mdb: a file under the archive's name that is not the
    // station's (an empty file, another program's database) is refused, naming it, before anything reads
    // or writes its table; opened, it was left as it was (platform::Database writes nothing until asked).
    if (!db.examined()) {
        const QSet<QString> presenti = tabellePresenti(db);
        if (!presenti.contains(NomeTabellaAttivita.toLower()))
            throw platform::DatabaseError(platform::DatabaseError::Kind::Open,
                                          TestoArchivioEstraneo(percorso, presenti.isEmpty()));
        db.setExamined();
    }
    // On an archive holding an SSCC twice the attempt reads the whole table.
    static QSet<QString> provati;
    // The index that trims all white space takes the place of the one that trimmed blanks only.
    indiceUnaVolta(db, provati, {QStringLiteral("Attivita_SSCCSenzaSpazi")},
                   {IndiceSSCCSenzaSpazi, IndiceSSCCSoloBlank}, AggiornamentoStampe,
                   QStringLiteral("Attivita_SSCCNetto"));
    return std::move(*aperto);
}

QString AvvisoArchivio(const QString& percorso)
{
    try {
        (void)ApriAttivita(percorso);
    } catch (const platform::DatabaseError& e) {
        if (e.kind() != platform::DatabaseError::Kind::Missing)
            return e.text();
    }
    return {};
}

std::unique_ptr<platform::IdleWalTruncator> TroncaGiornaliInattivi()
{
    return std::make_unique<platform::IdleWalTruncator>(QStringList{PercorsoDataBase(), PercorsoAttivita()});
}

OperazioneScritture::OperazioneScritture()
    : primaDeiMessaggi_([this] { concludi(); })
{
}

OperazioneScritture::~OperazioneScritture()
{
    // Left by an exception: the writes still go into their files, but no message box is opened while the
    // stack unwinds (the caller reports the failure).
    if (std::uncaught_exceptions() > eccezioni_) {
        (void)platform::Database::cutWrittenJournals();
        return;
    }
    concludi();
}

bool OperazioneScritture::concludi()
{
    // Its own message comes after the cut it tells of: not preceded by another.
    if (inConclusione_)
        return true;
    const QScopedValueRollback<bool> inConclusioneFinoAllaFine(inConclusione_, true);
    // A journal already told is tried once more without waiting: the operator knows it waits. On a slow disk the
    // cut may take seconds: the station shows that it waits, once it has lasted a moment.
    QList<platform::JournalLeft> rimasti;
    const std::thread::id filo = std::this_thread::get_id();
    const QStringList detti = detti_;
    platform::Attesa::current().eseguiSeDura(QStringLiteral("Registrazione dei dati nel database: attendere"), [&] {
        rimasti = platform::Database::cutJournals(platform::Database::WrittenJournalsWaitMs, detti, filo);
    });
    for (const platform::JournalLeft& r : rimasti) {
        if (detti_.contains(r.file))
            continue;
        detti_.append(r.file);
        QString testo = TestoGiornaleRimasto(r);
        if (r.why == platform::JournalLeft::Why::Lost && descriviPerse_)
            testo += descriviPerse_(r);
        platform::msgBox(platform::MsgIcon::Exclamation, QStringLiteral("Database in uso"), testo);
    }
    return rimasti.isEmpty();
}

void ChiudiDatabase()
{
    for (const platform::JournalLeft& r : platform::Database::closeAll()) {
        const QString file = QDir::toNativeSeparators(r.file);
        const QString giornale = QDir::toNativeSeparators(r.journal);
        QString testo;
        switch (r.why) {
        case platform::JournalLeft::Why::InUse:
            // Beside its file: folded in by the first program that opens the file.
            testo = QStringLiteral("La stazione si chiude, ma le ultime modifiche al database %1 sono ancora solo nel "
                                   "suo giornale %2, perché un altro programma lo sta usando o il file non si può "
                                   "scrivere: il primo programma che aprirà %1 le riporterà nel file.\nChi sposta o "
                                   "copia %1 sposti o copi anche %2, e non lo elimini.")
                        .arg(file, giornale);
            break;
        case platform::JournalLeft::Why::PlaceTaken:
            testo = QStringLiteral(
                        "La stazione si chiude, ma le ultime modifiche al database %1 sono rimaste solo nel "
                        "giornale %2: accanto al file c'è già %3, il giornale di un altro file, e il suo non "
                        "ha potuto prenderne il posto. Nessun programma le riporterà in %1 finché %2 non "
                        "sarà accanto al file con il nome %3: non eliminare %2.")
                        .arg(file, giornale, QDir::toNativeSeparators(platform::Database::journalOf(r.file)));
            break;
        case platform::JournalLeft::Why::UnknownPlace:
            testo = QStringLiteral(
                        "La stazione si chiude, ma non riesce a vedere dove sia ora il database %1, spostato "
                        "mentre lo usava: le ultime modifiche che vi ha registrato possono essere solo nel "
                        "giornale %2. Non eliminare %2: va spostato accanto al file, con il nome del file "
                        "seguito da -wal, prima che un programma apra il file; e sotto il nome %1 non va "
                        "rimessa una copia del database finché %2 è lì.")
                        .arg(file, giornale);
            break;
        case platform::JournalLeft::Why::Lost:
            testo = QStringLiteral("La stazione si chiude. ") + TestoGiornaleRimasto(r);
            break;
        }
        platform::msgBox(platform::MsgIcon::Exclamation, QStringLiteral("Database in uso"), testo);
    }
}

void OperazioneScritture::descriviPerse(std::function<QString(const platform::JournalLeft&)> descrizione)
{
    descriviPerse_ = std::move(descrizione);
}

void OperazioneScritture::detto(const QString& file)
{
    if (!detti_.contains(file))
        detti_.append(file);
}

QString TestoGiornaleRimasto(const platform::JournalLeft& r)
{
    const QString file = QDir::toNativeSeparators(r.file);
    const QString giornale = QDir::toNativeSeparators(r.journal);
    switch (r.why) {
    case platform::JournalLeft::Why::Lost:
        return QStringLiteral(
                   "Le ultime modifiche registrate nel database %1 non sono in nessun file che la stazione "
                   "conosca: erano ancora solo nel suo giornale (%2) quando il file è stato sostituito, "
                   "eliminato o spostato su un altro disco, e nessun nome porta più a quel file. Sono in una "
                   "copia del file solo se è stata presa insieme al suo giornale.")
            .arg(file, giornale);
    case platform::JournalLeft::Why::UnknownPlace:
        return QStringLiteral("Il database %1 è stato spostato in un posto che la stazione non riesce a vedere (una "
                              "cartella che non può leggere, o una condivisione che non risponde): le ultime modifiche "
                              "possono essere solo nel giornale %2, che la stazione tiene e riporterà nel file appena "
                              "potrà vederlo.\nFino ad allora non eliminare %2 e non rimettere al suo posto una copia "
                              "del database, se non a stazione chiusa.")
            .arg(file, giornale);
    case platform::JournalLeft::Why::PlaceTaken:
        return QStringLiteral(
                   "Le ultime modifiche al database %1 attendono ancora nel giornale %2: accanto al file c'è "
                   "già %3, il giornale di un altro file, e il suo non ha potuto prenderne il posto.\nNon "
                   "eliminare %2; il database si sposta o si copia solo a stazione chiusa.")
            .arg(file, giornale, QDir::toNativeSeparators(platform::Database::journalOf(r.file)));
    case platform::JournalLeft::Why::InUse:
        break;
    }
    // Every row is in the file already: only the journal could not be cut, and a copy put back now would
    // still be read with the old file's pages laid over it.
    if (r.inFile)
        return QStringLiteral("Le ultime modifiche sono già nel database %1, ma il suo giornale (%2) non si è potuto "
                              "svuotare, perché un altro programma lo sta usando: la stazione lo svuoterà appena "
                              "possibile.\nFino ad allora non rimettere al suo posto una copia del database, se non a "
                              "stazione chiusa.")
            .arg(file, giornale);
    return QStringLiteral("Le ultime modifiche al database %1 attendono ancora nel suo giornale (%2), perché un altro "
                          "programma lo sta usando o il file non si può scrivere: la stazione le riporterà nel file "
                          "appena possibile.\nFino ad allora non rimettere al suo posto una copia del database, se non "
                          "a stazione chiusa; il database si sposta o si copia solo a stazione chiusa, insieme al suo "
                          "giornale.")
        .arg(file, giornale);
}

void AggiornaDatabase(const QString& database, const QString& attivita)
{
    // A missing file is left to its first opening, which creates it whole.
    if (QFileInfo::exists(database)) {
        try {
            ApriDataBase(database);
        } catch (const platform::DatabaseError&) {
        }
    }
    if (!QFileInfo::exists(attivita))
        return;
    // The archive grid's indexes and the print time's, each on its own: a failure (a read-only archive, a
    // full disk) leaves the others standing, and the archive is read as it is. Tried once in the process.
    static QSet<QString> provati;
    try {
        platform::Database db = ApriAttivita(attivita);
        if (provati.contains(db.path()))
            return;
        provati.insert(db.path());
        QList<IndiceAttivita> mancanti;
        for (const IndiceAttivita& indice : IndiciAttivita()) {
            if (indiciPresenti(db, {indice.nome}) == 0)
                mancanti.append(indice);
        }
        for (qsizetype i = 0; i < mancanti.size(); ++i)
            aggiornaInAttesa(
                db.path(),
                QStringLiteral("Aggiornamento archivio stampe (%1 di %2): attendere").arg(i + 1).arg(mancanti.size()),
                {mancanti[i].istruzione});
    } catch (const platform::DatabaseError&) {
    }
}

QString SqlDataOrdinabile(const QString& colonna)
{
    Q_ASSERT(ColonneAttivita().contains(colonna) || ColonneProdotti().contains(colonna));
    // Only texts of exactly these shapes are turned round; any other text gives Null, which sorts
    // below every date and never meets a bound.
    return QStringLiteral(
               "(CASE WHEN %1 GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' "
               "OR %1 GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]' "
               "THEN substr(%1, 7, 4) || '-' || substr(%1, 4, 2) || '-' || substr(%1, 1, 2) || substr(%1, 11) END)")
        .arg(colonna);
}

QString DataOrdinabile(const QDateTime& momento)
{
    // A day's midnight is the bare day: a print time of that day without a time of day ("2024-03-14",
    // which sorts before "2024-03-14 00:00:00") is then at the bound, as "2024-03-14 00:00:00" is, and
    // every time of the day after it.
    if (momento.time() == QTime(0, 0))
        return momento.toString(QStringLiteral("yyyy-MM-dd"));
    return momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString CampoTesto(const QVariant& valore)
{
    return valore.isNull() ? QString() : valore.toString();
}

double CampoNumero(const QVariant& valore)
{
    if (valore.isNull())
        return 0;
    bool ok = false;
    const double d = valore.toDouble(&ok);
    return ok ? d : ValoreNumerico(valore.toString());
}

bool CampoSiNo(const QVariant& valore)
{
    return !valore.isNull() && CampoNumero(valore) != 0;
}

std::optional<QString> CampoTestoONull(const QVariant& valore)
{
    if (valore.isNull())
        return std::nullopt;
    return CampoTesto(valore);
}

std::optional<double> CampoNumeroONull(const QVariant& valore)
{
    if (valore.isNull())
        return std::nullopt;
    return CampoNumero(valore);
}

QVariant ValoreTesto(const QString& testo)
{
    // Qt binds a null QString as SQL Null: an empty text must stay an empty text.
    return testo.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(testo);
}

QVariant ValoreSiNo(bool impostato)
{
    return QVariant(impostato ? 1 : 0);
}

QVariant ValoreTestoONull(const std::optional<QString>& testo)
{
    return testo ? ValoreTesto(*testo) : QVariant(QMetaType::fromType<QString>());
}

static QString quotato(const QString& colonna)
{
    return QLatin1Char('"') + colonna + QLatin1Char('"');
}

QString SqlInserisci(const QString& tabella, const QStringList& colonne)
{
    QStringList nomi, segnaposto;
    for (const QString& c : colonne) {
        nomi.append(quotato(c));
        segnaposto.append(QStringLiteral("?"));
    }
    return QStringLiteral("INSERT INTO ") + quotato(tabella) + QStringLiteral(" (") + nomi.join(QStringLiteral(", "))
           + QStringLiteral(") VALUES (") + segnaposto.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString SqlAggiorna(const QString& tabella, const QStringList& colonne, const QString& chiave)
{
    QStringList assegnazioni;
    for (const QString& c : colonne)
        assegnazioni.append(quotato(c) + QStringLiteral(" = ?"));
    return QStringLiteral("UPDATE ") + quotato(tabella) + QStringLiteral(" SET ")
           + assegnazioni.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + quotato(chiave)
           + QStringLiteral(" = ?");
}

const QString& NomeTabella(Tabella tabella)
{
    switch (tabella) {
    case Tabella::Prodotti:
        return NomeTabellaProdotti;
    case Tabella::Brand:
        return NomeTabellaBrand;
    case Tabella::Numeratori:
        return NomeTabellaNumeratori;
    case Tabella::Attivita:
        break;
    }
    return NomeTabellaAttivita;
}

const QStringList& ColonneTabella(Tabella tabella)
{
    switch (tabella) {
    case Tabella::Prodotti:
        return ColonneProdotti();
    case Tabella::Brand:
        return ColonneBrand();
    case Tabella::Numeratori:
        return ColonneNumeratori();
    case Tabella::Attivita:
        break;
    }
    return ColonneAttivita();
}

static const QString& chiave(Tabella tabella)
{
    return ColonneTabella(tabella).first();
}

std::optional<QSqlRecord> LeggiRiga(platform::Database& db, Tabella tabella, const QString& valoreChiave)
{
    const QString colonna = quotato(chiave(tabella));
    const QVariant valore = ValoreTesto(valoreChiave);
    const platform::CondizionePiegata uguale = platform::UgualePiegato(colonna, valore.toString());
    return db.first(QStringLiteral("SELECT * FROM ") + quotato(NomeTabella(tabella)) + QStringLiteral(" WHERE ")
                        + uguale.sql + QStringLiteral(" ORDER BY ") + colonna + QStringLiteral(" = ? DESC LIMIT 1"),
                    uguale.valori + QVariantList{valore});
}

platform::Snapshot ElencoRighe(platform::Database& db, Tabella tabella)
{
    return db.snapshot(platform::ListQuery{NomeTabella(tabella), {}, {}, quotato(chiave(tabella))});
}

void InserisciRiga(platform::Database& db, Tabella tabella, const QVariantList& valori)
{
    Q_ASSERT(valori.size() == ColonneTabella(tabella).size());
    db.exec(SqlInserisci(NomeTabella(tabella), ColonneTabella(tabella)), valori);
}

bool AggiornaRiga(platform::Database& db, Tabella tabella, const QVariantList& valori)
{
    const QStringList& colonne = ColonneTabella(tabella);
    Q_ASSERT(valori.size() == colonne.size());
    // The key is bound last, in the WHERE clause.
    QVariantList v = valori.mid(1);
    v.append(valori.first());
    return db.exec(SqlAggiorna(NomeTabella(tabella), colonne.mid(1), colonne.first()), v) > 0;
}

bool SalvaRiga(platform::Database& db, Tabella tabella, const QVariantList& valori)
{
    platform::Transaction t(db);
    // The row the key finds is rewritten under its stored key, whatever the case the key came in.
    QVariantList riga = valori;
    if (const std::optional<QSqlRecord> r = LeggiRiga(db, tabella, valori.first().toString()))
        riga[0] = r->value(0);
    const bool nuova = !AggiornaRiga(db, tabella, riga);
    if (nuova)
        InserisciRiga(db, tabella, valori);
    t.commit();
    return nuova;
}

int EliminaRiga(platform::Database& db, Tabella tabella, const QString& valoreChiave)
{
    platform::Transaction t(db);
    const std::optional<QSqlRecord> r = LeggiRiga(db, tabella, valoreChiave);
    const int eliminate = r ? db.exec(QStringLiteral("DELETE FROM ") + quotato(NomeTabella(tabella))
                                          + QStringLiteral(" WHERE ") + quotato(chiave(tabella))
                                          + QStringLiteral(" = ?"),
                                      {r->value(0)})
                            : 0;
    t.commit();
    return eliminate;
}

bool AvvisaChiaveInUso(const platform::DatabaseError& errore)
{
    if (errore.kind() != platform::DatabaseError::Kind::RelatedRows)
        return false;
    platform::msgBox(platform::MsgIcon::None, QStringLiteral("Integrità referenziale"),
                     QStringLiteral("Codice utilizzato in altra tabella - non eliminabile"));
    return true;
}
