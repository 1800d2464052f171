#include "EtichetteSospese.h"

#include "model/TabellaAttivita.h"
#include "model/Tabelle.h"
#include "platform/Database.h"
#include "print/Stampanti.h"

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

// A held label's pallet: the SSCC and the print time its sigla carries; nothing for a sigla without
// a print time.
struct PalletTrattenuto
{
    QString sscc;
    QString marca;
};

std::optional<PalletTrattenuto> palletDi(const QString& sigla)
{
    const qsizetype separatore = sigla.indexOf(SeparatoreMarca);
    if (separatore <= 0 || separatore + 1 >= sigla.size())
        return std::nullopt;
    return PalletTrattenuto{sigla.left(separatore), sigla.mid(separatore + 1)};
}

} // namespace

QString SiglaEtichetta(const QString& sscc, const QString& dataStampa)
{
    const QString marca = marcaStampa(dataStampa);
    return marca.isEmpty() ? sscc : sscc + SeparatoreMarca + marca;
}

EsitoEtichetteSospese SistemaEtichetteSospese()
{
    EsitoEtichetteSospese esito;
    const QList<Stampanti::DocumentoSospeso> sospesi = Stampanti::DocumentiSospesi();
    if (sospesi.isEmpty())
        return esito;

    // The print time of each held SSCC's archived pallet, read whole before any document is touched: an
    // archive that cannot be read, or holds no pallet, leaves every document for a later start. A
    // missing archive is never made anew here (ApriAttivita).
    std::optional<QHash<QString, QString>> archiviati;
    try {
        platform::Database attivita = ApriAttivita();
        if (attivita.scalar(QStringLiteral("SELECT 1 FROM Attivita LIMIT 1")).isValid()) {
            QHash<QString, QString> marche;
            for (const Stampanti::DocumentoSospeso& d : sospesi) {
                const std::optional<PalletTrattenuto> p = palletDi(d.sigla);
                if (!d.intero || !p || marche.contains(p->sscc))
                    continue;
                if (const std::optional<QSqlRecord> riga = LeggiPalletAttivita(attivita, p->sscc))
                    marche.insert(p->sscc, marcaStampa(CampoTesto(riga->value(QStringLiteral("DataStampa")))));
            }
            archiviati = std::move(marche);
        }
    } catch (const platform::DatabaseError&) {
        esito.archivioLetto = false;
    }

    for (const Stampanti::DocumentoSospeso& d : sospesi) {
        const std::optional<PalletTrattenuto> p = palletDi(d.sigla);
        if (d.intero && p) {
            if (!archiviati)
                continue;
            const auto marca = archiviati->constFind(p->sscc);
            if (marca != archiviati->constEnd() && *marca == p->marca) {
                if (Stampanti::PubblicaSospeso(d))
                    ++esito.pubblicate;
                continue;
            }
        }
        Stampanti::RimuoviSospeso(d);
        ++esito.rimosse;
    }
    return esito;
}
