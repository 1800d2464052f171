#pragma once
// A station ready to print: a scratch program folder with the shipped settings, the example numerator,
// brand and product in a new DataBase.mdb, a small layout "Logistica.lpp" in Label/, the clock fixed at
// 05/03/2024 09:07:30 (also the main window's working date), every message recorded and a recording
// printer. `logica` is a print form's logic opened on that station; `apri()` fills it from a product.

#include "common/StampaQString.h"
#include "common/TestSupport.h"
#include "labels/LogicaStampa.h"
#include "labels/StampaEtichette.h"
#include "model/TabellaAttivita.h"
#include "platform/db/Database.h"
#include "platform/Messenger.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class StampaFixture : public ::testing::Test
{
public:
    static inline const QString CodiceEsempio = QStringLiteral("ART001");

    void SetUp() override;
    void TearDown() override;

    // What a print form's logic is given on the station: `dataMain` is the main window's working date,
    // each pallet's status text as the main window shows it goes to `testiStato`.
    LogicaStampa::Ambiente ambiente();
    // A print form's logic on the station.
    std::unique_ptr<LogicaStampa> nuovaLogica();
    // Loads and fills a new logic from the product; fails the test when no product is found.
    LogicaStampa& apri(const QString& codice = CodiceEsempio);
    // The same for another station's print form, printing on `stampa`, beside `logica`.
    std::unique_ptr<LogicaStampa> apriSu(StampaEtichette& stampa);

    // A layout of text fields holding these captions, written into Label/.
    void scriviModulo(const QString& nome, const QStringList& captions);
    // A SQL statement on DataBase.mdb or Attivita.mdb, values bound.
    void sqlDataBase(const QString& sql, const QVariantList& valori = {});
    void sqlAttivita(const QString& sql, const QVariantList& valori = {});

    QList<RigaAttivita> archivio();
    qint64 numeroNumeratore(const QString& nome = QStringLiteral("DEMO"));
    QString ultimoUtilizzo(const QString& codice = CodiceEsempio);
    QStringList testiMessaggi() const;
    // The SSCC that the example numerator DEMO gives to `seriale`.
    static QString sscc(int seriale);

    std::optional<testsupport::ProgramFolderFixture> cartella;
    std::optional<platform::RecordingMessenger> messaggi;
    StampaRegistrata stampante;
    QString dataMain = QStringLiteral("05/03/2024");
    QStringList testiStato;
    std::unique_ptr<LogicaStampa> logica;
};
