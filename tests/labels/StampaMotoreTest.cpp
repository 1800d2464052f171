// The print form's printing through the real print engine on the PDF printer: a copy of which the
// engine skipped a step or whose drawing failed part way is taken back, and a failed copy says how many
// copies went out before it.
#include "StampaFixture.h"

#include "common/OggettiModulo.h"
#include "model/Gs1.h"
#include "labels/EtichetteSospese.h"
#include "labels/PassiStampa.h"
#include "model/TabellaAttivita.h"
#include "model/Tabelle.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class StampaMotoreTest : public StampaFixture
{
protected:
    void SetUp() override
    {
        StampaFixture::SetUp();
        ASSERT_TRUE(Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf));
        DatiEtichetta& d = dati;
        d[91] = QStringLiteral("Pallet");
        d[0] = ComponiSSCC({"3", "80", "12345", "001"}, 42).sscc;
        d[2] = QStringLiteral("08001234567897");
        d[37] = QStringLiteral("40");
        d[88] = QStringLiteral("1");
    }

    QStringList pdf() const { return QDir(Stampanti::CartellaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

    // The station's Logistica.lpp as it stands now, read as a run reads it.
    ModuloEtichetta layout()
    {
        std::optional<ModuloEtichetta> modulo = ApriModuloEtichetta(QStringLiteral("Logistica.lpp"));
        EXPECT_TRUE(modulo.has_value());
        return modulo.value_or(ModuloEtichetta{});
    }

    StampaMotore motore;
    DatiEtichetta dati;
    // The mark of the archive row the pallet takes: printed at 09:07:30, of no product or brand, as the
    // rows these tests archive.
    const QString marca = [] {
        RigaAttivita riga;
        riga.DataStampa = QStringLiteral("05/03/2024 09:07:30");
        return MarcaEtichetta(riga);
    }();
};

// The layout's case barcode stands after a plain text, so the engine skips it when its data are refused
// and a later plain text hides its message: the copy must still not go out.
TEST_F(StampaMotoreTest, ACopyMissingABarcodeTheEngineSkippedIsTakenBack)
{
    scriviModulo(QStringLiteral("Logistica.lpp"),
                 {QStringLiteral("<91>"), QStringLiteral("<BC062540>02<02>37<37>"), QStringLiteral("SSCC <00>")});
    const ModuloEtichetta modulo = layout();
    EXPECT_TRUE(motore.PrintDati(modulo, dati).ok());
    ASSERT_EQ(pdf().size(), 1);

    dati[2] = QStringLiteral("0123457"); // a GTIN of seven digits: no (02) element
    const EsitoStampaEtichetta esito = motore.PrintDati(modulo, dati);
    EXPECT_EQ(esito.errore, "elementi dell'etichetta non stampabili: 1 (copia 1 di 1)");
    EXPECT_EQ(pdf().size(), 1);
    EXPECT_TRUE(messaggi->messages.isEmpty()) << testiMessaggi().join(" | ").toStdString();

    // The engine goes on printing whole labels afterwards.
    dati[2] = QStringLiteral("08001234567897");
    EXPECT_TRUE(motore.PrintDati(modulo, dati).ok());
    EXPECT_EQ(pdf().size(), 2);
}

// A drawing member that fails part way (a rounded box too narrow for its corners, after a text and the
// box's first side) leaves half a label: it must not be sent to the printer, or a reprint would give the
// operator a second label.
TEST_F(StampaMotoreTest, ACopyWhoseDrawingFailedPartWayIsTakenBack)
{
    using namespace oggettimodulo;
    ErroreModulo e;
    ASSERT_TRUE(SalvaModulo(cartella->file(QStringLiteral("Label/Guasto.lpp")),
                            ModuloA4({Testo(10, 10, 80, 6, QStringLiteral("SSCC <00>")),
                                      Forma(FormaModulo::RettangoloArrotondato, 10, 30, -20, 10),
                                      Testo(10, 50, 80, 6, QStringLiteral("Dopo"))}),
                            {}, &e))
        << e.testo.toStdString();
    const std::optional<ModuloEtichetta> guasto = ApriModuloEtichetta(QStringLiteral("Guasto.lpp"));
    ASSERT_TRUE(guasto.has_value());

    dati[88] = QStringLiteral("2");
    const EsitoStampaEtichetta esito = motore.PrintDati(*guasto, dati);
    EXPECT_EQ(esito.errore, "errore 5 nella stampa della copia 1 di 2");
    EXPECT_TRUE(pdf().isEmpty()) << pdf().join(' ').toStdString();
    // The engine's own report of the failing member.
    ASSERT_FALSE(messaggi->messages.isEmpty());
    EXPECT_TRUE(messaggi->messages[0].text.startsWith(QStringLiteral("Errore nella routine di stampa")));

    // The engine goes on with whole labels.
    dati[88] = QStringLiteral("1");
    EXPECT_TRUE(motore.PrintDati(layout(), dati).ok());
    EXPECT_EQ(pdf().size(), 1);
}

// Three copies, the second of which cannot open its document: the label is not made, and nothing of it
// is left, the first copy neither.
TEST_F(StampaMotoreTest, ACopyThatCannotBeWrittenKeepsTheWholeLabelBack)
{
    const ModuloEtichetta modulo = layout();
    ASSERT_TRUE(motore.PrintDati(modulo, dati).ok());
    // The PDF printer numbers its files one after the other and writes each, until its hand-over, under
    // the pallet's SSCC and its own name in its folder of documents in progress: a folder standing there
    // keeps the second copy from being written.
    const QString primo = Stampanti::UltimoFilePdf();
    const qsizetype trattino = primo.lastIndexOf(QLatin1Char('-'));
    ASSERT_GT(trattino, 0);
    const int numero = primo.mid(trattino + 1, 3).toInt();
    const QString inCorso = QFileInfo(primo).path() + QStringLiteral("/.in-corso");
    const QString secondaCopia = inCorso + QLatin1Char('/') + SiglaEtichetta(dati[0], marca) + QLatin1Char('_')
                                 + QFileInfo(primo.left(trattino + 1)).fileName()
                                 + QStringLiteral("%1.pdf").arg(numero + 2, 3, 10, QLatin1Char('0'));
    ASSERT_TRUE(QDir().mkpath(secondaCopia));

    dati[88] = QStringLiteral("3");
    const EsitoStampaEtichetta esito = motore.PreparaEtichetta(modulo, dati, marca);
    EXPECT_FALSE(esito.ok());
    EXPECT_TRUE(esito.errore.contains(QStringLiteral("482"))) << esito.errore.toStdString();
    EXPECT_TRUE(motore.ConsegnaEtichetta().ok()); // nothing to hand over
    EXPECT_EQ(pdf().size(), 1);
    EXPECT_TRUE(QDir(inCorso).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A label made waits, whole, under its SSCC in the folder of documents in progress: nothing is in PDF/
// until its hand-over. Dropped, it is gone; handed over, every copy is in PDF/.
TEST_F(StampaMotoreTest, AMadeLabelWaitsUnderItsSSCCUntilItsHandOver)
{
    const ModuloEtichetta modulo = layout();
    const QString inCorso = Stampanti::CartellaPdf() + QStringLiteral("/.in-corso");
    const auto trattenuti = [&] { return QDir(inCorso).entryList(QDir::Files | QDir::Hidden); };
    dati[88] = QStringLiteral("2");

    ASSERT_TRUE(motore.PreparaEtichetta(modulo, dati, marca).ok());
    EXPECT_TRUE(pdf().isEmpty());
    ASSERT_EQ(trattenuti().size(), 2);
    for (const QString& nome : trattenuti())
        EXPECT_TRUE(nome.startsWith(dati[0] + QStringLiteral("-20240305090730-") + marca.right(8) + QLatin1Char('_')))
            << nome.toStdString();
    motore.ScartaEtichetta();
    EXPECT_TRUE(trattenuti().isEmpty());
    EXPECT_TRUE(pdf().isEmpty());

    ASSERT_TRUE(motore.PreparaEtichetta(modulo, dati, marca).ok());
    EXPECT_TRUE(motore.ConsegnaEtichetta().ok());
    EXPECT_EQ(pdf().size(), 2);
    EXPECT_TRUE(trattenuti().isEmpty());
}

// Three copies made, the second of which cannot take its name in PDF/ at the hand-over (its document
// gone meanwhile): the message says that one copy went out, and the third is dropped.
TEST_F(StampaMotoreTest, AHandOverThatFailsSaysHowManyCopiesWentOutBeforeIt)
{
    const ModuloEtichetta modulo = layout();
    const QString inCorso = Stampanti::CartellaPdf() + QStringLiteral("/.in-corso");
    dati[88] = QStringLiteral("3");
    ASSERT_TRUE(motore.PreparaEtichetta(modulo, dati, marca).ok());
    const QStringList trattenuti = QDir(inCorso).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_EQ(trattenuti.size(), 3);
    ASSERT_TRUE(QFile::remove(inCorso + QLatin1Char('/') + trattenuti[1]));

    const EsitoStampaEtichetta esito = motore.ConsegnaEtichetta();
    EXPECT_FALSE(esito.ok());
    EXPECT_TRUE(esito.errore.endsWith(QStringLiteral("\nCopie stampate prima dell'errore: 1 di 3.")))
        << esito.errore.toStdString();
    EXPECT_EQ(pdf().size(), 1);
    EXPECT_TRUE(QDir(inCorso).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Another station while a message is open: it takes both databases' write locks at once, or notes why not.
class AltraStazione : public platform::Messenger
{
public:
    AltraStazione()
        : precedente_(&platform::Messenger::current())
    {
        platform::Messenger::setCurrent(this);
    }
    ~AltraStazione() override { platform::Messenger::setCurrent(precedente_); }

    platform::MsgAnswer show(const platform::Message& m) override
    {
        testi.append(m.text);
        // What the run wrote is in the files before anything is shown: no journal holds it.
        for (const QString& percorso : {PercorsoDataBase(), PercorsoAttivita()}) {
            if (const qint64 n = QFileInfo(percorso + QStringLiteral("-wal")).size(); n > 0)
                giornali.append(QStringLiteral("%1-wal: %2 byte prima di \"%3\"").arg(percorso).arg(n).arg(m.text));
        }
        for (const QString& percorso : {PercorsoDataBase(), PercorsoAttivita()}) {
            try {
                platform::Database db(percorso);
                db.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
                db.begin();
                db.rollback();
            } catch (const platform::DatabaseError& e) {
                bloccati.append(percorso + QStringLiteral(": ") + e.text());
            }
        }
        return platform::MsgAnswer::Ok;
    }

    QStringList testi;
    QStringList bloccati;
    QStringList giornali;

private:
    platform::Messenger* precedente_;
};

// A label the engine cannot draw whole in a run (a rounded box too narrow for its corners, after the
// SSCC) refuses its pallet before it is archived, and the engine's own report comes with the run's
// message once the run holds no lock: another station takes both write locks while they are shown, and
// what the run wrote (its serials taken and given back) is in the files, no journal holding it.
TEST_F(StampaMotoreTest, ALabelTheEngineCannotDrawRefusesItsPalletAndIsReportedOnceTheLocksAreFree)
{
    using namespace oggettimodulo;
    ErroreModulo e;
    ASSERT_TRUE(SalvaModulo(cartella->file(QStringLiteral("Label/Logistica.lpp")),
                            ModuloA4({Testo(10, 10, 80, 6, QStringLiteral("SSCC <60>")),
                                      Forma(FormaModulo::RettangoloArrotondato, 10, 30, -20, 10)}),
                            {}, &e))
        << e.testo.toStdString();
    sqlDataBase(QStringLiteral("UPDATE Numeratori SET Numero = 41"));
    LogicaStampa::Ambiente a = ambiente();
    a.stampa = &motore;
    logica = std::make_unique<LogicaStampa>(std::move(a));
    logica->carica();
    ASSERT_EQ(logica->attiva(CodiceEsempio), LogicaStampa::Attivazione::Riempita);
    logica->campi().txtQuantita = QStringLiteral("2");

    AltraStazione altra;
    EXPECT_FALSE(logica->stampa().chiudi);
    ASSERT_GE(altra.testi.size(), 2);
    EXPECT_TRUE(altra.testi.first().startsWith(QStringLiteral("Errore nella routine di stampa")))
        << altra.testi.first().toStdString();
    EXPECT_EQ(altra.testi.last(),
              QString::fromUtf8("L'etichetta del pallet SSCC %1 non è stata stampata: errore 5 nella stampa della "
                                "copia 1 di 1\nIl pallet non è stato archiviato.\nPallet completati: 0 di 2; stampa "
                                "interrotta.")
                  .arg(sscc(42)));
    EXPECT_TRUE(altra.bloccati.isEmpty()) << altra.bloccati.join(" | ").toStdString();
    EXPECT_TRUE(altra.giornali.isEmpty()) << altra.giornali.join(" | ").toStdString();
    EXPECT_TRUE(archivio().isEmpty());
    EXPECT_EQ(numeroNumeratore(), 41);
    EXPECT_TRUE(pdf().isEmpty());
    EXPECT_TRUE(
        QDir(Stampanti::CartellaPdf() + QStringLiteral("/.in-corso")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// What a stop leaves in the folder of documents in progress, put right at the next start: a whole label
// whose pallet is archived is published (under another name when its own is taken), one whose pallet is
// not is removed, and so are a label cut short and a document held under no SSCC.
TEST_F(StampaMotoreTest, TheStartPublishesTheHeldLabelsOfArchivedPalletsAndRemovesTheRest)
{
    const ModuloEtichetta modulo = layout();
    const QString inCorso = Stampanti::CartellaPdf() + QStringLiteral("/.in-corso");
    const auto etichettaFatta = [&](int seriale) {
        dati[0] = sscc(seriale);
        EXPECT_TRUE(motore.PreparaEtichetta(modulo, dati, marca).ok());
        // The stop: the made label is neither handed over nor dropped.
        const QStringList nomi = QDir(inCorso).entryList({dati[0] + QStringLiteral("-*")}, QDir::Files | QDir::Hidden);
        EXPECT_EQ(nomi.size(), 1);
        const QString copia = cartella->file(QStringLiteral("copia-%1.pdf").arg(seriale));
        EXPECT_TRUE(QFile::copy(inCorso + QLatin1Char('/') + nomi.value(0), copia));
        motore.ScartaEtichetta();
        EXPECT_TRUE(QFile::rename(copia, inCorso + QLatin1Char('/') + nomi.value(0)));
        return nomi.value(0);
    };
    const QString archiviata = etichettaFatta(42);
    const QString nonArchiviata = etichettaFatta(43);
    const QString tagliata = etichettaFatta(44);
    const QString nomeOccupato = etichettaFatta(45);
    {
        QFile f(inCorso + QLatin1Char('/') + tagliata);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() / 2));
    }
    testsupport::writeAll(inCorso + QStringLiteral("/20240305-090730-999.pdf"), "senza sigla");
    testsupport::writeAll(Stampanti::CartellaPdf() + QLatin1Char('/') + nomeOccupato.section(QLatin1Char('_'), 1),
                          "un'altra etichetta");
    for (int seriale : {42, 44, 45})
        sqlAttivita(
            QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Stato) VALUES (?, '05/03/2024 09:07:30', 'P')"),
            {sscc(seriale)});

    const EsitoEtichetteSospese esito = SistemaEtichetteSospese();
    EXPECT_EQ(esito.pubblicate, 2);
    EXPECT_EQ(esito.rimosse, 3);
    EXPECT_TRUE(QDir(inCorso).entryList(QDir::Files | QDir::Hidden).isEmpty());
    const QStringList pubblicati = pdf();
    EXPECT_EQ(pubblicati.size(), 3) << pubblicati.join(' ').toStdString();
    EXPECT_TRUE(pubblicati.contains(archiviata.section(QLatin1Char('_'), 1)));
    EXPECT_FALSE(pubblicati.contains(nonArchiviata.section(QLatin1Char('_'), 1)));
    EXPECT_EQ(
        testsupport::readAll(Stampanti::CartellaPdf() + QLatin1Char('/') + nomeOccupato.section(QLatin1Char('_'), 1)),
        "un'altra etichetta");
}

// An archive out of reach at the start (its share not mounted yet) tells nothing about the held labels:
// it is not made anew empty, and a label whose pallet it holds is kept for a start that can read it.
TEST_F(StampaMotoreTest, TheStartKeepsTheHeldLabelsWhileTheArchiveIsMissing)
{
    const ModuloEtichetta modulo = layout();
    const QString inCorso = Stampanti::CartellaPdf() + QStringLiteral("/.in-corso");
    dati[0] = sscc(42);
    ASSERT_TRUE(motore.PreparaEtichetta(modulo, dati, marca).ok());
    const QStringList nomi = QDir(inCorso).entryList({dati[0] + QStringLiteral("-*")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(nomi.size(), 1);
    const QString copia = cartella->file(QStringLiteral("copia.pdf"));
    ASSERT_TRUE(QFile::copy(inCorso + QLatin1Char('/') + nomi.value(0), copia));
    motore.ScartaEtichetta();
    ASSERT_TRUE(QFile::rename(copia, inCorso + QLatin1Char('/') + nomi.value(0)));
    sqlAttivita(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Stato) VALUES (?, '05/03/2024 09:07:30', 'P')"),
                {sscc(42)});
    const QString archivio = PercorsoAttivita();
    const QString altrove = cartella->file(QStringLiteral("archivio-altrove.mdb"));
    ASSERT_TRUE(QFile::rename(archivio, altrove));

    const EsitoEtichetteSospese senzaArchivio = SistemaEtichetteSospese();
    EXPECT_FALSE(senzaArchivio.archivioLetto);
    EXPECT_EQ(senzaArchivio.rimosse, 0);
    EXPECT_FALSE(QFileInfo::exists(archivio));
    EXPECT_EQ(QDir(inCorso).entryList(QDir::Files | QDir::Hidden), nomi);

    ASSERT_TRUE(QFile::rename(altrove, archivio));
    EXPECT_EQ(SistemaEtichetteSospese().pubblicate, 1);
    EXPECT_TRUE(pdf().contains(nomi.value(0).section(QLatin1Char('_'), 1)));
}

} // namespace

// The run checks each pallet's barcodes once per distinct filling: a symbol is built again whenever
// anything its caption reaches changed, also a slot reached only through another slot's value.
TEST(BarcodeVerificatiTest, ASymbolIsTakenAsCheckedOnlyWithTheSameFilling)
{
    using namespace oggettimodulo;
    const Modulo modulo = ModuloA4({Testo(10, 10, 80, 20, QStringLiteral("<BC062540>02<02>37<37>")),
                                    Testo(10, 40, 80, 20, QStringLiteral("<BC062540>00<00>"))});
    DatiEtichetta d;
    d[0] = ComponiSSCC({"3", "80", "12345", "001"}, 42).sscc;
    d[2] = QStringLiteral("08001234567897");
    d[37] = QStringLiteral("<40>");
    d[40] = QStringLiteral("40");
    BarcodeVerificati verificati;
    EXPECT_FALSE(BarcodeNonStampabile(modulo, d, &verificati));
    EXPECT_EQ(verificati.size(), 2);

    d[0] = ComponiSSCC({"3", "80", "12345", "001"}, 43).sscc; // the next pallet: only the SSCC symbol is new
    EXPECT_FALSE(BarcodeNonStampabile(modulo, d, &verificati));
    EXPECT_EQ(verificati.size(), 3);

    d[40] = QStringLiteral("quaranta"); // reached through slot 37's value only
    const std::optional<BarcodeRifiutato> rifiutato = BarcodeNonStampabile(modulo, d, &verificati);
    ASSERT_TRUE(rifiutato);
    EXPECT_EQ(rifiutato->caption, "<BC062540>02<02>37<37>");
    EXPECT_EQ(BarcodeNonStampabile(modulo, d).has_value(), true); // without a cache, the same answer
}
