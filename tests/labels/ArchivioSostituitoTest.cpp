// The databases' files change under a print run between two pallets, by another hand: a copy put back
// over the archive (with its journal, as a copy of both files taken while the station ran, or alone, as
// SQLite's backup makes it), the archive moved away or removed, DataBase.mdb put back from a copy. The
// run stops before its next pallet, naming the file, and every pallet it counts and labels is in the
// archive under its name; the copy put back opens intact for the next program, and a file moved away
// keeps every pallet archived into it.
#include "StampaFixture.h"

#include "common/LetturaEsterna.h"
#include "common/TestiMessaggi.h"
#include "model/StatoCondiviso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <functional>

namespace {

// A recording printer that runs `dopo` once it has handed over `etichetta` labels: the pallet's archive
// row is committed by then, and the run is between two pallets.
class StampaConMano : public StampaRegistrata
{
public:
    EsitoStampaEtichetta ConsegnaEtichetta() override
    {
        const EsitoStampaEtichetta esito = StampaRegistrata::ConsegnaEtichetta();
        if (etichette.size() == etichetta && dopo)
            std::exchange(dopo, {})();
        return esito;
    }

    qsizetype etichetta = 0;
    std::function<void()> dopo;
};

void rinomina(const QString& da, const QString& a)
{
    ASSERT_EQ(std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()), 0) << qPrintable(da);
}

// A copy of the database at `percorso` with its journal, taken by another program while the station has
// it open, as a backup copies both files: "<percorso>.copia" and "<percorso>.copia-wal".
void copiaConGiornale(const QString& percorso)
{
    for (const char* resto : {"", "-wal"}) {
        const QString da = percorso + QLatin1String(resto);
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("cp"), {da, percorso + QStringLiteral(".copia") + QLatin1String(resto)}),
            0);
    }
}

// The copy put back: its journal first, then the database.
void rimettiConGiornale(const QString& percorso)
{
    rinomina(percorso + QStringLiteral(".copia-wal"), percorso + QStringLiteral("-wal"));
    rinomina(percorso + QStringLiteral(".copia"), percorso);
}

const QString ElencoSSCC = QStringLiteral("SELECT group_concat(SSCC) FROM (SELECT SSCC FROM Attivita ORDER BY rowid)");

class ArchivioSostituitoTest : public StampaFixture
{
};

TEST_F(ArchivioSostituitoTest, ARunStopsBeforeThePalletAfterItsFilesLeftTheirNameAndCountsOnlyWhatIsThere)
{
    struct Caso
    {
        const char* nome;
        bool archivio; // the archive's files change, or DataBase.mdb's
        std::function<void(const QString&)> fai;
        const char* altrove = nullptr; // where the archive went, when it was moved
    };
    const Caso casi[] = {
        {"archive: a copy with its journal put back", true,
         [](const QString& p) {
             copiaConGiornale(p);
             rimettiConGiornale(p);
         }},
        {"archive: a copy without a journal put back", true,
         [](const QString& p) {
             // SQLite's own backup, in this process, through a connection of its own.
             {
                 platform::Database copia(p, {}, platform::Database::IfMissing::Refuse);
                 copia.exec(QStringLiteral("VACUUM INTO ?"), QVariantList{QString(p + QStringLiteral(".copia"))});
             }
             rinomina(p + QStringLiteral(".copia"), p);
         }},
        {"archive: moved away", true, [](const QString& p) { rinomina(p, p + QStringLiteral(".altrove")); },
         ".altrove"},
        {"archive: removed", true,
         [](const QString& p) {
             for (const char* resto : {"", "-wal", "-shm"})
                 QFile::remove(p + QLatin1String(resto));
         }},
        {"DataBase.mdb: a copy with its journal put back", false,
         [](const QString& p) {
             copiaConGiornale(p);
             rimettiConGiornale(p);
         }},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        TearDown();
        SetUp();
        const QString archivio = Percorsi().PathAttivita;
        const QString file = k.archivio ? archivio : Percorsi().PathDatabase;
        StampaConMano mano;
        mano.etichetta = 2;
        mano.dopo = [&] { k.fai(file); };
        const std::unique_ptr<LogicaStampa> l = apriSu(mano);
        l->campi().txtQuantita = QStringLiteral("6");
        EXPECT_FALSE(l->stampa().chiudi);

        EXPECT_EQ(messaggi->messages.size(), 1) << testsupport::TestiMessaggi(*messaggi).toStdString();
        const QString testo = messaggi->messages.isEmpty() ? QString() : messaggi->messages.last().text;
        EXPECT_TRUE(testo.contains(QDir::toNativeSeparators(file))) << testo.toStdString();
        EXPECT_TRUE(testo.endsWith(QStringLiteral("\nPallet completati: 2 di 6; stampa interrotta.")))
            << testo.toStdString();
        EXPECT_EQ(mano.etichette.size(), 2);
        EXPECT_EQ(testiStato.size(), 2);
        QStringList etichette;
        for (const StampaRegistrata::Etichetta& e : mano.etichette)
            etichette.append(e.dati[0]);

        // What the next program finds under the archive's name, before this process opens it again.
        const bool rimosso = !QFileInfo::exists(archivio);
        EXPECT_EQ(testsupport::LetturaEsterna(ElencoSSCC, {archivio}),
                  rimosso ? std::nullopt : std::optional(QStringList{etichette.join(QLatin1Char(','))}));
        if (!rimosso) {
            EXPECT_EQ(testsupport::LetturaEsterna(QStringLiteral("PRAGMA quick_check"), {archivio}),
                      QStringList{QStringLiteral("ok")});
        }
        if (k.altrove) {
            EXPECT_EQ(testsupport::LetturaEsterna(ElencoSSCC, {archivio + QLatin1String(k.altrove)}),
                      QStringList{etichette.join(QLatin1Char(','))});
        }
    }
}

} // namespace
