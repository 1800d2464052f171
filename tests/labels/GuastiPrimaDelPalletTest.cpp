// Faults that would stop a pallet after its archive row (a picture the engine cannot draw, a
// DataBase.mdb that cannot take the numerator's serial, a PDF folder without room) are found before the
// pallet is numbered: the run shows why, and the archive holds no pallet without its label, however
// often the operator tries again.
#include "StampaFixture.h"

#include "common/OggettiModulo.h"
#include "labels/CorsaStampa.h"
#include "model/Gs1.h"
#include "model/Tabelle.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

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

} // namespace
