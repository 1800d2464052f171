#include "EtichetteSospese.h"

#include "model/TabellaAttivita.h"
#include "model/Testo.h"
#include "model/Tabelle.h"
#include "platform/db/Database.h"
#include "print/Stampanti.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlRecord>

#include <optional>

namespace {

constexpr QChar SeparatoreMarca = QLatin1Char('-');

// The print time of "dd/mm/yyyy hh:mm:ss" as "yyyyMMddHHmmss"; "" for a text of another form. Only its
// form is read: the mark tells one pallet from another, it is never taken as a date.
QString marcaStampa(const QString& dataStampa)
{
    static const QRegularExpression forma(
        QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d\\d\\d\\d) (\\d\\d):(\\d\\d):(\\d\\d)$"));
    const QRegularExpressionMatch m = forma.match(dataStampa.trimmed());
    if (!m.hasMatch())
        return {};
    return m.captured(3) + m.captured(2) + m.captured(1) + m.captured(4) + m.captured(5) + m.captured(6);
}

// A held label's pallet: the SSCC and the mark its sigla carries (MarcaEtichetta; an earlier version's,
// the print time alone). A label held by the version before the print time was added carries the SSCC
// alone (an empty mark); a sigla of any other form, nothing.
struct PalletTrattenuto
{
    QString sscc;
    QString marca;
};

std::optional<PalletTrattenuto> palletDi(const QString& sigla)
{
    static const QRegularExpression soloSscc(QStringLiteral("^\\d{18}$"));
    if (soloSscc.match(sigla).hasMatch())
        return PalletTrattenuto{sigla, {}};
    const qsizetype separatore = sigla.indexOf(SeparatoreMarca);
    if (separatore <= 0 || separatore + 1 >= sigla.size())
        return std::nullopt;
    return PalletTrattenuto{sigla.left(separatore), sigla.mid(separatore + 1)};
}

// Whether the archived pallet `riga` is the one of the held label `d`. A label marked with its pallet's
// mark is its pallet's when the marks agree; one marked by an earlier version with the print time alone,
// when the times agree to the second. The version before the print time was marked wrote a pallet's
// copies first, each synced, and took the print time for the archive row after the last one: the file of
// its pallet's label was written before the print time (the time kept to the second: less than a second
// after it), within half a minute even for a copy followed by slow ones. A label written after the
// archived print time is another pallet's, one that took the serial again after it; a label written long
// before it, a pallet that died before its commit, whose serial was issued later.
bool stessoPallet(const PalletTrattenuto& p, const Stampanti::DocumentoSospeso& d, const RigaAttivita& riga)
{
    const QString tempo = marcaStampa(riga.DataStampa);
    if (tempo.isEmpty())
        return false;
    if (p.marca.contains(SeparatoreMarca))
        return MarcaEtichetta(riga) == p.marca;
    if (!p.marca.isEmpty())
        return tempo == p.marca;
    const QDateTime stampa = QDateTime::fromString(riga.DataStampa.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QDateTime scritta = QFileInfo(d.percorso).lastModified();
    return stampa.isValid() && scritta.isValid() && stampa.addSecs(-30) <= scritta && scritta <= stampa.addSecs(1);
}

} // namespace

QString MarcaEtichetta(const RigaAttivita& riga)
{
    const QString tempo = marcaStampa(riga.DataStampa);
    if (tempo.isEmpty())
        return {};
    const QByteArray pallet = (TrimSpazi(riga.Codice) + QLatin1Char('\n') + TrimSpazi(riga.Brand)).toUtf8();
    return tempo + SeparatoreMarca
           + QString::fromLatin1(QCryptographicHash::hash(pallet, QCryptographicHash::Sha1).toHex().left(8));
}

QString SiglaEtichetta(const QString& sscc, const QString& marca)
{
    return marca.isEmpty() ? QString() : sscc + SeparatoreMarca + marca;
}

QString TestoEtichetteSenzaPallet(const EsitoEtichetteSospese& esito)
{
    if (esito.senzaPallet.isEmpty())
        return {};
    const QString archivio = QDir::toNativeSeparators(PercorsoAttivita());
    const QString quali = esito.senzaPallet.size() == 1
                              ? QStringLiteral("L'etichetta trattenuta del pallet SSCC %1 è stata eliminata senza "
                                               "stamparla: l'archivio %2 non contiene quel pallet.")
                              : QStringLiteral("Le etichette trattenute dei pallet SSCC %1 sono state eliminate senza "
                                               "stamparle: l'archivio %2 non contiene quei pallet.");
    return quali.arg(esito.senzaPallet.join(QStringLiteral(", ")), archivio)
           + QStringLiteral("\nUn pallet la cui stampa si è interrotta prima che fosse archiviato va stampato di "
                            "nuovo; uno archiviato in un file che poi è stato spostato o sostituito si ristampa "
                            "dall'archivio una volta rimesso quel file al suo posto.");
}

EsitoEtichetteSospese SistemaEtichetteSospese()
{
    EsitoEtichetteSospese esito;
    const QList<Stampanti::DocumentoSospeso> sospesi = Stampanti::DocumentiSospesi();
    if (sospesi.isEmpty())
        return esito;

    // The archive row of each held SSCC, read whole before any document is touched: an archive that
    // cannot be read, or holds no pallet, leaves every document for a later start. A missing archive is
    // never made anew here (ApriAttivita).
    std::optional<QHash<QString, RigaAttivita>> archiviati;
    try {
        platform::Database attivita = ApriAttivita();
        if (attivita.scalar(QStringLiteral("SELECT 1 FROM Attivita LIMIT 1")).isValid()) {
            QHash<QString, RigaAttivita> stampe;
            for (const Stampanti::DocumentoSospeso& d : sospesi) {
                const std::optional<PalletTrattenuto> p = palletDi(d.sigla);
                if (!d.intero || !p || stampe.contains(p->sscc))
                    continue;
                if (const std::optional<QSqlRecord> riga = LeggiPalletAttivita(attivita, p->sscc))
                    stampe.insert(p->sscc, RigaAttivitaDaRecord(*riga));
            }
            archiviati = std::move(stampe);
        }
    } catch (const platform::DatabaseError&) {
        esito.archivioLetto = false;
    }

    for (const Stampanti::DocumentoSospeso& d : sospesi) {
        const std::optional<PalletTrattenuto> p = palletDi(d.sigla);
        if (d.intero && p) {
            if (!archiviati)
                continue;
            const auto stampa = archiviati->constFind(p->sscc);
            if (stampa != archiviati->constEnd() && stessoPallet(*p, d, *stampa)) {
                if (Stampanti::PubblicaSospeso(d))
                    ++esito.pubblicate;
                continue;
            }
            if (!esito.senzaPallet.contains(p->sscc))
                esito.senzaPallet.append(p->sscc);
        }
        Stampanti::RimuoviSospeso(d);
        ++esito.rimosse;
    }
    return esito;
}
