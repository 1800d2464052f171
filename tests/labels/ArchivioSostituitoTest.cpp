// The databases' files change under a print run between two pallets, by another hand: a copy put back
// over the archive (with its journal, as a copy of both files taken while the station ran, or alone, as
// SQLite's backup makes it), the archive moved away or removed, DataBase.mdb put back from a copy. The
// run stops before its next pallet, naming the file, and writes nothing more; the pallets it completed
// are in the archive it opened, which the message says is no longer the one under the name. The copy put
// back opens intact for the next program, and a file moved away keeps every pallet archived into it.
#include "StampaFixture.h"

#include "common/LetturaEsterna.h"
#include "common/LetturaTenuta.h"
#include "common/ManoNelSync.h"
#include "common/TestiMessaggi.h"
#include "labels/EtichetteSospese.h"
#include "model/StatoCondiviso.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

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

// A recording printer that runs `prima` once, as it makes the label of its pallet number `etichetta` (1 for
// the first): under the archive's write lock, right before that pallet's row is written and committed.
class StampaConManoPrima : public StampaRegistrata
{
public:
    EsitoStampaEtichetta PreparaEtichetta(const ModuloEtichetta& modulo, const DatiEtichetta& dati,
                                          const QString& marca) override
    {
        if (++fatte == etichetta && prima)
            std::exchange(prima, {})();
        return StampaRegistrata::PreparaEtichetta(modulo, dati, marca);
    }

    int fatte = 0;
    int etichetta = 0;
    std::function<void()> prima;
};

void rinomina(const QString& da, const QString& a)
{
    ASSERT_EQ(std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()), 0) << qPrintable(da);
}

// A copy of the database at `percorso` with its journal, taken by another program while the station has
// it open, as a backup copies both files: "<percorso>.copia" and "<percorso>.copia-wal". It copies them under
// a read of its own, as such a program must: otherwise a checkpoint between the two copies could fold the
// journal into the file after the file was copied and empty it before the journal was, and the copy would
// hold neither.
void copiaConGiornale(const QString& percorso)
{
    const testsupport::LetturaTenuta lettura(percorso);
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
protected:
    void APalletCommittedIntoAMovedArchive(bool avanzi);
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

        // DataBase.mdb put back over writes still only in its journal (the numerator's): told first, as writes
        // that reached no file the station knows.
        EXPECT_EQ(messaggi->messages.size(), k.archivio ? 1 : 2) << testsupport::TestiMessaggi(*messaggi).toStdString();
        if (!k.archivio && messaggi->messages.size() == 2) {
            EXPECT_TRUE(messaggi->messages.first().text.contains(QStringLiteral("non sono in nessun file")))
                << messaggi->messages.first().text.toStdString();
        }
        const QString testo = messaggi->messages.isEmpty() ? QString() : messaggi->messages.last().text;
        EXPECT_TRUE(testo.contains(QDir::toNativeSeparators(file))) << testo.toStdString();
        EXPECT_TRUE(testo.endsWith(QStringLiteral("\nPallet completati: 2 di 6; stampa interrotta.")))
            << testo.toStdString();
        QStringList etichette;
        for (const StampaRegistrata::Etichetta& e : mano.etichette)
            etichette.append(e.dati[0]);
        // The pallets completed went into the archive the run opened, which is no longer the one under the
        // name: the message says where they are. A copy put back taken after them holds them; with the file
        // removed, their rows were still only in its journal, and they are named as in no archive.
        // DataBase.mdb put back leaves them where they are.
        const bool rimossoSenzaCopia = k.archivio && !k.altrove && !QFileInfo::exists(archivio);
        const QString dove = QStringLiteral("\nI 2 pallet completati sono archiviati nel file che è stato sostituito, "
                                            "spostato o eliminato, non in quello che ora ha il nome %1.")
                                 .arg(QDir::toNativeSeparators(archivio));
        EXPECT_EQ(testo.contains(dove), k.archivio && !rimossoSenzaCopia) << testo.toStdString();
        const QString inNessuno = QStringLiteral("\nI pallet SSCC %1, già stampati, non sono nell'archivio %2")
                                      .arg(etichette.join(QStringLiteral(", ")), QDir::toNativeSeparators(archivio));
        EXPECT_EQ(testo.contains(inNessuno), rimossoSenzaCopia) << testo.toStdString();
        EXPECT_EQ(mano.etichette.size(), 2);
        EXPECT_EQ(testiStato.size(), 2);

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

// The archive leaves its name while a pallet's commit is under way (a hand in the sync of the commit's
// journal, after its frames are written): the pallet's row is committed into the file the run opened. When
// that file is still somewhere (moved away, with or without a copy put in its place), the pallet is
// archived there: it counts, its label is held for the start that finds it in the archive, the numerator
// never goes back below its serial, and the message names its SSCC and the file where it is, whose
// journal is folded into it at once. When the file has no name left (removed, or replaced by a copy), the
// pallet is archived nowhere: its label is dropped, but its serial still stays issued. Either way the run
// stops there, and what is under the name afterwards opens intact.
TEST_F(ArchivioSostituitoTest, APalletCommittedWhileItsArchiveLeavesItsNameIsCountedWhereItIs)
{
    struct Caso
    {
        const char* nome;
        std::function<void(const QString& archivio)> fai;
        const char* altrove;  // where the file the run opened went, when it kept a name
        bool copiaAlSuoPosto; // a copy holding the first pallet is under the name afterwards
    };
    const Caso casi[] = {
        {"moved away", [](const QString& p) { rinomina(p, p + QStringLiteral(".altrove")); }, ".altrove", false},
        {"moved away, a copy put in its place",
         [](const QString& p) {
             rinomina(p, p + QStringLiteral(".altrove"));
             rinomina(p + QStringLiteral(".copia"), p);
         },
         ".altrove", true},
        {"removed",
         [](const QString& p) {
             for (const char* resto : {"", "-wal", "-shm"})
                 QFile::remove(p + QLatin1String(resto));
         },
         nullptr, false},
        {"replaced by a copy", [](const QString& p) { rinomina(p + QStringLiteral(".copia"), p); }, nullptr, true},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        TearDown();
        SetUp();
        const QString archivio = QFileInfo(Percorsi().PathAttivita).canonicalFilePath();
        const qint64 primo = numeroNumeratore() + 1;
        StampaConManoPrima mano;
        {
            // One pallet printed, and the archive's copy taken with it.
            const std::unique_ptr<LogicaStampa> l = apriSu(mano);
            l->campi().txtQuantita = QStringLiteral("1");
            ASSERT_TRUE(l->stampa().chiudi);
            platform::Database copia = ApriAttivita();
            copia.exec(QStringLiteral("VACUUM INTO ?"), QVariantList{QString(archivio + QStringLiteral(".copia"))});
        }
        mano = StampaConManoPrima{};
        testsupport::ManoNelSync sync;
        platform::Database::closeIdle();
        // The third pallet of the run, the fourth of the archive.
        mano.etichetta = 3;
        mano.prima = [&] { sync.alProssimoSync(archivio + QStringLiteral("-wal"), [&] { k.fai(archivio); }); };
        std::unique_ptr<LogicaStampa> l = apriSu(mano);
        l->campi().txtQuantita = QStringLiteral("6");
        const EsitoCorsa esito = l->stampa();
        // Every connection opened through the wrapped file layer closed before it goes.
        l.reset();
        platform::Database::closeIdle();
        EXPECT_TRUE(sync.fatto());
        EXPECT_FALSE(esito.chiudi);

        const QString sscc = StampaFixture::sscc(int(primo + 3));
        const bool archiviato = k.altrove != nullptr;
        const QString dove = archiviato ? archivio + QLatin1String(k.altrove) : archivio;
        ASSERT_EQ(messaggi->messages.size(), 1) << testsupport::TestiMessaggi(*messaggi).toStdString();
        const QString testo = messaggi->messages.last().text;
        EXPECT_TRUE(testo.contains(sscc)) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QDir::toNativeSeparators(dove))) << testo.toStdString();
        EXPECT_TRUE(
            testo.endsWith(QStringLiteral("\nPallet completati: %1 di 6; stampa interrotta.").arg(archiviato ? 3 : 2)))
            << testo.toStdString();
        // The two pallets completed before went into the file the run opened, not into what is under the name now;
        // with that file left without a name, their rows were still only in its journal: they are named as in no
        // archive (the copy under the name was taken before them).
        EXPECT_FALSE(
            testo.contains(QStringLiteral("I 2 pallet completati sono archiviati nel file che è stato sostituito")))
            << testo.toStdString();
        EXPECT_EQ(testo.contains(QStringLiteral("\nI pallet SSCC %1, %2, già stampati, non sono nell'archivio %3")
                                     .arg(StampaFixture::sscc(int(primo + 1)), StampaFixture::sscc(int(primo + 2)),
                                          QDir::toNativeSeparators(archivio))),
                  !archiviato)
            << testo.toStdString();
        EXPECT_EQ(esito.palletCompletati, archiviato ? 3 : 2);
        EXPECT_EQ(mano.etichette.size(), 2);
        EXPECT_EQ(mano.trattenute.size(), archiviato ? 1 : 0);
        if (archiviato && !mano.trattenute.isEmpty()) {
            EXPECT_EQ(mano.trattenute.first().dati[0], sscc);
        }
        EXPECT_FALSE(mano.pronta);
        EXPECT_GE(numeroNumeratore(), primo + 3);

        QStringList tutti{StampaFixture::sscc(int(primo))};
        for (int i = 1; i <= 3; ++i)
            tutti.append(StampaFixture::sscc(int(primo + i)));
        // The file the run opened holds the pallet by itself, its journal folded into it and cut.
        if (archiviato) {
            EXPECT_EQ(QFileInfo(dove + QStringLiteral("-wal")).size(), 0);
            EXPECT_EQ(testsupport::LetturaEsterna(ElencoSSCC, {dove}), QStringList{tutti.join(QLatin1Char(','))});
            EXPECT_EQ(testsupport::LetturaEsterna(QStringLiteral("PRAGMA quick_check"), {dove}),
                      QStringList{QStringLiteral("ok")});
        }
        // What the name holds for the next program: the copy intact, or nothing.
        if (k.copiaAlSuoPosto) {
            EXPECT_EQ(testsupport::LetturaEsterna(ElencoSSCC, {archivio}), QStringList{tutti.first()});
            EXPECT_EQ(testsupport::LetturaEsterna(QStringLiteral("PRAGMA quick_check"), {archivio}),
                      QStringList{QStringLiteral("ok")});
        } else {
            EXPECT_FALSE(QFileInfo::exists(archivio));
        }
    }
}

// The same move while another program reads the archive (a backup under way): the pallet's row cannot be
// folded into the moved file while that read holds. The pallet counts all the same and its serial stays
// issued, but the message says it is for now only in the journal, which went beside the moved file, not that
// it is in the moved file; once the read is over, the operation's end folds it there.
TEST_F(ArchivioSostituitoTest, APalletCommittedIntoAMovedArchiveThatAnotherProgramReadsWaitsInTheJournal)
{
    for (const bool avanzi : {false, true}) {
        // Beside the name the archive is moved to, what another station's close left there (a journal cut to
        // nothing and an index no program holds), the file itself gone from it: the station's journal takes their
        // place.
        SCOPED_TRACE(avanzi ? "moved beside what a close left" : "moved to a free name");
        TearDown();
        SetUp();
        APalletCommittedIntoAMovedArchive(avanzi);
    }
}

void ArchivioSostituitoTest::APalletCommittedIntoAMovedArchive(bool avanzi)
{
    const QString archivio = QFileInfo(Percorsi().PathAttivita).canonicalFilePath();
    const QString altrove = archivio + QStringLiteral(".altrove");
    if (avanzi) {
        {
            platform::Database altra(altrove, {QStringLiteral("CREATE TABLE Altra (x)")});
            altra.exec(QStringLiteral("INSERT INTO Altra (x) VALUES (1)"));
        }
        platform::Database::closeAll();
        ASSERT_TRUE(QFile::remove(altrove));
        ASSERT_EQ(QFileInfo(altrove + QStringLiteral("-wal")).size(), 0);
        ASSERT_TRUE(QFileInfo::exists(altrove + QStringLiteral("-shm")));
    }
    const qint64 primo = numeroNumeratore() + 1;
    const QString sscc = StampaFixture::sscc(int(primo + 2));
    testsupport::ManoNelSync sync;
    platform::Database::closeIdle();
    // Another program's read on the archive, held from before the run.
    sqlite3* aperto = nullptr;
    sqlite3_open_v2(QFile::encodeName(archivio).constData(), &aperto, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> lettore(aperto, &sqlite3_close_v2);
    ASSERT_EQ(sqlite3_exec(lettore.get(), "BEGIN; SELECT count(*) FROM Attivita;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    StampaConManoPrima mano;
    mano.etichetta = 3;
    mano.prima = [&] { sync.alProssimoSync(archivio + QStringLiteral("-wal"), [&] { rinomina(archivio, altrove); }); };
    std::unique_ptr<LogicaStampa> l = apriSu(mano);
    l->campi().txtQuantita = QStringLiteral("6");
    const EsitoCorsa esito = l->stampa();
    l.reset();
    EXPECT_TRUE(sync.fatto());
    EXPECT_FALSE(esito.chiudi);
    EXPECT_EQ(esito.palletCompletati, 3);
    EXPECT_GE(numeroNumeratore(), primo + 2);
    ASSERT_FALSE(messaggi->messages.isEmpty());
    const QString testo = messaggi->messages.last().text;
    EXPECT_TRUE(testo.contains(sscc)) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("per ora il pallet è solo nel giornale"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QDir::toNativeSeparators(altrove))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("è archiviato in"))) << testo.toStdString();
    EXPECT_TRUE(testo.endsWith(QStringLiteral("\nPallet completati: 3 di 6; stampa interrotta.")))
        << testo.toStdString();
    // The journal that holds it went beside the moved file, and the message names it there: nothing of it is
    // left under the archive's name, a program that opens the moved file reads the pallet through it, and the
    // moved file alone (copied without its journal) lacks it.
    EXPECT_TRUE(testo.contains(QDir::toNativeSeparators(altrove + QStringLiteral("-wal")))) << testo.toStdString();
    EXPECT_FALSE(QFileInfo::exists(archivio + QStringLiteral("-wal")));
    EXPECT_GT(QFileInfo(altrove + QStringLiteral("-wal")).size(), 0);
    const QStringList tutti{StampaFixture::sscc(int(primo)), StampaFixture::sscc(int(primo + 1)), sscc};
    EXPECT_EQ(testsupport::LetturaEsterna(ElencoSSCC, {altrove}), QStringList{tutti.join(QLatin1Char(','))});
    const auto soloIlFile = [&] {
        const QString copia = altrove + QStringLiteral(".solo");
        QFile::remove(copia);
        EXPECT_TRUE(QFile::copy(altrove, copia));
        return testsupport::LetturaEsterna(ElencoSSCC, {copia}).value_or(QStringList()).join(QString());
    };
    EXPECT_FALSE(soloIlFile().contains(sscc));

    // The read over, the operation's end folds the journal into the moved file.
    lettore.reset();
    EXPECT_EQ(platform::Database::cutWrittenJournals(), QStringList{});
    platform::Database::closeIdle();
    EXPECT_TRUE(soloIlFile().contains(sscc));
    EXPECT_EQ(testsupport::LetturaEsterna(ElencoSSCC, {altrove}), QStringList{tutti.join(QLatin1Char(','))});
    EXPECT_EQ(testsupport::LetturaEsterna(QStringLiteral("PRAGMA quick_check"), {altrove}),
              QStringList{QStringLiteral("ok")});
    const QFileInfo giornale(archivio + QStringLiteral("-wal"));
    EXPECT_TRUE(!giornale.exists() || giornale.size() == 0);
}

// The same move, the other program's read ending after the commit gave up folding the pallet into the moved
// file but before the run's message: the run's end folds it there, and the message, made as it is shown, says
// the pallet is archived in the moved file, not that it waits in a journal.
TEST_F(ArchivioSostituitoTest, TheMessageOfAPalletCommittedIntoAMovedArchiveSaysWhereItIsWhenItIsShown)
{
    const QString archivio = QFileInfo(Percorsi().PathAttivita).canonicalFilePath();
    const QString altrove = archivio + QStringLiteral(".altrove");
    const QString sscc = StampaFixture::sscc(int(numeroNumeratore() + 3)); // the run's third pallet
    testsupport::ManoNelSync sync;
    platform::Database::closeIdle();
    std::optional<testsupport::LetturaTenuta> lettore(std::in_place, archivio, "SELECT count(*) FROM Attivita");
    // The read ends as the run holds the pallet's label back, once its commit is over.
    struct StampaCheLascia : StampaConManoPrima
    {
        bool TrattieniEtichetta() override
        {
            if (lascia)
                std::exchange(lascia, {})();
            return StampaConManoPrima::TrattieniEtichetta();
        }
        std::function<void()> lascia;
    } mano;
    mano.etichetta = 3;
    mano.prima = [&] { sync.alProssimoSync(archivio + QStringLiteral("-wal"), [&] { rinomina(archivio, altrove); }); };
    mano.lascia = [&] { lettore.reset(); };
    std::unique_ptr<LogicaStampa> l = apriSu(mano);
    l->campi().txtQuantita = QStringLiteral("6");
    EXPECT_EQ(l->stampa().palletCompletati, 3);
    l.reset();
    EXPECT_TRUE(sync.fatto());
    ASSERT_EQ(messaggi->messages.size(), 1) << testsupport::TestiMessaggi(*messaggi).toStdString();
    const QString testo = messaggi->messages.last().text;
    EXPECT_TRUE(testo.startsWith(
        QStringLiteral("Il pallet SSCC %1 è archiviato in %2").arg(sscc, QDir::toNativeSeparators(altrove))))
        << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("giornale"))) << testo.toStdString();
}

// On the PDF printer, the label of a pallet archived in a file moved away during its commit waits in the
// documents in progress; once the file is back under the archive's name, the next start publishes it, and
// every archived pallet has its one label.
TEST_F(ArchivioSostituitoTest, TheHeldLabelOfAPalletArchivedInAMovedFileIsPublishedOnceTheFileIsBack)
{
    ASSERT_TRUE(Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf));
    // The PDF printer's labels, with a hand as the second is made.
    struct Motore : StampaEtichette
    {
        void ImpostaStampante() override {}
        QString ControllaStampante() override { return motore.ControllaStampante(); }
        EsitoStampaEtichetta PreparaEtichetta(const ModuloEtichetta& m, const DatiEtichetta& d,
                                              const QString& marca) override
        {
            if (++fatte == 2)
                prima();
            return motore.PreparaEtichetta(m, d, marca);
        }
        EsitoStampaEtichetta ConsegnaEtichetta() override { return motore.ConsegnaEtichetta(); }
        void ScartaEtichetta() override { motore.ScartaEtichetta(); }
        bool TrattieniEtichetta() override { return motore.TrattieniEtichetta(); }

        StampaMotore motore;
        int fatte = 0;
        std::function<void()> prima;
    } stampa;
    const QString nome = QFileInfo(Percorsi().PathAttivita).canonicalFilePath();
    const QString altrove = nome + QStringLiteral(".altrove");
    const QString pdf = Stampanti::CartellaPdf();
    const auto documenti = [&] { return QDir(pdf).entryList({QStringLiteral("*.pdf")}, QDir::Files); };
    testsupport::ManoNelSync sync;
    platform::Database::closeIdle();
    stampa.prima = [&] { sync.alProssimoSync(nome + QStringLiteral("-wal"), [&] { rinomina(nome, altrove); }); };
    std::unique_ptr<LogicaStampa> l = apriSu(stampa);
    l->campi().txtQuantita = QStringLiteral("3");
    EXPECT_FALSE(l->stampa().chiudi);
    l.reset();
    platform::Database::closeIdle();
    ASSERT_TRUE(sync.fatto());
    EXPECT_TRUE(testsupport::TestiMessaggi(*messaggi).contains(QStringLiteral("non va ristampata")))
        << testsupport::TestiMessaggi(*messaggi).toStdString();
    EXPECT_EQ(documenti().size(), 1);

    rinomina(altrove, nome);
    EXPECT_EQ(SistemaEtichetteSospese().pubblicate, 1);
    EXPECT_EQ(documenti().size(), 2);
    EXPECT_EQ(archivio().size(), 2);
    EXPECT_TRUE(QDir(pdf + QStringLiteral("/.in-corso")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
