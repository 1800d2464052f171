#pragma once
// The print form's station (StampaFixture) with pallets printed by the print run, and a reprint form's
// logic on it that prints through the same recording printer.

#include "../labels/StampaFixture.h"
#include "model/Tabelle.h"
#include "reprint/LogicaRistampa.h"

#include <QSqlRecord>

class RistampaFixture : public StampaFixture
{
public:
    void TearDown() override
    {
        ristampa.reset();
        StampaFixture::TearDown();
    }

    // Prints `n` pallets of the example product through the print form's run; their SSCCs, in order.
    QStringList stampaPallet(int n)
    {
        LogicaStampa& l = apri();
        l.campi().txtQuantita = QString::number(n);
        const EsitoCorsa esito = l.stampa();
        EXPECT_EQ(esito.palletCompletati, n);
        QStringList sscc;
        for (const RigaAttivita& r : archivio())
            sscc.append(r.SSCC);
        return sscc;
    }

    // A reprint form's logic, loaded and activated, its SSCC box holding `testo`, looked up.
    LogicaRistampa& cerca(const QString& testo)
    {
        ristampa = std::make_unique<LogicaRistampa>(LogicaRistampa::Ambiente{QStringLiteral("00.01.00"), &stampante});
        ristampa->carica();
        ristampa->attiva();
        ristampa->campi().txtSSCCCode = testo;
        dopo = ristampa->cerca();
        return *ristampa;
    }

    // Every column of the archive row of an SSCC, by name.
    QVariantMap rigaGrezza(const QString& sscc)
    {
        platform::Database db = ApriAttivita();
        const std::optional<QSqlRecord> r = db.first(QStringLiteral("SELECT * FROM Attivita WHERE SSCC = ?"), {sscc});
        QVariantMap m;
        if (r) {
            for (int i = 0; i < r->count(); ++i)
                m.insert(r->fieldName(i), r->value(i));
        }
        return m;
    }

    std::unique_ptr<LogicaRistampa> ristampa;
    LogicaRistampa::Dopo dopo;
};
