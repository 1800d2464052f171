#pragma once
// A station in a scratch program folder whose label printer is the PDF printer, with the example data,
// a fixed clock and a recording messenger; and one print run of a product as the operator's "Stampa"
// does it. For the end-to-end tests that print a real label and read it back, with what they all look at
// afterwards: the messages shown and the SSCCs archived.

#include "common/LetturaPdf.h"
#include "common/Modale.h"
#include "common/TestSupport.h"
#include "common/TestiMessaggi.h"
#include "labels/LogicaStampa.h"
#include "labels/StampaEtichette.h"
#include "model/DatiEsempio.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"
#include "platform/db/Database.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"
#include "print/Stampanti.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// Whether the tools that read a printed label back are installed (poppler-utils, zbar-tools).
inline ::testing::AssertionResult LettoriPdfPresenti()
{
    return letturapdf::ProgrammiPresenti({"pdftoppm", "pdftotext", "zbarimg"});
}

// The SSCCs of the archive of printed pallets.
inline QSet<QString> SsccArchiviati()
{
    QSet<QString> archiviati;
    platform::Database db = ApriAttivita();
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT SSCC FROM Attivita")))
        archiviati.insert(r.value(0).toString());
    return archiviati;
}

// Scans `codice` into the main window's search box and presses Enter, as a scanner does. The search runs
// once the box has lost the focus, and the windows it opens run modally: each is offered to `operatore`,
// which answers it (true) or does not expect it (false), and a window it does not expect fails the test
// at once with its texts (GuardiaModali). Returns once `finito` is set and no modal window is left.
inline void Scansiona(QWidget& principale, const QString& codice, const GuardiaModali::Risposta& operatore,
                      const bool& finito)
{
    GuardiaModali guardia(operatore);
    auto* casella = principale.findChild<QLineEdit*>(QStringLiteral("txtCodice"));
    ASSERT_NE(casella, nullptr);
    casella->setFocus();
    QTest::keyClicks(casella, codice);
    QTest::keyClick(casella, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return (finito || guardia.scattata()) && !QApplication::activeModalWidget(); },
                                AttesaMassimaMs));
}

class StazionePdf
{
public:
    // `prepara` writes what a test adds to the shipped settings files before the station reads them.
    explicit StazionePdf(const std::function<void(const ProgramFolderFixture&)>& prepara = {})
    {
        ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("PrtNome"), Stampanti::NomeStampantePdf,
                           cartella.file(QStringLiteral("init.set")));
        if (prepara)
            prepara(cartella);
        EXPECT_TRUE(CaricaImpostazioni());
        EXPECT_TRUE(CreaDatiEsempioSeNuovo());
        platform::Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30)));
    }

    // Prints `pallet` pallets of the product `codice` through the print form's logic and the real engine;
    // the run's outcome. `modulo`, when given, is the layout the form must show; `stampa`, when given,
    // prints in place of the engine.
    EsitoCorsa stampa(const QString& codice, int pallet = 1, const QString& modulo = {},
                      StampaEtichette* stampa = nullptr)
    {
        StampaMotore motore;
        LogicaStampa::Ambiente ambiente;
        ambiente.dataProduzioneMain = [] { return QStringLiteral("05/03/2024"); };
        ambiente.stampa = stampa ? stampa : &motore;
        LogicaStampa logica(ambiente);
        logica.carica();
        EXPECT_EQ(logica.attiva(codice), LogicaStampa::Attivazione::Riempita);
        if (!modulo.isEmpty()) {
            EXPECT_EQ(logica.campi().txtEtichetta, modulo);
        }
        logica.campi().txtQuantita = QString::number(pallet);
        return logica.stampa();
    }

    // Prints one pallet of `codice` as stampa() does: the path of its label, the only document in PDF/;
    // "" (and a test failure) when the run printed no such label.
    QString etichetta(const QString& codice)
    {
        const EsitoCorsa esito = stampa(codice);
        const QStringList pdf =
            QDir(Stampanti::CartellaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        if (esito.palletCompletati != 1 || pdf.size() != 1) {
            ADD_FAILURE() << "no label printed: " << testiMessaggi().toStdString();
            return {};
        }
        return Stampanti::CartellaPdf() + QLatin1Char('/') + pdf.first();
    }

    QString testiMessaggi() const { return TestiMessaggi(messaggi); }

    ProgramFolderFixture cartella;
    platform::RecordingMessenger messaggi;
};

} // namespace testsupport
