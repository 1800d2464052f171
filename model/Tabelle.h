#pragma once
// The two database files and their tables: DataBase.mdb (Prodotti, Brand, Numeratori) and Attivita.mdb
// (Attivita), both SQLite files under the program's DataBase folder. This header holds their schema,
// the openers that create a missing file with it, and the reading rules for stored values that rows
// made by other tools may leave Null. The records and operations of each table live in
// TabellaProdotti.h, TabellaBrand.h, TabellaNumeratori.h and TabellaAttivita.h.
//
// Every operation throws platform::DatabaseError on failure (see platform/Database.h).

#include "platform/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

// Table names, as the shared state keeps them.
inline const QString NomeTabellaProdotti = QStringLiteral("Prodotti");
inline const QString NomeTabellaBrand = QStringLiteral("Brand");
inline const QString NomeTabellaNumeratori = QStringLiteral("Numeratori");
inline const QString NomeTabellaAttivita = QStringLiteral("Attivita");

// Columns of each table in the table's own order: what "SELECT *" returns and the grids number from.
const QStringList& ColonneProdotti();   // 30
const QStringList& ColonneBrand();      // 25
const QStringList& ColonneNumeratori(); // 7
const QStringList& ColonneAttivita();   // 41

// The statements that create each file.
QStringList SchemaDataBase();
QStringList SchemaAttivita();

// The database paths: Stato().PathDatabase / PathAttivita, or, before the settings are loaded, their
// place in the program folder.
QString PercorsoDataBase();
QString PercorsoAttivita();

// Open a database for one operation; a missing file (and its DataBase folder) is created with its schema.
platform::Database ApriDataBase(const QString& percorso = PercorsoDataBase());
platform::Database ApriAttivita(const QString& percorso = PercorsoAttivita());

// SQL expression that turns a text date "dd/mm/yyyy" or "dd/mm/yyyy hh:mm:ss" of `colonna` into
// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss", which sorts and compares as the date does; a text of any other
// shape gives Null (last in a newest-first order, never within a bound). Only the shape is checked:
// "31/04/2024" passes as "2024-04-31". The archive keeps an index on this expression over DataStampa,
// so a query that orders or bounds DataStampa by it must use this very text. `colonna` must be one of
// the fixed column names above.
QString SqlDataOrdinabile(const QString& colonna);

// A date-and-time text "dd/mm/yyyy hh:mm:ss" as SqlDataOrdinabile turns it: the form a bound cut-off
// takes when it is compared with that expression.
QString DataOrdinabile(const QDateTime& momento);

// Reading stored values: Null reads as "" for a text, 0 for a number and not set for a Yes/No field,
// which is set when it holds a number other than 0 (1 as this program writes it, -1 as older tools did).
QString CampoTesto(const QVariant& valore);
double CampoNumero(const QVariant& valore);
bool CampoSiNo(const QVariant& valore);

// Writing: a text is stored as it stands, an empty text as an empty text (never Null); Yes/No as 1/0.
QVariant ValoreTesto(const QString& testo);
QVariant ValoreSiNo(bool impostato);

// Statements built from the fixed column lists above (never from outside text), values bound in order.
QString SqlInserisci(const QString& tabella, const QStringList& colonne);                     // INSERT ... VALUES (?, ...)
QString SqlAggiorna(const QString& tabella, const QStringList& colonne, const QString& chiave); // UPDATE ... SET c = ?, ... WHERE chiave = ?
