// Once an operation that writes says it is over (a message that ends it, or its return that closes its
// form), none of its writes waits in a journal: each database it wrote is whole in its file and its
// journal cut to nothing, so a copy put back over the file right then finds nothing of the old file's to
// be laid over it, however the station ends. Another program's read that holds the cut back longer than a
// moment is told, naming the file.
#include "RistampaFixture.h"

#include "brands/LogicaBrand1.h"
#include "brands/LogicaNumer.h"
#include "common/LetturaTenuta.h"
#include "common/TestiMessaggi.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaBrand.h"
#include "model/TabellaNumeratori.h"
#include "model/TabellaProdotti.h"
#include "products/LogicaProdo1.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

// The size of a database's journal, -1 when there is none.
qint64 giornale(const QString& database)
{
    const QFileInfo info(database + QStringLiteral("-wal"));
    return info.exists() ? info.size() : -1;
}

// The journals of both databases, as each message is shown.
class MessaggiConGiornali : public platform::RecordingMessenger
{
public:
    platform::MsgAnswer show(const platform::Message& m) override
    {
        giornali.append({giornale(Percorsi().PathDatabase), giornale(Percorsi().PathAttivita)});
        return RecordingMessenger::show(m);
    }
    QList<QList<qint64>> giornali;
};

// Both journals cut to nothing, as a station idle for a while leaves them.
void giornaliTagliati()
{
    for (const QString& percorso : {Percorsi().PathDatabase, Percorsi().PathAttivita}) {
        platform::Database db(percorso, {}, platform::Database::IfMissing::Refuse);
        ASSERT_TRUE(db.truncateJournal(5000));
    }
}

class OperazioniConcluseTest : public RistampaFixture
{
};

TEST_F(OperazioniConcluseTest, NoWriteWaitsInAJournalOnceAnOperationSaysItIsOver)
{
    struct Operazione
    {
        const char* nome;
        std::function<void()> prepara; // before the journals are cut
        // The operation; it writes, and says it is over by its messages or its return.
        std::function<void(MessaggiConGiornali&)> fai;
    };
    const Operazione operazioni[] = {
        {"a print run that goes through",
         {},
         [this](MessaggiConGiornali&) {
             LogicaStampa& l = apri();
             l.campi().txtQuantita = QStringLiteral("3");
             EXPECT_TRUE(l.stampa().chiudi);
         }},
        {"a print run stopped by its printer",
         {},
         [this](MessaggiConGiornali& m) {
             stampante.erroreStampa = QStringLiteral("guasto");
             stampante.falliscaDopo = 1;
             LogicaStampa& l = apri();
             l.campi().txtQuantita = QStringLiteral("3");
             EXPECT_FALSE(l.stampa().chiudi);
             EXPECT_EQ(m.messages.size(), 1) << testsupport::TestiMessaggi(m).toStdString();
         }},
        // The engine's own messages of each label (its routine error report) come once the pallet is
        // archived: the run shows them as it shows its own.
        {"a print run whose labels carry the engine's messages",
         {},
         [this](MessaggiConGiornali& m) {
             stampante.messaggiMotore = {{platform::MsgIcon::Critical, QStringLiteral("LumoPrint"),
                                          QStringLiteral("Errore nella routine di stampa")}};
             LogicaStampa& l = apri();
             l.campi().txtQuantita = QStringLiteral("3");
             EXPECT_TRUE(l.stampa().chiudi);
             EXPECT_EQ(m.messages.size(), 3) << testsupport::TestiMessaggi(m).toStdString();
         }},
        {"a reprint", [this] { stampaPallet(1); },
         [this](MessaggiConGiornali&) {
             LogicaRistampa& l = cerca(QStringLiteral("00") + archivio().first().SSCC);
             EXPECT_TRUE(l.stampa().chiudi);
         }},
        {"a delete", [this] { stampaPallet(1); },
         [this](MessaggiConGiornali& m) {
             LogicaRistampa& l = cerca(QStringLiteral("00") + archivio().first().SSCC);
             m.answers = {platform::MsgAnswer::Ok, platform::MsgAnswer::Yes};
             EXPECT_TRUE(l.elimina().chiudi);
             EXPECT_TRUE(archivio().isEmpty());
         }},
        {"a product saved",
         {},
         [](MessaggiConGiornali&) {
             LogicaProdo1 l;
             l.apri(CodiceEsempio);
             l.campi().txtDescrizione1 = QStringLiteral("Descrizione nuova");
             EXPECT_TRUE(l.aggiorna());
         }},
        {"a product deleted",
         [] {
             platform::Database db = ApriDataBase();
             Prodotto p;
             p.Codice = QStringLiteral("VIA");
             p.Update = QStringLiteral(" ");
             SalvaProdotto(db, p);
         },
         [](MessaggiConGiornali& m) {
             LogicaProdo1 l;
             l.apri(QStringLiteral("VIA"));
             m.answers = {platform::MsgAnswer::Ok};
             EXPECT_EQ(l.elimina(), EsitoProdotto::Eliminato);
         }},
        {"a brand saved",
         {},
         [](MessaggiConGiornali&) {
             LogicaBrand1 l;
             ASSERT_TRUE(l.apri(QStringLiteral("DEMO")));
             l.campi().txtDescrizione1 = QStringLiteral("Descrizione nuova");
             EXPECT_TRUE(l.aggiorna());
         }},
        {"a brand deleted",
         [] {
             platform::Database db = ApriDataBase();
             RecordBrand b;
             b.Brand = QStringLiteral("VIA");
             b.DescBrand = QStringLiteral("Da eliminare");
             b.Numerazione = QStringLiteral("DEMO");
             SalvaBrand(db, b);
         },
         [](MessaggiConGiornali& m) {
             LogicaBrand1 l;
             ASSERT_TRUE(l.apri(QStringLiteral("VIA")));
             m.answers = {platform::MsgAnswer::Ok};
             EXPECT_EQ(l.elimina(), EsitoBrand::Eliminato);
         }},
        {"a numerator saved",
         {},
         [](MessaggiConGiornali&) {
             LogicaNumer l;
             ASSERT_TRUE(l.apri(QStringLiteral("DEMO")));
             l.campi().descri = QStringLiteral("Descrizione nuova");
             EXPECT_TRUE(l.aggiorna());
         }},
        {"a numerator deleted",
         [] {
             platform::Database db = ApriDataBase();
             Numeratore n;
             n.Nome = QStringLiteral("VIA");
             n.Fisso = QStringLiteral("3");
             n.Nazione = QStringLiteral("80");
             n.Azienda = QStringLiteral("12345");
             n.Differ = QStringLiteral("009");
             SalvaNumeratore(db, n);
         },
         [](MessaggiConGiornali& m) {
             LogicaNumer l;
             ASSERT_TRUE(l.apri(QStringLiteral("VIA")));
             m.answers = {platform::MsgAnswer::Ok};
             EXPECT_TRUE(l.elimina());
         }},
    };
    for (const Operazione& o : operazioni) {
        SCOPED_TRACE(o.nome);
        TearDown();
        SetUp();
        if (o.prepara)
            o.prepara();
        giornaliTagliati();
        MessaggiConGiornali messaggi;
        o.fai(messaggi);
        // At every message, and once it is over, nothing waits in either journal.
        for (qsizetype i = 0; i < messaggi.giornali.size(); ++i)
            EXPECT_EQ(messaggi.giornali.at(i), (QList<qint64>{0, 0})) << messaggi.messages.at(i).text.toStdString();
        EXPECT_EQ(giornale(Percorsi().PathDatabase), 0);
        EXPECT_EQ(giornale(Percorsi().PathAttivita), 0);
    }
}

// Another program reads the archive from before a run until after it: the run's end waits a moment for
// it, then says that the archive's last writes still wait in its journal, naming the file; the form
// closes as the run went through. The journal of DataBase.mdb, which nobody held, is cut.
TEST_F(OperazioniConcluseTest, AJournalThatAnotherProgramsReadHoldsBackIsToldNamingTheFile)
{
    giornaliTagliati();
    testsupport::LetturaTenuta lettore(Percorsi().PathAttivita, "SELECT count(*) FROM Attivita");
    LogicaStampa& l = apri();
    l.campi().txtQuantita = QStringLiteral("2");
    EXPECT_TRUE(l.stampa().chiudi);
    ASSERT_EQ(messaggi->messages.size(), 1) << testsupport::TestiMessaggi(*messaggi).toStdString();
    EXPECT_TRUE(messaggi->messages.first().text.contains(QDir::toNativeSeparators(Percorsi().PathAttivita)))
        << messaggi->messages.first().text.toStdString();
    EXPECT_GT(giornale(Percorsi().PathAttivita), 0);
    EXPECT_EQ(giornale(Percorsi().PathDatabase), 0);
    lettore.finisci();
    EXPECT_EQ(archivio().size(), 2);
}

} // namespace
