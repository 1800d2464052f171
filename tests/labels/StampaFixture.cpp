/*
 * Prepares each test's print station: SetUp builds a scratch folder, loads settings, fixes the
 * clock, records messages, fills DataBase.mdb with example data and writes the Logistica.lpp
 * layout, and TearDown takes these down in the reverse order. The print logic is built from
 * `ambiente()`, whose callbacks read `dataMain` and append to `testiStato` on this fixture and
 * which prints on `stampante`. The remaining helpers run SQL on either database or read back
 * archive rows, numerator values, product use dates and recorded message texts.
 */
#include "StampaFixture.h"

#include "app/FrmMain.h"
#include "common/OggettiModulo.h"
#include "model/DatiEsempio.h"
#include "model/Gs1.h"
#include "model/Impostazioni.h"
#include "model/Tabelle.h"
#include "platform/Clock.h"

void StampaFixture::SetUp()
{
    stampante = StampaRegistrata{};
    testiStato.clear();
    dataMain = QStringLiteral("05/03/2024");
    // The folder must exist before CaricaImpostazioni, which asserts on its result, so a failed
    // load stops SetUp here.
    cartella.emplace();
    ASSERT_TRUE(CaricaImpostazioni());
    platform::Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30)));
    messaggi.emplace();
    {
        platform::Database db = ApriDataBase();
        CreaDatiEsempio(db);
    }
    scriviModulo(QStringLiteral("Logistica.lpp"),
                 {QStringLiteral("<91>"), QStringLiteral("<52> <53>"), QStringLiteral("SSCC <60>"),
                  QStringLiteral("<BC062550>00<00>"), QStringLiteral("<BC062540>02<02>37<37>")});
    // As a station idle since its start leaves them: what was written is in the files, the journals cut.
    ASSERT_EQ(platform::Database::cutWrittenJournals(), QStringList{});
}

void StampaFixture::TearDown()
{
    // The logic goes first, before the messenger and databases it was given; the folder is reset
    // last, once closeAll has run.
    logica.reset();
    messaggi.reset();
    // As the station's end: what the test wrote itself goes into the files before they go.
    platform::Database::closeAll();
    cartella.reset();
}

LogicaStampa::Ambiente StampaFixture::ambiente()
{
    LogicaStampa::Ambiente a;
    a.versione = QStringLiteral("00.01.00");
    // Both lambdas capture this, so an Ambiente or logic built from it must not outlive the
    // fixture.
    a.dataProduzioneMain = [this] { return dataMain; };
    a.prossimoPallet = [this](int seriale) { testiStato.append(FrmMain::TestoNumeroPallet(QString::number(seriale))); };
    a.stampa = &stampante;
    return a;
}

std::unique_ptr<LogicaStampa> StampaFixture::nuovaLogica()
{
    return std::make_unique<LogicaStampa>(ambiente());
}

LogicaStampa& StampaFixture::apri(const QString& codice)
{
    logica = nuovaLogica();
    logica->carica();
    // EXPECT rather than ASSERT: a failed fill is reported, yet the logic is still returned.
    EXPECT_EQ(logica->attiva(codice), LogicaStampa::Attivazione::Riempita);
    return *logica;
}

std::unique_ptr<LogicaStampa> StampaFixture::apriSu(StampaEtichette& stampa)
{
    LogicaStampa::Ambiente a = ambiente();
    a.stampa = &stampa;
    auto l = std::make_unique<LogicaStampa>(std::move(a));
    l->carica();
    EXPECT_EQ(l->attiva(CodiceEsempio), LogicaStampa::Attivazione::Riempita);
    return l;
}

void StampaFixture::scriviModulo(const QString& nome, const QStringList& captions)
{
    Modulo m;
    float y = 5;
    for (const QString& c : captions) {
        m.Oggetti.append(oggettimodulo::Testo(5, y, 90, 6, c));
        // Fields start at y 5, 15, 25…, each 6 high, so captions never overlap.
        y += 10;
    }
    ErroreModulo e;
    // ASSERT in a void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(SalvaModulo(cartella->file(QStringLiteral("Label/") + nome), m, {}, &e)) << e.testo.toStdString();
}

void StampaFixture::sqlDataBase(const QString& sql, const QVariantList& valori)
{
    platform::Database db = ApriDataBase();
    db.exec(sql, valori);
}

void StampaFixture::sqlAttivita(const QString& sql, const QVariantList& valori)
{
    platform::Database db = ApriAttivita();
    db.exec(sql, valori);
}

QList<RigaAttivita> StampaFixture::archivio()
{
    platform::Database db = ApriAttivita();
    QList<RigaAttivita> righe;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT * FROM Attivita ORDER BY rowid")))
        righe.append(RigaAttivitaDaRecord(r));
    return righe;
}

qint64 StampaFixture::numeroNumeratore(const QString& nome)
{
    platform::Database db = ApriDataBase();
    return db.scalar(QStringLiteral("SELECT Numero FROM Numeratori WHERE Nome = ?"), {nome}).toLongLong();
}

QString StampaFixture::ultimoUtilizzo(const QString& codice)
{
    platform::Database db = ApriDataBase();
    return db.scalar(QStringLiteral("SELECT \"Update\" FROM Prodotti WHERE Codice = ?"), {codice}).toString();
}

QString StampaFixture::sscc(int seriale)
{
    return ComponiSSCC({"3", "80", "12345", "001"}, seriale).sscc;
}

QStringList StampaFixture::testiMessaggi() const
{
    QStringList t;
    for (const platform::Message& m : messaggi->messages)
        t.append(m.text);
    return t;
}
