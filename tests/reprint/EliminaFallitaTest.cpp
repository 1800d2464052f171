// A delete in the reprint form that does not go as asked says what happened, in its own words: one that
// could not be made says the pallet was not deleted, from which file and why; one committed into the
// archive's file while that file was moved away says the pallet's delete is registered in the file, where
// it is now, and closes the form as any confirmed delete does (its Stampa would print the pallet just
// deleted). While another program holds a database the delete waits for it, and the station shows so
// before it waits.
#include "RistampaFixture.h"

#include "common/AttesaDiBlocco.h"
#include "common/ManoNelSync.h"
#include "model/StatoCondiviso.h"
#include "platform/Attesa.h"
#include "platform/Messenger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

using platform::MsgAnswer;

void rinomina(const QString& da, const QString& a)
{
    ASSERT_EQ(std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()), 0) << qPrintable(da);
}

// How many rows of `sscc` the archive file at `percorso` holds.
qint64 righeDi(const QString& percorso, const QString& sscc)
{
    platform::Database db(percorso, {}, platform::Database::IfMissing::Refuse);
    return db.scalar(QStringLiteral("SELECT count(*) FROM Attivita WHERE SSCC = ?"), {sscc}).toLongLong();
}

// What the station shows while it waits, and whether the work it waits for runs meanwhile.
class AttesaRegistrata : public platform::Attesa
{
public:
    void esegui(const QString& cosa, const std::function<void()>& lavoro) override
    {
        cose.append(cosa);
        inCorso = true;
        lavoro();
        inCorso = false;
    }
    QStringList cose;
    std::atomic<bool> inCorso{false};
};

class EliminaFallitaTest : public RistampaFixture
{
protected:
    // The delete of the pallet on the form, both questions answered yes: the message it ends with, the
    // form closed after it (`chiude`) or not.
    QString elimina(LogicaRistampa& l, bool chiude = false)
    {
        messaggi->messages.clear();
        messaggi->answers = {MsgAnswer::Ok, MsgAnswer::Yes};
        EXPECT_EQ(l.elimina().chiudi, chiude);
        if (messaggi->messages.size() != 3) {
            ADD_FAILURE() << testiMessaggi().join(" | ").toStdString();
            return {};
        }
        EXPECT_EQ(messaggi->messages[2].title, TitoloAttenzione);
        EXPECT_EQ(messaggi->messages[2].icon, platform::MsgIcon::Critical);
        return messaggi->messages[2].text;
    }
};

TEST_F(EliminaFallitaTest, ADeleteThatCannotBeMadeSaysThePalletWasNotDeleted)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    const QString archivio = QFileInfo(Percorsi().PathAttivita).absoluteFilePath();
    LogicaRistampa& l = cerca(sscc);
    ASSERT_TRUE(l.campi().visElimina) << testiMessaggi().join(" | ").toStdString();
    // The archive's folder out of reach between the look-up and the delete.
    platform::Database::closeIdle();
    rinomina(archivio, archivio + QStringLiteral(".altrove"));

    // The engine's words name the file: not twice.
    EXPECT_EQ(elimina(l), QStringLiteral("Il pallet SSCC %1 non è stato eliminato: Il file dell'archivio delle stampe "
                                         "%2 non esiste: controllare che la cartella dei database sia raggiungibile.")
                              .arg(sscc, QDir::toNativeSeparators(archivio)));
    EXPECT_EQ(righeDi(archivio + QStringLiteral(".altrove"), sscc), 1);
}

TEST_F(EliminaFallitaTest, ADeleteCommittedAsTheArchiveIsMovedSaysWhereItIsRegistered)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    const QString nome = QFileInfo(Percorsi().PathAttivita).absoluteFilePath();
    const QString archivio = QFileInfo(nome).canonicalFilePath();
    const QString altrove = archivio + QStringLiteral(".altrove");
    testsupport::ManoNelSync sync;
    platform::Database::closeIdle();
    LogicaRistampa& l = cerca(sscc);
    ASSERT_TRUE(l.campi().visElimina) << testiMessaggi().join(" | ").toStdString();
    // Moved while the delete's commit is under way.
    sync.alProssimoSync(archivio + QStringLiteral("-wal"), [&] { rinomina(archivio, altrove); });

    const QString testo = elimina(l, true);
    // Every connection opened through the wrapped file layer closed before it goes.
    ristampa.reset();
    platform::Database::closeIdle();
    EXPECT_TRUE(sync.fatto());
    EXPECT_EQ(testo, QStringLiteral("Eliminazione del pallet SSCC %1: Il database %2 è stato spostato in %3 mentre vi "
                                    "si registrava una modifica: la modifica è registrata in %3.")
                         .arg(sscc, QDir::toNativeSeparators(nome), QDir::toNativeSeparators(altrove)));
    EXPECT_EQ(righeDi(altrove, sscc), 0);
}

TEST_F(EliminaFallitaTest, ADeleteHeldBackByAnotherProgramNamesTheFile)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    LogicaRistampa& l = cerca(sscc);
    ASSERT_TRUE(l.campi().visElimina) << testiMessaggi().join(" | ").toStdString();
    {
        // Another program writes into the archive for longer than the delete waits.
        platform::Database altro = ApriAttivita();
        altro.begin();
        EXPECT_EQ(elimina(l),
                  QStringLiteral("Il pallet SSCC %1 non è stato eliminato dal file %2: Il database è in uso "
                                 "da un altro programma.")
                      .arg(sscc, QDir::toNativeSeparators(QFileInfo(PercorsoAttivita()).absoluteFilePath())));
        altro.rollback();
    }
    EXPECT_EQ(righeDi(PercorsoAttivita(), sscc), 1);
}

TEST_F(EliminaFallitaTest, ADeleteShowsTheStationsWaitBeforeItWaitsForAnotherProgram)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    AttesaRegistrata attesa;
    platform::Attesa::setCurrent(&attesa);
    testsupport::AttesaDiBlocco blocco;
    platform::Database::closeIdle();
    LogicaRistampa& l = cerca(sscc);
    ASSERT_TRUE(l.campi().visElimina) << testiMessaggi().join(" | ").toStdString();

    // Another program holds the archive's write lock until the delete waits for it, and looks then at
    // what the station shows.
    std::atomic<bool> preso{false};
    std::atomic<bool> mostrataDurante{false};
    std::thread altroProgramma([&] {
        {
            platform::Database altro = ApriAttivita();
            altro.begin();
            preso = true;
            if (blocco.aspetta())
                mostrataDurante = attesa.inCorso.load();
            altro.rollback();
        }
        platform::Database::closeIdle();
    });
    ASSERT_TRUE(testsupport::Finche([&] { return preso.load(); }));
    messaggi->messages.clear();
    messaggi->answers = {MsgAnswer::Ok, MsgAnswer::Yes};
    const LogicaRistampa::Dopo dopoEliminazione = l.elimina();
    blocco.finisci();
    altroProgramma.join();

    EXPECT_TRUE(dopoEliminazione.chiudi) << testiMessaggi().join(" | ").toStdString();
    EXPECT_TRUE(mostrataDurante);
    EXPECT_EQ(attesa.cose, QStringList{QStringLiteral("Eliminazione del pallet SSCC %1: attendere").arg(sscc)});
    EXPECT_EQ(righeDi(PercorsoAttivita(), sscc), 0);
}

} // namespace
