// Faults that would stop a pallet after its archive row (a picture the engine cannot draw, a
// DataBase.mdb that cannot take the numerator's serial, a PDF folder without room) are found before the
// pallet is numbered: the run shows why, and the archive holds no pallet without its label, however
// often the operator tries again.
#include "StampaFixture.h"

#include "common/FileSolaLettura.h"
#include "common/LimiteFile.h"
#include "common/OggettiModulo.h"
#include "labels/CorsaStampa.h"
#include "labels/StazionePdf.h"
#include "model/Gs1.h"
#include "model/Tabelle.h"
#include "platform/DiskSpace.h"

#include <QBuffer>
#include <QFile>
#include <QDir>
#include <QImage>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

QByteArray png()
{
    QImage immagine(8, 8, QImage::Format_RGB32);
    immagine.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "PNG");
    return bytes;
}

class GuastiPrimaDelPalletTest : public StampaFixture
{
protected:
    void SetUp() override
    {
        StampaFixture::SetUp();
        sqlDataBase(QStringLiteral("UPDATE Numeratori SET Numero = 41"));
        // The station idle since: the journals cut.
        ASSERT_EQ(platform::Database::cutWrittenJournals(), QStringList{});
    }

    // Every archived pallet has its label, and every label its archive row.
    void ogniPalletHaLaSuaEtichetta()
    {
        QStringList archiviati;
        for (const RigaAttivita& r : archivio())
            archiviati.append(r.SSCC);
        QStringList stampati;
        for (const StampaRegistrata::Etichetta& e : stampante.etichette)
            stampati.append(e.dati[0]);
        EXPECT_EQ(archiviati, stampati);
    }

    // The station's layout with a picture object after its texts, the picture designed as `percorso`
    // and embedded as `incorporata` (nothing embedded: the designed file's own bytes, if any).
    void moduloConImmagine(const QString& percorso, const std::optional<QByteArray>& incorporata)
    {
        using namespace oggettimodulo;
        Modulo m;
        m.Oggetti = {Testo(5, 5, 90, 6, QStringLiteral("SSCC <60>")),
                     Testo(5, 15, 90, 6, QStringLiteral("<BC062550>00<00>")), Immagine(5, 30, 20, 20, percorso)};
        ImmaginiModulo immagini;
        if (incorporata)
            immagini.insert(2, *incorporata);
        ErroreModulo e;
        ASSERT_TRUE(SalvaModulo(cartella->file(QStringLiteral("Label/Logistica.lpp")), m, immagini, &e))
            << e.testo.toStdString();
    }
};

// A picture that cannot be drawn refuses the layout before the first pallet, with the engine's own
// error, in the print run and in the reprint alike; a good picture, designed or embedded, prints.
TEST_F(GuastiPrimaDelPalletTest, APictureTheEngineCannotDrawRefusesTheLayoutBeforeAnyPalletIsNumbered)
{
    const QString mancante = QStringLiteral("/non/esiste/logo.bmp");
    const struct
    {
        const char* nome;
        QString percorso;         // "" for a file of the program folder
        QByteArray contenutoFile; // written to that file when not empty
        std::optional<QByteArray> incorporata;
        bool stampabile;
    } casi[] = {
        {"a designed file that is not a picture", {}, "non sono un'immagine", std::nullopt, false},
        {"an embedded copy that is damaged", mancante, {}, QByteArray("\x89PNG\r\n\x1a\n rotto", 16), false},
        {"an embedded copy that is empty", mancante, {}, QByteArray(), false},
        {"a good embedded copy", mancante, {}, png(), true},
        {"a good designed file", {}, png(), std::nullopt, true},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        TearDown();
        SetUp();
        const QString percorso = k.percorso.isEmpty() ? cartella->file(QStringLiteral("logo.png")) : k.percorso;
        if (!k.contenutoFile.isEmpty()) {
            QFile f(percorso);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(k.contenutoFile);
        }
        moduloConImmagine(percorso, k.incorporata);
        LogicaStampa& l = apri();
        l.campi().txtQuantita = QStringLiteral("2");

        // The operator tries three times: never a pallet without its label.
        for (int tentativo = 0; tentativo < 3; ++tentativo) {
            messaggi->messages.clear();
            const EsitoCorsa esito = l.stampa();
            if (k.stampabile) {
                EXPECT_TRUE(esito.chiudi) << testiMessaggi().join(" | ").toStdString();
                continue;
            }
            EXPECT_FALSE(esito.chiudi);
            EXPECT_EQ(esito.palletCompletati, 0);
            ASSERT_EQ(messaggi->messages.size(), 1) << testiMessaggi().join(" | ").toStdString();
            EXPECT_EQ(messaggi->messages[0].title, TitoloControlloStampa);
            EXPECT_EQ(
                messaggi->messages[0].text,
                QStringLiteral("L'etichetta Logistica.lpp non può stampare l'immagine %1:\n481- Immagine non valida")
                    .arg(percorso));
        }
        ogniPalletHaLaSuaEtichetta();
        EXPECT_EQ(archivio().size(), k.stampabile ? 6 : 0);
        EXPECT_EQ(numeroNumeratore(), k.stampabile ? 47 : 41);
    }
}

// A DataBase.mdb that cannot take the numerator's new serial (another program holds its write lock, or
// the file cannot be written) refuses the pallet before it is numbered, as often as the operator tries;
// once the file is free the run goes on from the same serial.
TEST_F(GuastiPrimaDelPalletTest, ADataBaseThatCannotTakeTheSerialRefusesThePalletBeforeItIsArchived)
{
    const struct
    {
        const char* nome;
        bool altroProgramma; // else read-only
        int tentativi;
        QString causa;
    } casi[] = {
        {"read-only", false, 3, QString::fromUtf8("Il database è in sola lettura: impossibile scrivere.")},
        // The refusal waits for the other program as long as the busy timeout: one try is enough.
        {"held by another program", true, 1, QString::fromUtf8("Il database è in uso da un altro programma.")},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        TearDown();
        SetUp();
        LogicaStampa& l = apri();
        l.campi().txtQuantita = QStringLiteral("2");
        {
            std::optional<platform::Database> altro;
            std::optional<FileSolaLettura> solaLettura;
            if (k.altroProgramma) {
                altro.emplace(ApriDataBase());
                altro->begin();
            } else {
                solaLettura.emplace(PercorsoDataBase());
                if (!solaLettura->valido())
                    GTEST_SKIP() << "the file system lets this process write a read-only file";
            }
            for (int tentativo = 0; tentativo < k.tentativi; ++tentativo) {
                messaggi->messages.clear();
                const EsitoCorsa esito = l.stampa();
                EXPECT_FALSE(esito.chiudi);
                EXPECT_EQ(esito.palletCompletati, 0);
                ASSERT_EQ(messaggi->messages.size(), 1) << testiMessaggi().join(" | ").toStdString();
                EXPECT_EQ(messaggi->messages[0].title, TitoloAttenzione);
                EXPECT_EQ(messaggi->messages[0].text,
                          QString::fromUtf8("Impossibile aggiornare il numeratore SSCC \"DEMO\" in %1: il pallet non "
                                            "è stato né archiviato né stampato.\n%2\nPallet completati: 0 di 2; "
                                            "stampa interrotta.")
                              .arg(QDir::toNativeSeparators(PercorsoDataBase()), k.causa));
            }
            EXPECT_TRUE(archivio().isEmpty());
            EXPECT_TRUE(stampante.etichette.isEmpty());
        }
        messaggi->messages.clear();
        EXPECT_TRUE(l.stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
        ogniPalletHaLaSuaEtichetta();
        const QList<RigaAttivita> righe = archivio();
        ASSERT_EQ(righe.size(), 2);
        EXPECT_EQ(righe[0].SSCC, ComponiSSCC({"3", "80", "12345", "001"}, 42).sscc);
        EXPECT_EQ(numeroNumeratore(), 43);
    }
}

// A pallet takes DataBase.mdb's write lock before the archive's, as every station takes them, so two
// stations never wait on each other: while another program holds DataBase.mdb's, the pallet waiting
// for it holds nothing of the archive, which another station keeps writing all along.
TEST_F(GuastiPrimaDelPalletTest, APalletWaitingForDataBasesWriteLockHoldsNoLockOnTheArchive)
{
    // The pallet's checks are over and its writes come next once the printer's room has been checked.
    struct StampaAlPallet : StampaRegistrata
    {
        QString ControllaSpazio() override
        {
            alPallet = true;
            return {};
        }
        std::atomic<bool> alPallet{false};
    } stampaAlPallet;
    LogicaStampa::Ambiente a = ambiente();
    a.stampa = &stampaAlPallet;
    LogicaStampa l(a);
    l.carica();
    ASSERT_EQ(l.attiva(CodiceEsempio), LogicaStampa::Attivazione::Riempita);
    ASSERT_TRUE(archivio().isEmpty()); // the archive made before the other station opens it
    platform::Database altro = ApriDataBase();
    altro.begin();
    std::atomic<bool> finita{false};
    std::atomic<int> liberi{0};
    std::atomic<int> bloccati{0};
    // The other station takes the archive's write lock again and again from the pallet's writes on, until
    // the run is over: never refused.
    std::thread stazione([&] {
        platform::Database archivio = ApriAttivita();
        archivio.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        while (!stampaAlPallet.alPallet && !finita)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        while (!finita) {
            try {
                archivio.begin();
                archivio.rollback();
                ++liberi;
            } catch (const platform::DatabaseError&) {
                ++bloccati;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const EsitoCorsa esito = l.stampa();
    finita = true;
    stazione.join();
    altro.rollback();

    // The pallet waited DataBase.mdb's lock out (the busy timeout) and was refused; meanwhile the archive
    // was free every time the other station took it.
    EXPECT_FALSE(esito.chiudi);
    EXPECT_EQ(bloccati, 0);
    EXPECT_GT(liberi, 0);
    EXPECT_TRUE(archivio().isEmpty());
    ASSERT_EQ(messaggi->messages.size(), 1);
    EXPECT_TRUE(messaggi->messages[0].text.contains(QStringLiteral("Il database è in uso da un altro programma.")))
        << messaggi->messages[0].text.toStdString();
}

// The PDF printer's folder without room: the run is refused among its checks, and a disk that fills up
// during a run stops it before the next pallet is numbered; every archived pallet has its document.
TEST(CartellaPdfPienaTest, APdfFolderWithoutRoomStopsTheRunBeforeThePalletIsNumbered)
{
    constexpr qint64 Mega = 1024 * 1024;
    const struct
    {
        const char* nome;
        int pdfPrimaDelDiscoPieno; // documents written before the folder's disk is full
        int archiviati;
        QString titolo;
        QString fine;
    } casi[] = {
        {"at the start", 0, 0, TitoloControlloStampa, QString::fromUtf8("ne servono almeno 8 MB.")},
        {"during the run", 1, 1, TitoloAttenzione, QStringLiteral("\nPallet completati: 1 di 3; stampa interrotta.")},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        testsupport::StazionePdf stazione;
        const QString cartellaPdf = Stampanti::CartellaPdf();
        const auto documenti = [&] {
            return QDir(cartellaPdf).entryList({QStringLiteral("*.pdf")}, QDir::Files).size();
        };
        // The databases' disk has room; the documents' one has 3 MB once the given documents are out.
        platform::DiskSpace::setProbe([&](const QString& percorso) -> qint64 {
            return percorso.startsWith(cartellaPdf) && documenti() >= k.pdfPrimaDelDiscoPieno ? 3 * Mega : 1024 * Mega;
        });
        const EsitoCorsa esito = stazione.stampa(QStringLiteral("ART001"), 3);
        platform::DiskSpace::reset();

        EXPECT_FALSE(esito.chiudi);
        ASSERT_EQ(stazione.messaggi.messages.size(), 1) << stazione.testiMessaggi().toStdString();
        const platform::Message& m = stazione.messaggi.messages[0];
        EXPECT_EQ(m.title, k.titolo);
        EXPECT_TRUE(m.text.startsWith(QString::fromUtf8("La stampante \"%1\" non può scrivere nella cartella %2: il "
                                                        "disco è pieno.\nSpazio libero: 3 MB, ne servono almeno 8 MB.")
                                          .arg(Stampanti::NomeStampantePdf, QDir::toNativeSeparators(cartellaPdf))))
            << m.text.toStdString();
        EXPECT_TRUE(m.text.endsWith(k.fine)) << m.text.toStdString();
        EXPECT_EQ(testsupport::SsccArchiviati().size(), k.archiviati);
        EXPECT_EQ(documenti(), k.archiviati);
    }
}

// The real printing, with the disk of the PDF folder filled up (by another program, another station)
// while the label of the `pieno`-th pallet is written, after the run found room for it.
class StampaSuDiscoCheSiRiempie : public StampaEtichette
{
public:
    explicit StampaSuDiscoCheSiRiempie(int pieno)
        : pieno_(pieno)
    {
    }
    void ImpostaStampante() override { motore_.ImpostaStampante(); }
    QString ControllaStampante() override { return motore_.ControllaStampante(); }
    QString ControllaSpazio() override { return motore_.ControllaSpazio(); }
    EsitoStampaEtichetta PreparaEtichetta(const ModuloEtichetta& modulo, const DatiEtichetta& dati,
                                          const QString& marca) override
    {
        if (++etichette_ != pieno_)
            return motore_.PreparaEtichetta(modulo, dati, marca);
        const LimiteFile disco(4096);
        return motore_.PreparaEtichetta(modulo, dati, marca);
    }
    EsitoStampaEtichetta ConsegnaEtichetta() override { return motore_.ConsegnaEtichetta(); }
    void ScartaEtichetta() override { motore_.ScartaEtichetta(); }

private:
    StampaMotore motore_;
    int pieno_;
    int etichette_ = 0;
};

// The PDF folder's disk fills up between the run's check of its room and the writing of a label: that
// pallet is refused before it is archived, with the run's message; every archived pallet has its
// document, and nothing is left half written. With room again the next run goes on.
TEST(CartellaPdfPienaTest, AFolderFillingUpWhileALabelIsWrittenLeavesNoPalletArchivedWithoutItsLabel)
{
    for (int pieno : {1, 3}) {
        SCOPED_TRACE(pieno);
        testsupport::StazionePdf stazione;
        const QString cartellaPdf = Stampanti::CartellaPdf();
        const auto documenti = [&] {
            return QDir(cartellaPdf).entryList({QStringLiteral("*.pdf")}, QDir::Files).size();
        };
        StampaSuDiscoCheSiRiempie stampa(pieno);
        const EsitoCorsa esito = stazione.stampa(QStringLiteral("ART001"), 4, {}, &stampa);

        EXPECT_FALSE(esito.chiudi);
        ASSERT_EQ(stazione.messaggi.messages.size(), 1) << stazione.testiMessaggi().toStdString();
        const platform::Message& m = stazione.messaggi.messages[0];
        EXPECT_EQ(m.title, TitoloAttenzione);
        EXPECT_TRUE(m.text.contains(QStringLiteral("disco pieno"))) << m.text.toStdString();
        EXPECT_TRUE(m.text.endsWith(QStringLiteral("\nPallet completati: %1 di 4; stampa interrotta.").arg(pieno - 1)))
            << m.text.toStdString();
        EXPECT_EQ(testsupport::SsccArchiviati().size(), pieno - 1);
        EXPECT_EQ(documenti(), pieno - 1);
        EXPECT_TRUE(QDir(cartellaPdf + QStringLiteral("/.in-corso")).entryList(QDir::Files | QDir::Hidden).isEmpty());

        stazione.messaggi.messages.clear();
        EXPECT_TRUE(stazione.stampa(QStringLiteral("ART001"), 1).chiudi) << stazione.testiMessaggi().toStdString();
        EXPECT_EQ(testsupport::SsccArchiviati().size(), pieno);
        EXPECT_EQ(documenti(), pieno);
    }
}

} // namespace
