// A layout file replaced by a cut copy while a run prints (another station saving over it, a copy
// stopped half way): the run prints the very layout it checked before archiving, read once, so every
// archived pallet has its whole label and the run says it went through.
#include "StampaFixture.h"

#include "print/Stampanti.h"

#include <QDir>
#include <QFile>

namespace {

// The real printing, with the layout file cut to half after the first label.
class StampaCheTaglia : public StampaEtichette
{
public:
    explicit StampaCheTaglia(QString percorso)
        : percorso_(std::move(percorso))
    {
    }
    void ImpostaStampante() override { motore_.ImpostaStampante(); }
    QString ControllaStampante() override { return motore_.ControllaStampante(); }
    EsitoStampaEtichetta PreparaEtichetta(const ModuloEtichetta& modulo, const DatiEtichetta& dati,
                                          const QString& marca) override
    {
        const EsitoStampaEtichetta esito = motore_.PreparaEtichetta(modulo, dati, marca);
        if (++stampate == 1) {
            const QByteArray intero = testsupport::readAll(percorso_);
            testsupport::writeAll(percorso_, intero.left(intero.size() / 2));
        }
        return esito;
    }
    EsitoStampaEtichetta ConsegnaEtichetta() override { return motore_.ConsegnaEtichetta(); }
    void ScartaEtichetta() override { motore_.ScartaEtichetta(); }
    int stampate = 0;

private:
    QString percorso_;
    StampaMotore motore_;
};

class ModuloSostituitoTest : public StampaFixture
{
};

TEST_F(ModuloSostituitoTest, ALayoutCutMidRunStillPrintsEveryArchivedPallet)
{
    ASSERT_TRUE(Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf));
    StampaCheTaglia stampa(cartella->file(QStringLiteral("Label/Logistica.lpp")));
    LogicaStampa::Ambiente a = ambiente();
    a.stampa = &stampa;
    logica = std::make_unique<LogicaStampa>(std::move(a));
    logica->carica();
    ASSERT_EQ(logica->attiva(CodiceEsempio), LogicaStampa::Attivazione::Riempita);
    logica->campi().txtQuantita = QStringLiteral("5");

    const EsitoCorsa esito = logica->stampa();
    EXPECT_TRUE(esito.chiudi) << testiMessaggi().join(" | ").toStdString();
    EXPECT_EQ(stampa.stampate, 5);
    EXPECT_EQ(archivio().size(), 5);
    const QStringList pdf = QDir(Stampanti::CartellaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    EXPECT_EQ(pdf.size(), 5);
    EXPECT_TRUE(messaggi->messages.isEmpty()) << testiMessaggi().join(" | ").toStdString();
}

} // namespace
