// End to end: a numerator and a brand made through the two forms' logic (the numerator's parts typed
// short, as an office types them), a product of that brand, one pallet printed by the real print run on
// the PDF printer; the label's SSCC symbol scans to the SSCC the numerator composes, with a valid check
// digit, and that is the SSCC archived.

#include "brands/LogicaBrand1.h"
#include "brands/LogicaNumer.h"
#include "common/LetturaPdf.h"
#include "common/TestSupport.h"
#include "labels/StazionePdf.h"
#include "labels/LogicaStampa.h"
#include "labels/StampaEtichette.h"
#include "model/DatiEsempio.h"
#include "model/Gs1.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaAttivita.h"
#include "model/TabellaNumeratori.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(StampaBrand, ABrandAndNumeratorMadeInTheFormsPrintAPalletWhoseSsccScans)
{
    ASSERT_TRUE(testsupport::LettoriPdfPresenti());
    testsupport::StazionePdf stazione; // the example product, given to the new brand below

    LogicaNumer numer;
    ASSERT_TRUE(numer.apri(QStringLiteral("CLIENTE")));
    numer.campi() = {QStringLiteral("CLIENTE"), QStringLiteral("Cliente nuovo"),
                     QStringLiteral("5"),       QStringLiteral("8"),
                     QStringLiteral("4711"),    QStringLiteral("2"),
                     QStringLiteral("1233"),    {}};
    ASSERT_TRUE(numer.aggiorna());

    LogicaBrand1 brand;
    ASSERT_TRUE(brand.apri(QStringLiteral("CLIENTE")));
    CampiBrand& b = brand.campi();
    b.txtDescrizione1 = QStringLiteral("Cliente nuovo");
    b.cboNumerazione.scelta = int(b.cboNumerazione.voci.indexOf(QStringLiteral("CLIENTE")));
    b.txtEtich = QStringLiteral("Logistica.lpp");
    b.cmbCopieA = 0;
    b.chkStrati = b.chkVar = b.chkPesoN = b.chkPesoL = b.chkVolume = true;
    ASSERT_TRUE(brand.aggiorna());

    {
        platform::Database db = ApriDataBase();
        std::optional<Prodotto> p = TrovaProdotto(db, QStringLiteral("ART001"));
        ASSERT_TRUE(p);
        p->Codice = QStringLiteral("ART002");
        p->Brand = QStringLiteral("CLIENTE");
        SalvaProdotto(db, *p);
    }

    const EsitoCorsa esito = stazione.stampa(QStringLiteral("ART002"));
    ASSERT_EQ(esito.palletCompletati, 1) << stazione.testiMessaggi().toStdString();

    const QString atteso = ComponiSSCC({"5", "08", "04711", "002"}, 1234).sscc;
    EXPECT_EQ(atteso, "508047110020012340");
    {
        platform::Database db = ApriAttivita();
        EXPECT_TRUE(TrovaRigaAttivita(db, atteso));
    }
    const QStringList pdf = QDir(Stampanti::CartellaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdf.size(), 1);
    QTemporaryDir lavoro;
    QStringList sscc;
    for (const letturapdf::Letto& l : letturapdf::LeggiBarcode(Stampanti::CartellaPdf() + QLatin1Char('/') + pdf[0],
                                                               lavoro.path(), letturapdf::CercaDataMatrix::No)) {
        if (l.dati.size() == 20 && l.dati.startsWith("00"))
            sscc.append(QString::fromLatin1(l.dati.mid(2)));
    }
    ASSERT_EQ(sscc, QStringList({atteso}));
    EXPECT_TRUE(CodiceGs1Valido(sscc[0], 18));
    {
        platform::Database db = ApriDataBase();
        EXPECT_EQ(TrovaNumeratore(db, QStringLiteral("CLIENTE"))->Numero, 1234);
    }
}

} // namespace
