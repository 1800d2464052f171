// A serial once issued is never issued again, whatever is deleted later. A numerator left one serial
// behind its archive (as a kill between the archive's commit and the numerator's left it, or a
// DataBase.mdb put back from a backup) must not hand out again a serial that the reprint form's delete
// has taken off the archive: the delete never frees a serial ahead of its numerator, and a run brings a
// numerator that lags behind its archive forward before it issues.
#include "RistampaFixture.h"

#include "common/AttesaDiBlocco.h"
#include "model/Gs1.h"
#include "model/Tabelle.h"
#include "platform/Messenger.h"

#include <future>
#include <thread>

namespace {

class SerialeMaiRiemessoTest : public RistampaFixture
{
protected:
    void archivia(int seriale)
    {
        sqlAttivita(
            QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Stato) VALUES (?, '01/03/2024 10:00:00', 'P')"),
            {sscc(seriale)});
    }
};

// The issue's case: numerator at 2996 with 2997 archived; 2997 reprinted, as the run's message advises,
// then deleted (a pallet taken off the line); the next pallet must not carry 2997 again.
TEST_F(SerialeMaiRiemessoTest, APalletDeletedAheadOfALaggingNumeratorKeepsItsSerialIssued)
{
    sqlDataBase(QStringLiteral("UPDATE Numeratori SET Numero = 2996"));
    ASSERT_EQ(stampaPallet(1), QStringList{sscc(2997)});
    sqlDataBase(QStringLiteral("UPDATE Numeratori SET Numero = 2996")); // the state the kill left

    ASSERT_TRUE(cerca(sscc(2997)).stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
    ASSERT_EQ(stampante.etichette.size(), 2);
    ASSERT_TRUE(cerca(sscc(2997)).elimina().chiudi) << testiMessaggi().join(" | ").toStdString();
    EXPECT_TRUE(archivio().isEmpty());
    EXPECT_EQ(numeroNumeratore(), 2997);

    messaggi->messages.clear();
    LogicaStampa& l = apri();
    ASSERT_TRUE(l.stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
    ASSERT_EQ(stampante.etichette.size(), 3);
    EXPECT_EQ(stampante.etichette.last().dati[0], sscc(2998));
    EXPECT_EQ(numeroNumeratore(), 2998);
}

// Another station's print run while the operator confirms a delete: it holds DataBase.mdb's write lock
// and then asks for the archive's, as every pallet does. The delete, which must bring the numerator
// forward, takes DataBase.mdb's lock and releases it before it takes the archive's: the two never wait
// on each other, and both go through. The other station asks for the archive's lock at the moment the
// delete waits for DataBase.mdb's, which it holds: the delete must hold no lock then.
class StazioneDuranteLaConferma : public platform::Messenger
{
public:
    StazioneDuranteLaConferma()
        : precedente_(&platform::Messenger::current())
    {
        platform::Messenger::setCurrent(this);
        // The delete's connections are opened anew, through the watched VFS.
        platform::Database::closeIdle();
    }
    ~StazioneDuranteLaConferma() override
    {
        attesa_.finisci();
        if (stazione_.joinable())
            stazione_.join();
        platform::Database::closeIdle();
        platform::Messenger::setCurrent(precedente_);
    }

    platform::MsgAnswer show(const platform::Message& m) override
    {
        if (m.buttons != platform::MsgButtons::YesNo)
            return platform::MsgAnswer::Ok;
        // The last question: the other station's pallet starts, and the delete goes on once that
        // pallet holds DataBase.mdb's lock.
        std::promise<void> presa;
        std::future<void> numeratore = presa.get_future();
        stazione_ = std::thread([this, presa = std::move(presa)]() mutable {
            bool tenuta = false;
            try {
                platform::Database db = ApriDataBase();
                db.begin();
                presa.set_value();
                tenuta = true;
                attesaVista = attesa_.aspetta();
                try {
                    platform::Database attivita = ApriAttivita();
                    attivita.begin();
                    attivita.rollback();
                } catch (const platform::DatabaseError& e) {
                    errore = QStringLiteral("the delete held the archive's lock while it waited for "
                                            "DataBase.mdb's: ")
                             + e.text();
                }
                db.rollback();
            } catch (const platform::DatabaseError& e) {
                errore = e.text();
                if (!tenuta)
                    presa.set_value();
            }
        });
        numeratore.wait();
        return platform::MsgAnswer::Yes;
    }

    QString errore;           // the other station's failure, "" when its pallet had both locks
    bool attesaVista = false; // the delete waited for DataBase.mdb's lock

private:
    testsupport::AttesaDiBlocco attesa_; // the delete's, on this thread
    platform::Messenger* precedente_;
    std::thread stazione_;
};

TEST_F(SerialeMaiRiemessoTest, TheDeleteTakesDataBasesLockAndReleasesItBeforeTheArchives)
{
    sqlDataBase(QStringLiteral("UPDATE Numeratori SET Numero = 2996"));
    ASSERT_EQ(stampaPallet(1), QStringList{sscc(2997)});
    sqlDataBase(QStringLiteral("UPDATE Numeratori SET Numero = 2996")); // behind the pallet: the delete moves it
    LogicaRistampa& l = cerca(sscc(2997));
    LogicaRistampa::Dopo eliminato;
    QString errore;
    bool attesaVista = false;
    {
        StazioneDuranteLaConferma stazione;
        eliminato = l.elimina();
        errore = stazione.errore;
        attesaVista = stazione.attesaVista;
    }
    EXPECT_TRUE(attesaVista) << "the delete never waited for DataBase.mdb's lock";
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    EXPECT_TRUE(eliminato.chiudi) << testiMessaggi().join(" | ").toStdString();
    EXPECT_TRUE(archivio().isEmpty());
    EXPECT_EQ(numeroNumeratore(), 2997);
}

// The delete moves the numerator only over a serial ahead of it within half the serials' cycle: a
// pallet behind it, or one of the previous cycle, leaves it where it is. Moved, it goes to the farthest
// pallet the archive holds ahead of it, not only to the one deleted: the serials between them may have
// been issued too.
TEST_F(SerialeMaiRiemessoTest, TheDeleteBringsTheNumeratorForwardOnlyOverASerialAheadOfIt)
{
    const struct
    {
        const char* nome;
        qint64 numero;
        int eliminato;
        qint64 dopo;
        QList<int> altri = {}; // pallets the archive holds beside it
    } casi[] = {
        {"one ahead, as a kill left it", 2996, 2997, 2997},
        {"far ahead, a DataBase.mdb put back from an old backup", 2996, 9000, 9000},
        {"ahead across the wrap", 999998, 2, 2},
        {"behind", 3000, 2997, 3000},
        {"the numerator's own last serial", 2997, 2997, 2997},
        {"of the previous cycle", 5, 999000, 5},
        {"with another pallet farther ahead", 2996, 2997, 3005, {3005}},
        {"with another pallet farther ahead across the wrap", 999990, 999995, 3, {3}},
        {"with another pallet behind the one deleted", 2996, 3005, 3005, {2998}},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        TearDown();
        SetUp();
        // The pallet printed by a run, then the numerator put where the case has it.
        sqlDataBase(QStringLiteral("UPDATE Numeratori SET Numero = ?"), {k.eliminato - 1});
        ASSERT_EQ(stampaPallet(1), QStringList{sscc(k.eliminato)});
        for (int s : k.altri)
            archivia(s);
        sqlDataBase(QStringLiteral("UPDATE Numeratori SET Numero = ?"), {k.numero});
        ASSERT_TRUE(cerca(sscc(k.eliminato)).elimina().chiudi) << testiMessaggi().join(" | ").toStdString();
        EXPECT_EQ(archivio().size(), k.altri.size());
        EXPECT_EQ(numeroNumeratore(), k.dopo);
    }
}

// A numerator behind pallets its archive holds (a DataBase.mdb put back from a backup, with pallets
// deleted since) is brought forward past them before the run issues: the serials between them may have
// been issued and deleted, so none of them is issued now.
TEST_F(SerialeMaiRiemessoTest, ARunBringsALaggingNumeratorForwardBeforeItIssues)
{
    const struct
    {
        const char* nome;
        qint64 numero;
        QList<int> archiviati;
        int primo; // the run's first serial
    } casi[] = {
        {"one behind", 2996, {2997}, 2998},
        {"a pallet deleted between archived ones", 2996, {2997, 2999}, 3000},
        {"only a later pallet archived", 2996, {3500}, 3501},
        {"across the wrap", 999998, {999999, 1, 3}, 4},
        {"a pallet of the previous cycle is no lag", 5, {999000}, 6},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        TearDown();
        SetUp();
        for (int s : k.archiviati)
            archivia(s);
        sqlDataBase(QStringLiteral("UPDATE Numeratori SET Numero = ?"), {k.numero});
        LogicaStampa& l = apri();
        l.campi().txtQuantita = QStringLiteral("2");
        ASSERT_TRUE(l.stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
        ASSERT_EQ(stampante.etichette.size(), 2);
        EXPECT_EQ(stampante.etichette[0].dati[0], sscc(k.primo));
        EXPECT_EQ(stampante.etichette[1].dati[0], sscc(ProssimoSeriale(k.primo)));
        EXPECT_EQ(numeroNumeratore(), ProssimoSeriale(k.primo));
    }
}

} // namespace
