#pragma once
// The two database files and their tables: DataBase.mdb (Prodotti, Brand, Numeratori) and Attivita.mdb
// (Attivita), both SQLite files under the program's DataBase folder. This header holds their schema,
// the openers that create a missing file with it, the reading rules for stored values that rows
// made by other tools may leave Null, and the operations on one row by its key that every table's
// records share. The records, the list of fields (the schema's columns) and the operations of each
// table live in TabellaProdotti.h, TabellaBrand.h, TabellaNumeratori.h and TabellaAttivita.h.
//
// Every operation throws platform::DatabaseError on failure (see platform/db/Database.h).

#include "platform/db/Database.h"
#include "platform/Messenger.h"
#include "platform/db/WalCheckpointer.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// Table names, as the shared state keeps them.
inline const QString NomeTabellaProdotti = QStringLiteral("Prodotti");
inline const QString NomeTabellaBrand = QStringLiteral("Brand");
inline const QString NomeTabellaNumeratori = QStringLiteral("Numeratori");
inline const QString NomeTabellaAttivita = QStringLiteral("Attivita");

// Columns of each table in the table's own order: what "SELECT *" returns and the grids number from. Each
// is the names of its table's one list of fields (CampiTabellaProdotti() in TabellaProdotti.h, and so on), from
// which the schema below is written too.
const QStringList& ColonneProdotti();   // 30
const QStringList& ColonneBrand();      // 25
const QStringList& ColonneNumeratori(); // 7
const QStringList& ColonneAttivita();   // 41

// The statements that create each file.
QStringList SchemaDataBase();
QStringList SchemaAttivita();

// The database paths: Percorsi().PathDatabase / PathAttivita, or, before the settings are loaded, their
// place in the program folder.
QString PercorsoDataBase();
QString PercorsoAttivita();

// Whether the product column `colonna` holds texts of digits (the GTINs, the last production date), which
// the engine's order sorts as Italian order does: their grid index and their sort need no collation.
bool ColonnaDiCifreProdotti(const QString& colonna);

// The tables of DataBase.mdb: Prodotti, Brand, Numeratori.
const QStringList& TabelleDataBase();
// Those that the open file `db` lacks, in that order: all of them for a file that no station made.
QStringList TabelleMancanti(platform::Database& db);

// Open a database for one operation. A disk with less than platform::Database::MinimumFreeBytes free is
// refused (DatabaseError DiskFull).
// A missing DataBase.mdb (and its DataBase folder) is created with its schema. One that lacks some of
// the station's tables is refused (DatabaseError Open) with a text that names them, rather than failing
// at its first query with the engine's words.
platform::Database ApriDataBase(const QString& percorso = PercorsoDataBase());
// The archive is made only with the station's databases (CreaAttivita): anywhere else a missing archive
// is a DatabaseError Missing whose text names the file (TestoArchivioMancante), and nothing is created.
// An empty archive made anew where the real one is out of reach (its share not mounted yet, a restore
// under way) would take the pallets of a run, and tell the start that no held label has its pallet.
// A file under the archive's name without the table Attivita (an empty file, another program's database) is
// not the station's archive: a DatabaseError Open whose text names the file (TestoArchivioEstraneo, `vuoto`
// when it holds no table at all), and nothing is written into it. The table is looked for once a connection.
platform::Database ApriAttivita(const QString& percorso = PercorsoAttivita());
QString TestoArchivioMancante(const QString& percorso);
QString TestoArchivioEstraneo(const QString& percorso, bool vuoto);
// What the start tells of the archive: why it cannot be used, naming the file (an empty file, another
// program's database, a damaged one), or "" when it opens as the station's archive or is missing (a missing
// archive is told where the operator acts: its share may be mounted later).
QString AvvisoArchivio(const QString& percorso = PercorsoAttivita());
// The archive of a new station, created with its schema when it is missing (or holds no schema, as an
// interrupted creation leaves it), and opened.
platform::Database CreaAttivita(const QString& percorso = PercorsoAttivita());
// The one-time upgrade of databases made by an older version: the indexes added since (the product
// grid's sorts and the texts its Italian order sorts, the archive's SSCC without white space, its print
// time and the archive grid's sorts and filters), each created where missing. On a year of pallets they take from seconds to minutes, once:
// the start makes them while the splash shows it is loading, each while platform::Attesa shows what is
// being done, so that no window ever pays for them (the archive grid, a print run). New files have them
// from their creation; a missing file is left to its first opening. Each is tried once in the process,
// whatever the outcome: what fails is left out, and the database is read as it is.
void AggiornaDatabase(const QString& database = PercorsoDataBase(), const QString& attivita = PercorsoAttivita());

// The journals of the station's two databases cut to nothing whenever its writes pause, for as long as
// the object lives (platform::IdleWalTruncator): the main window holds it. While the station is idle no
// write of its waits in a journal, so a copy put back over a database then is never read with the old
// file's journal laid over it, even after a kill.
std::unique_ptr<platform::IdleWalTruncator> TroncaGiornaliInattivi();

// What the operator is told of a journal the station could not cut (platform::JournalLeft): what still waits in
// it, or only the cut, and what not to do meanwhile.
QString TestoGiornaleRimasto(const platform::JournalLeft& rimasto);

// The station closes: its databases' connections closed (platform::Database::closeAll), and what the journal of
// a database moved away while it was written still holds for it, told, naming both files.
void ChiudiDatabase();

// An operation that writes to the station's databases (a print run, a reprint, a pallet's delete, a save or
// delete of a product, brand or numerator), from its start to its end. What it wrote is folded into its files
// and their journals cut to nothing (platform::Database::cutWrittenJournals) before the operator reads anything
// while it lives (every message box, its closing one included) and when it ends (its form closing once the
// caller returns): a copy put back over a database once he has been told finds nothing of the old file's
// waiting to be laid over it, however the station ends. A cut that another program holds back longer than a
// moment (its read, another station's write), or that fails, is told, naming the file, once an operation,
// and the idle truncation cuts the journal later.
class OperazioneScritture
{
public:
    OperazioneScritture();
    ~OperazioneScritture();
    OperazioneScritture(const OperazioneScritture&) = delete;
    OperazioneScritture& operator=(const OperazioneScritture&) = delete;

    // What it wrote so far put into its files now; false when a cut was held back.
    bool concludi();
    // The operation tells the operator itself what waits in the journal of the database `file` (where it is
    // now): its own notice of that journal is left out, and a cut of it is tried without waiting again.
    void detto(const QString& file);
    // What the operation adds, naming its own records, to the notice of writes that reached no file
    // (platform::JournalLeft::Why::Lost): a line that begins with a line end, or "".
    void descriviPerse(std::function<QString(const platform::JournalLeft&)> descrizione);

private:
    QStringList detti_; // the files already told held back
    std::function<QString(const platform::JournalLeft&)> descriviPerse_;
    bool inConclusione_ = false;
    int eccezioni_ = std::uncaught_exceptions(); // those under way when it began
    platform::PrimaDeiMessaggi primaDeiMessaggi_;
};

// SQL expression that turns a text date "dd/mm/yyyy" or "dd/mm/yyyy hh:mm:ss" of `colonna` into
// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss", which sorts and compares as the date does; a text of any other
// shape gives Null (last in a newest-first order, never within a bound). Only the shape is checked:
// "31/04/2024" passes as "2024-04-31". The archive keeps an index on this expression over DataStampa,
// so a query that orders or bounds DataStampa by it must use this very text. `colonna` must be one of
// the fixed column names above.
QString SqlDataOrdinabile(const QString& colonna);

// SQL expression of an archived SSCC without the white space around it (blanks, tabs, line ends, as
// another program or a scanner may leave them), Null for a row with none; the archive keeps a unique
// index on it, so a query that looks SSCCs up or walks them must use this very text.
inline const QString SqlSSCCSenzaSpazi = QStringLiteral("nullif(trim(SSCC, char(32, 9, 10, 11, 12, 13)), '')");

// A moment as the form a cut-off takes when print times turned by SqlDataOrdinabile are compared with it
// as being before it (<) or not (>=): "yyyy-mm-dd hh:mm:ss", or at midnight the bare "yyyy-mm-dd", so that
// a day without a time of day, which the expression leaves as "yyyy-mm-dd" and reads as its midnight,
// falls on the same side as "yyyy-mm-dd 00:00:00".
QString DataOrdinabile(const QDateTime& momento);

// Reading stored values: Null reads as "" for a text, 0 for a number and not set for a Yes/No field,
// which is set when it holds a number other than 0 (1 as this program writes it, -1 as older tools did).
QString CampoTesto(const QVariant& valore);
double CampoNumero(const QVariant& valore);
bool CampoSiNo(const QVariant& valore);

// A field whose Null a form tells apart keeps it: nothing for Null, otherwise read as above.
std::optional<QString> CampoTestoONull(const QVariant& valore);
std::optional<double> CampoNumeroONull(const QVariant& valore);

// Writing: a text is stored as it stands, an empty text as an empty text (never Null); Yes/No as 1/0.
QVariant ValoreTesto(const QString& testo);
QVariant ValoreSiNo(bool impostato);

// ... and a field that may be Null: Null when it holds nothing.
QVariant ValoreTestoONull(const std::optional<QString>& testo);
template <typename Numero>
QVariant ValoreNumeroONull(const std::optional<Numero>& numero)
{
    return numero ? QVariant(*numero) : QVariant(QMetaType::fromType<Numero>());
}

// A row's fields by column name, from a record of "SELECT *" or from a row of a list: each table reads
// its record from either through one function that takes this.
class CampiRiga
{
public:
    explicit CampiRiga(const QSqlRecord& record)
        : record_(&record)
    {
    }
    CampiRiga(const platform::Snapshot& elenco, qsizetype riga)
        : elenco_(&elenco)
        , riga_(riga)
    {
    }
    QVariant operator()(const QString& colonna) const
    {
        return record_ ? record_->value(colonna) : elenco_->value(riga_, colonna);
    }

private:
    const QSqlRecord* record_ = nullptr;
    const platform::Snapshot* elenco_ = nullptr;
    qsizetype riga_ = 0;
};

// ---- The fields of a table -------------------------------------------------------------------------
// One column of a table and the field of `Record` it holds: its name, its SQL type with its collation
// and constraints as the schema writes them after the name, the value a write binds and how a stored
// value is read into the field. Each table keeps one list of these in table order in its record file
// (CampiTabellaProdotti() and the others): the schema, the column list, the record's reading and writing
// and the grids' columns are built from it.
template <typename Record>
struct CampoTabella
{
    QString nome;
    QString tipo;
    std::function<QVariant(const Record&)> valore;
    std::function<void(Record&, const QVariant&)> leggi;
};

// A field held by a member of the record, or by element `i` of an array member: `valore` turns it into
// the value a write binds, `leggi` a stored value into it.
template <typename Record, typename Membro, typename Valore, typename Lettura>
CampoTabella<Record> CampoDi(const char* nome, const char* tipo, Membro Record::*campo, Valore valore, Lettura leggi)
{
    return {QString::fromLatin1(nome), QString::fromLatin1(tipo),
            [campo, valore](const Record& r) { return QVariant(valore(r.*campo)); },
            [campo, leggi](Record& r, const QVariant& v) { r.*campo = leggi(v); }};
}
template <typename Record, typename Elemento, std::size_t N, typename Valore, typename Lettura>
CampoTabella<Record> CampoDi(const char* nome, const char* tipo, std::array<Elemento, N> Record::*campo, std::size_t i,
                             Valore valore, Lettura leggi)
{
    return {QString::fromLatin1(nome), QString::fromLatin1(tipo),
            [campo, i, valore](const Record& r) { return QVariant(valore((r.*campo)[i])); },
            [campo, i, leggi](Record& r, const QVariant& v) { (r.*campo)[i] = leggi(v); }};
}

// The fields as the reading and writing rules above take them: a text, a text that keeps its Null, a
// number, a number that keeps its Null and a Yes/No field; the array forms hold one element of a field
// of several (Disp1..Disp5 and the like).
template <typename Record>
CampoTabella<Record> CampoDiTesto(const char* nome, const char* tipo, QString Record::*campo)
{
    return CampoDi(nome, tipo, campo, ValoreTesto, CampoTesto);
}
template <typename Record, std::size_t N>
CampoTabella<Record> CampoDiTesto(const char* nome, const char* tipo, std::array<QString, N> Record::*campo,
                                  std::size_t i)
{
    return CampoDi(nome, tipo, campo, i, ValoreTesto, CampoTesto);
}
template <typename Record>
CampoTabella<Record> CampoDiTestoONull(const char* nome, const char* tipo, std::optional<QString> Record::*campo)
{
    return CampoDi(nome, tipo, campo, ValoreTestoONull, CampoTestoONull);
}
template <typename Record>
CampoTabella<Record> CampoDiNumero(const char* nome, const char* tipo, double Record::*campo)
{
    return CampoDi(
        nome, tipo, campo, [](double numero) { return numero; }, CampoNumero);
}
template <typename Record>
CampoTabella<Record> CampoDiNumeroONull(const char* nome, const char* tipo, std::optional<double> Record::*campo)
{
    return CampoDi(nome, tipo, campo, ValoreNumeroONull<double>, CampoNumeroONull);
}
template <typename Record>
CampoTabella<Record> CampoDiSiNo(const char* nome, const char* tipo, bool Record::*campo)
{
    return CampoDi(nome, tipo, campo, ValoreSiNo, CampoSiNo);
}
template <typename Record, std::size_t N>
CampoTabella<Record> CampoDiSiNo(const char* nome, const char* tipo, std::array<bool, N> Record::*campo, std::size_t i)
{
    return CampoDi(nome, tipo, campo, i, ValoreSiNo, CampoSiNo);
}

// The names of a list of fields, in its order.
template <typename Record>
QStringList NomiCampi(const QList<CampoTabella<Record>>& campi)
{
    QStringList nomi;
    nomi.reserve(campi.size());
    for (const CampoTabella<Record>& c : campi)
        nomi.append(c.nome);
    return nomi;
}

// The values of a record's fields as a write binds them, in the list's order.
template <typename Record>
QVariantList ValoriCampi(const QList<CampoTabella<Record>>& campi, const Record& record)
{
    QVariantList valori;
    valori.reserve(campi.size());
    for (const CampoTabella<Record>& c : campi)
        valori.append(c.valore(record));
    return valori;
}

// A record read from a row, each field from its column by name.
template <typename Record>
Record LeggiCampi(const QList<CampoTabella<Record>>& campi, const CampiRiga& riga)
{
    Record record;
    for (const CampoTabella<Record>& c : campi)
        c.leggi(record, riga(c.nome));
    return record;
}

// Statements built from the fixed column lists above (never from outside text), values bound in order.
QString SqlInserisci(const QString& tabella, const QStringList& colonne); // INSERT ... VALUES (?, ...)
QString SqlAggiorna(const QString& tabella, const QStringList& colonne,
                    const QString& chiave); // UPDATE ... SET c = ?, ... WHERE chiave = ?

// ---- One row by its key ---------------------------------------------------------------------------------
// The operations every table's records share. A table is named only through this list, so the name, the
// columns and the key (each table's first column) of every statement below come from the fixed maps above.
enum class Tabella { Prodotti, Brand, Numeratori, Attivita };

const QString& NomeTabella(Tabella tabella);
const QStringList& ColonneTabella(Tabella tabella);

// The row whose key is `chiave` without regard to case, as Unicode folds texts (platform/Piegatura.h:
// "città1" is "CITTÀ1", "strasse" is "Straße"), every column; nothing when none. The key's NOCASE index is
// sought, never the table read through. Of two stored keys that fold alike (a file written before the rule,
// or by another program) the one equal to `chiave` but for the case of A to Z comes first.
std::optional<QSqlRecord> LeggiRiga(platform::Database& db, Tabella tabella, const QString& chiave);

// Every row in key order, every column in table order.
platform::Snapshot ElencoRighe(platform::Database& db, Tabella tabella);

// `valori` holds every column of the table, in table order, the key first.
void InserisciRiga(platform::Database& db, Tabella tabella, const QVariantList& valori);
// Rewrites every field but the key of the row with the key of `valori`; false when there is no such row.
bool AggiornaRiga(platform::Database& db, Tabella tabella, const QVariantList& valori);
// Adds the row when no row has its key (found as LeggiRiga finds it), otherwise rewrites every field but
// the key of that row (the stored key keeps its spelling), in one transaction. True when it was added.
bool SalvaRiga(platform::Database& db, Tabella tabella, const QVariantList& valori);

// Deletes the row that LeggiRiga finds by `chiave`; the number of rows deleted.
int EliminaRiga(platform::Database& db, Tabella tabella, const QString& chiave);
// A delete the database refused because other rows still use the key (DatabaseError RelatedRows): tells
// the operator so and returns true. Any other error is left to the caller (false).
bool AvvisaChiaveInUso(const platform::DatabaseError& errore);
