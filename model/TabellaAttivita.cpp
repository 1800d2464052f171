/*
 * Defines the archive's columns once, as a list that binds each column name and SQL type to a
 * RigaAttivita member; reading a record, inserting a row and the reprint update all walk that same
 * list. Every look-up by SSCC binds the SSCC after TrimSpazi and compares it with the
 * SqlSSCCSenzaSpazi expression. This holds for the existence check, the range walks, the reprint
 * read and update and the delete. The reprint read and update both aim at the row RigaDelPallet
 * selects: the lowest rowid among the rows of that SSCC.
 */
#include "TabellaAttivita.h"

#include "model/Testo.h"

#include "model/Tabelle.h"

#include <QSqlRecord>

const QList<CampoTabella<RigaAttivita>>& CampiTabellaAttivita()
{
    // The archive keeps what was printed: the pallet's values as texts and numbers, the extra fields as
    // the texts typed.
    using R = RigaAttivita;
    // Built once, on the first call, and shared by every caller; list order is column order. Array
    // members map by index, so Agg1 is Agg[0] and Disp5 is Disp[4], and a new column must be added
    // here to be read, written and updated.
    static const QList<CampoTabella<R>> c{
        CampoDiTesto("SSCC", "TEXT COLLATE NOCASE NOT NULL PRIMARY KEY", &R::SSCC),
        CampoDiTesto("Codice", "TEXT", &R::Codice),
        CampoDiTesto("Descrizione1", "TEXT", &R::Descrizione1),
        CampoDiTesto("Descrizione2", "TEXT", &R::Descrizione2),
        CampoDiTesto("CodiceITF1", "TEXT", &R::CodiceITF1),
        CampoDiTesto("CodiceITF2", "TEXT", &R::CodiceITF2),
        CampoDiTesto("Brand", "TEXT", &R::Brand),
        CampoDiTesto("DescBrand", "TEXT", &R::DescBrand),
        CampoDiNumero("TipoLotto", "REAL", &R::TipoLotto),
        CampoDiNumero("ValoreTMC", "REAL", &R::ValoreTMC),
        CampoDiTesto("TipoTMC", "TEXT", &R::TipoTMC),
        CampoDiTesto("FineMese", "TEXT", &R::FineMese),
        CampoDiNumero("StampaScadenza", "REAL", &R::StampaScadenza),
        CampoDiNumero("StampaProduzione", "REAL", &R::StampaProduzione),
        CampoDiNumero("Quantita", "REAL", &R::Quantita),
        CampoDiNumero("Pezzi", "REAL", &R::Pezzi),
        CampoDiNumero("PezziTotale", "REAL", &R::PezziTotale),
        CampoDiNumero("Strati", "REAL", &R::Strati),
        CampoDiNumero("PesoNetto", "REAL", &R::PesoNetto),
        CampoDiNumero("PesoLordo", "REAL", &R::PesoLordo),
        CampoDiNumero("Volume", "REAL", &R::Volume),
        CampoDiTesto("Formato", "TEXT", &R::Formato),
        CampoDiTesto("CodiceArticolo", "TEXT", &R::CodiceArticolo),
        CampoDiTesto("DataScadenza", "TEXT", &R::DataScadenza),
        CampoDiTesto("DataProduzione", "TEXT", &R::DataProduzione),
        CampoDiTesto("ScadenzaStampata", "TEXT", &R::ScadenzaStampata),
        CampoDiTesto("ProduzioneStampata", "TEXT", &R::ProduzioneStampata),
        CampoDiTesto("Lotto", "TEXT", &R::Lotto),
        CampoDiTesto("DataStampa", "TEXT", &R::DataStampa),
        CampoDiTesto("Stato", "TEXT", &R::Stato),
        CampoDiTesto("RiferimentoEvasione", "TEXT", &R::RiferimentoEvasione),
        CampoDiTesto("DataEvasione", "TEXT", &R::DataEvasione),
        CampoDiNumero("Variante", "REAL", &R::Variante),
        CampoDiTesto("Agg1", "TEXT", &R::Agg, 0),
        CampoDiTesto("Agg2", "TEXT", &R::Agg, 1),
        CampoDiTesto("Agg3", "TEXT", &R::Agg, 2),
        CampoDiTesto("Disp1", "TEXT", &R::Disp, 0),
        CampoDiTesto("Disp2", "TEXT", &R::Disp, 1),
        CampoDiTesto("Disp3", "TEXT", &R::Disp, 2),
        CampoDiTesto("Disp4", "TEXT", &R::Disp, 3),
        CampoDiTesto("Disp5", "TEXT", &R::Disp, 4),
    };
    return c;
}

RigaAttivita RigaAttivitaDaRecord(const QSqlRecord& record)
{
    // Reading uses the same list as writing, so a record and a RigaAttivita round-trip column for
    // column.
    return LeggiCampi(CampiTabellaAttivita(), CampiRiga(record));
}

void InserisciRigaAttivita(platform::Database& db, const RigaAttivita& riga)
{
    // The values go in list order, matching the column order of the schema built from the same
    // list.
    InserisciRiga(db, Tabella::Attivita, ValoriCampi(CampiTabellaAttivita(), riga));
}

bool EsisteSSCC(platform::Database& db, const QString& sscc)
{
    // Counts the matching rows rather than fetching one, so any number above zero, duplicates
    // included, answers true.
    return db.scalar(QStringLiteral("SELECT count(*) FROM Attivita WHERE ") + SqlSSCCSenzaSpazi
                         + QStringLiteral(" = ?"),
                     {ValoreTesto(TrimSpazi(sscc))})
               .toInt()
           > 0;
}

namespace {

// The trimmed SSCCs archived from `da` to `a`, at most `limite`, in key order (`ordine` "ASC" or "DESC").
QStringList ssccArchiviati(platform::Database& db, const QString& da, const QString& a, int limite,
                           QLatin1StringView ordine)
{
    QStringList elenco;
    // %1 is filled four times with the same SQL expression, while %2 is pasted as text and not
    // bound. Only the two literals the wrappers pass ever reach %2. With da "A", a "C", limite 2,
    // ASC gives the first two keys from "A" upward and DESC the last two from "C" downward.
    const QList<QSqlRecord> righe = db.records(
        QStringLiteral("SELECT %1 FROM Attivita WHERE %1 >= ? AND %1 <= ? ORDER BY %1 %2 LIMIT ?")
            .arg(SqlSSCCSenzaSpazi, ordine),
        {ValoreTesto(da), ValoreTesto(a), limite});
    elenco.reserve(righe.size());
    for (const QSqlRecord& r : righe)
        elenco.append(CampoTesto(r.value(0)));
    return elenco;
}

} // namespace

QStringList SSCCArchiviati(platform::Database& db, const QString& da, const QString& a, int limite)
{
    // Ascending from `da`.
    return ssccArchiviati(db, da, a, limite, QLatin1StringView("ASC"));
}

QStringList UltimiSSCCArchiviati(platform::Database& db, const QString& da, const QString& a, int limite)
{
    // Descending from `a`: the same range, read from its top end.
    return ssccArchiviati(db, da, a, limite, QLatin1StringView("DESC"));
}

std::optional<RigaAttivita> TrovaRigaAttivita(platform::Database& db, const QString& sscc)
{
    // Unlike the other look-ups, the SSCC is passed to LeggiRiga as given, without TrimSpazi.
    const auto r = LeggiRiga(db, Tabella::Attivita, sscc);
    if (!r)
        return std::nullopt;
    return RigaAttivitaDaRecord(*r);
}

namespace {

// The row a reprint finds: the first of the SSCC in the table's order.
const QString RigaDelPallet = QStringLiteral("(SELECT rowid FROM Attivita WHERE %1 = ? ORDER BY rowid LIMIT 1)");

} // namespace

std::optional<QSqlRecord> LeggiPalletAttivita(platform::Database& db, const QString& sscc)
{
    // The single bound value feeds the ? inside RigaDelPallet; the outer query then reads every
    // column of that one rowid.
    return db.first(QStringLiteral("SELECT * FROM Attivita WHERE rowid = ") + RigaDelPallet.arg(SqlSSCCSenzaSpazi),
                    {ValoreTesto(TrimSpazi(sscc))});
}

bool AggiornaRistampaAttivita(platform::Database& db, const RigaAttivita& r)
{
    // Names must match the column names in CampiTabellaAttivita exactly. The SET order comes from
    // walking that list, not from this one.
    static const QStringList corrette{
        "Quantita", "Pezzi", "PezziTotale", "Strati", "PesoNetto", "PesoLordo", "Volume", "Lotto",
        "Agg1",     "Agg2",  "Agg3",        "Disp1",  "Disp2",     "Disp3",     "Disp4",  "Disp5",
    };
    // Each column's value as the table's list of fields writes it; the key is bound last.
    QStringList assegnazioni;
    QVariantList v;
    for (const CampoTabella<RigaAttivita>& c : CampiTabellaAttivita()) {
        if (corrette.contains(c.nome)) {
            // Each column name is double-quoted in the SQL.
            assegnazioni.append(QLatin1Char('"') + c.nome + QStringLiteral("\" = ?"));
            // The value comes from the field's own writer, so it is converted as an insert
            // converts it.
            v.append(c.valore(r));
        }
    }
    // Checks that every listed name was found; in a build without asserts, a misspelt name would
    // silently leave its column out of the update.
    Q_ASSERT(assegnazioni.size() == corrette.size());
    // The key must be bound last, because its ? sits in the WHERE subquery after all the SET
    // placeholders.
    v.append(ValoreTesto(TrimSpazi(r.SSCC)));
    // Only the row with the lowest rowid of that SSCC is updated; a count of zero means no row
    // matched.
    return db.exec(QStringLiteral("UPDATE Attivita SET ") + assegnazioni.join(QStringLiteral(", "))
                       + QStringLiteral(" WHERE rowid = ") + RigaDelPallet.arg(SqlSSCCSenzaSpazi),
                   v)
           > 0;
}

int EliminaPalletAttivita(platform::Database& db, const QString& sscc)
{
    // Unlike the reprint functions, this removes every row whose trimmed SSCC matches, not only
    // the first.
    return db.exec(QStringLiteral("DELETE FROM Attivita WHERE ") + SqlSSCCSenzaSpazi + QStringLiteral(" = ?"),
                   {ValoreTesto(TrimSpazi(sscc))});
}
