// Recording into pages: every member records exactly one command with its arguments in their types,
// page breaks close pages, and the engine's modes and error report behave as the operator sees them.

#include "MotoreFixture.h"
#include "print/ErroreStampa.h"
#include "print/Stampanti.h"

#include <QImage>

namespace {

using V = ValoreComando;

// Builds a solid black test picture at 3780 dots per metre, so the default 96 by 48 pixels measure
// 25.4 by 12.7 mm. The recording tests compare the picture's recorded size against these two
// values.
std::shared_ptr<OggettoImmagine> immagineDiProva(int larghezza = 96, int altezza = 48)
{
    QImage img(larghezza, altezza, QImage::Format_RGB32);
    img.fill(Qt::black);
    img.setDotsPerMeterX(3780); // 96 dpi: 96 pixels are about 25.4 mm
    img.setDotsPerMeterY(3780);
    return std::make_shared<OggettoImmagine>(img);
}

// Returns P1 to P5 in order, so index 0 of the result is P1 and the slots can be compared one by
// one with an expected list.
QList<V> argomenti(const ClsComandi& c)
{
    return {c.P1(), c.P2(), c.P3(), c.P4(), c.P5()};
}

} // namespace

using Registrazione = MotoreFixture;

// With 22.5 and 23.5, rounding half to even gives 22 and 24, where rounding half up would give 23
// and 24. The value 40000 lies outside the qint16 range (at most 32767), so the conversion throws
// instead of wrapping.
TEST(ClsComandi, FreshCommandIsEmptyAndConversionsRoundHalvesToEven)
{
    const ClsComandi c;
    EXPECT_EQ(c.Comando(), 0);
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(vuoto(c.P(n)));
    EXPECT_EQ(comeIntero16(V(22.5f)), 22);
    EXPECT_EQ(comeIntero16(V(23.5f)), 24);
    EXPECT_EQ(comeSingle(V()), 0.0f);
    EXPECT_EQ(comeTesto(V()), QString());
    EXPECT_THROW(comeIntero16(V(qint32(40000))), ErroreStampa);
}

// Each member records one command: its code and the arguments the caller gave, in their types.
TEST_F(Registrazione, EveryMemberRecordsItsCodeAndTypedArguments)
{
    // Sends drawing to the fixture's registro, whose tratti list is checked after the calls to
    // show that recording drew nothing.
    disegnaSuRegistro();
    const auto immagine = immagineDiProva();
    // Preview mode turns on recording, so each call below is appended to the current page instead
    // of reaching the target.
    motore->setAnteprima(true);

    // A spacing of 0 is recorded as 1.0f, the first expected entry. The value -0.5 passes through
    // unchanged.
    motore->setSpaziaturaLinea(0);
    motore->setSpaziaturaLinea(-0.5f);
    motore->setFontSize(9);
    motore->setFontName(QStringLiteral("Arial"));
    motore->setFontBold(true);
    motore->setFontItalic(false);
    motore->setFontUnderLine(true);
    motore->setForeColor(0x0000FF);
    motore->setDrawStyle(2);
    motore->setDrawWidth(3);
    motore->setCurrentX(10);
    motore->setCurrentY(20.5f);
    // The text, the radius and the cell width are passed as variables because these members take
    // them as in-out arguments. The checks after the loop prove that recording left them as they
    // were.
    QString testo = QStringLiteral("Testo molto lungo da tagliare");
    motore->PrintLeft(1, 2, testo, 3, 4);
    motore->PrintRight(5, 6, QStringLiteral("b"), 7, 8);
    motore->PrintCentre(9, 10, QStringLiteral("c"), 11);
    float raggio = 8;
    motore->PrintShape(1, 2, 30, 10, raggio);
    motore->PrintPicture(3, 4, immagine, 0, 20);
    motore->PrintGriglia(5);
    motore->PrintRuotato(6, 7, 90, QStringLiteral("v"));
    float cella = 0;
    motore->PrintIncasellato(8, 9, QStringLiteral("abc"), cella);
    motore->StampaTestoXY(1, 2, QStringLiteral("xy"));
    motore->StampaRigaGiustificata(3, 4, 50, QStringLiteral("riga"));
    // The two measuring calls add no command, so the expected list has 22 entries and ends with
    // StampaRigaGiustificata.
    motore->TextWidth(QStringLiteral("nulla"));
    motore->TextHeight(QStringLiteral("nulla"));

    // Each entry pairs a code with P1 to P5, and V() marks an unused slot. The literal types
    // matter: FontSize is qint16, ForeColor is qint32 and positions are float. A value with the
    // right number but the wrong type fails the index check.
    const QList<std::pair<CodiceComando, QList<V>>> atteso = {
        {CodiceComando::SpaziaturaLinea, {1.0f, V(), V(), V(), V()}},
        {CodiceComando::SpaziaturaLinea, {-0.5f, V(), V(), V(), V()}},
        {CodiceComando::FontSize, {qint16(9), V(), V(), V(), V()}},
        {CodiceComando::FontName, {QStringLiteral("Arial"), V(), V(), V(), V()}},
        {CodiceComando::FontBold, {true, V(), V(), V(), V()}},
        {CodiceComando::FontItalic, {false, V(), V(), V(), V()}},
        {CodiceComando::FontUnderLine, {true, V(), V(), V(), V()}},
        {CodiceComando::ForeColor, {qint32(0xFF), V(), V(), V(), V()}},
        {CodiceComando::DrawStyle, {qint32(2), V(), V(), V(), V()}},
        {CodiceComando::DrawWidth, {qint16(3), V(), V(), V(), V()}},
        {CodiceComando::CurrentX, {10.0f, V(), V(), V(), V()}},
        {CodiceComando::CurrentY, {20.5f, V(), V(), V(), V()}},
        {CodiceComando::PrintLeft, {1.0f, 2.0f, QStringLiteral("Testo molto lungo da tagliare"), 3.0f, qint16(4)}},
        {CodiceComando::PrintRight, {5.0f, 6.0f, QStringLiteral("b"), 7.0f, qint16(8)}},
        {CodiceComando::PrintCentre, {9.0f, 10.0f, QStringLiteral("c"), qint16(11), V()}},
        {CodiceComando::PrintShape, {1.0f, 2.0f, 30.0f, 10.0f, 8.0f}},
        // A height of 0 is recorded as the picture's own height: 48 pixels at 96 dpi.
        {CodiceComando::PrintPicture, {3.0f, 4.0f, immagine, 12.7f, 20.0f}},
        {CodiceComando::PrintGriglia, {qint32(5), V(), V(), V(), V()}},
        {CodiceComando::PrintRuotato, {6.0f, 7.0f, qint16(90), QStringLiteral("v"), V()}},
        {CodiceComando::PrintIncasellato, {8.0f, 9.0f, QStringLiteral("abc"), 0.0f, V()}},
        {CodiceComando::StampaTestoXY, {1.0f, 2.0f, QStringLiteral("xy"), V(), V()}},
        {CodiceComando::StampaRigaGiustificata, {3.0f, 4.0f, qint16(50), QStringLiteral("riga"), V()}},
    };
    // PaginaCorrente is the page still open. No NewPage was called, so every command is on it.
    const QList<ClsComandi>& comandi = motore->PaginaCorrente()->Param();
    ASSERT_EQ(comandi.size(), atteso.size());
    for (qsizetype i = 0; i < comandi.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(comandi[i].Comando(), static_cast<qint16>(atteso[i].first));
        const QList<V> trovati = argomenti(comandi[i]);
        for (int n = 0; n < 5; ++n) {
            SCOPED_TRACE(n + 1);
            // index() compares which alternative the variant holds. A qint16 3 and a float 3.0f
            // therefore differ here even though their values match.
            EXPECT_EQ(trovati[n].index(), atteso[i].second[n].index());
            // The picture's height slot is derived from pixels: 48 / 3780 m is 12.698 mm. It is
            // therefore checked within 0.01 instead of for equality.
            if (n == 3 && atteso[i].first == CodiceComando::PrintPicture)
                EXPECT_NEAR(comeSingle(trovati[n]), 12.7f, 0.01);
            else
                EXPECT_TRUE(trovati[n] == atteso[i].second[n]);
        }
    }
    // Recorded calls leave their in-out arguments and the target alone and draw nothing.
    EXPECT_EQ(testo, QStringLiteral("Testo molto lungo da tagliare"));
    EXPECT_EQ(raggio, 8.0f);
    EXPECT_EQ(cella, 0.0f);
    EXPECT_TRUE(registro->tratti.isEmpty());
    // Setters applied their values all the same, so texts are measured as they will be drawn.
    EXPECT_EQ(motore->FontSize(), 9);
    EXPECT_FLOAT_EQ(motore->SpaziaturaLinea(), -0.5f);
    // Nothing closed a page, so the count of finished pages is still 0. No error box was shown
    // either.
    EXPECT_EQ(motore->PagineTotAnteprima(), 0);
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

TEST_F(Registrazione, PageBreaksCloseThePagesOfTheDocument)
{
    EXPECT_EQ(motore->PagineTotAnteprima(), 0);
    // Before any recording the engine holds no page list.
    EXPECT_EQ(motore->Pagine(), nullptr);

    motore->setAnteprima(true);
    motore->setFontSize(12); // a style set on page 1 only
    motore->PrintLeft(10, 10, QStringLiteral("uno"));
    EXPECT_EQ(motore->Page(), 1);
    // NewPage closes page 1 and counts it. Page() then reports the page now open, 2.
    motore->NewPage();
    EXPECT_EQ(motore->PagineTotAnteprima(), 1);
    EXPECT_EQ(motore->Page(), 2);
    motore->NewPage(); // page 2: only the marker
    motore->PrintLeft(10, 10, QStringLiteral("tre"));
    motore->NewPage(); // just before EndDoc: an empty last page
    motore->KillDoc(); // leaves the recorded pages alone
    EXPECT_EQ(motore->PagineTotAnteprima(), 3);
    motore->EndDoc();

    // There are four pages: three closed by NewPage and the last, empty one closed by EndDoc.
    const auto& pagine = *motore->Pagine();
    ASSERT_EQ(pagine.size(), 4);
    auto codici = [&](int p) {
        QList<qint16> c;
        for (const ClsComandi& comando : pagine[p]->Param())
            c.append(comando.Comando());
        return c;
    };
    // Each page closed by NewPage ends with the same code, 17. Page 2 holds only that code, and
    // the font size set on page 1 is not repeated on later pages.
    EXPECT_EQ(codici(0), (QList<qint16>{2, 12, 17}));
    EXPECT_EQ(codici(1), (QList<qint16>{17}));
    EXPECT_EQ(codici(2), (QList<qint16>{12, 17}));
    EXPECT_EQ(codici(3), QList<qint16>{});
    // EndDoc counts the page it closes, taking the total from 3 to 4.
    EXPECT_EQ(motore->PagineTotAnteprima(), 4);
}

TEST_F(Registrazione, EndDocWithNothingRecordedGivesOneEmptyPage)
{
    motore->setAnteprima(true);
    motore->EndDoc();
    ASSERT_NE(motore->Pagine(), nullptr);
    ASSERT_EQ(motore->Pagine()->size(), 1);
    EXPECT_TRUE(motore->Pagine()->first()->Param().isEmpty());
}

// Turning preview on again while recording throws away the pages recorded so far. Turning it off
// releases the page list and leaves recording mode.
TEST_F(Registrazione, PreviewAgainDiscardsTheRecordingAndDirectModeReleasesIt)
{
    motore->setAnteprima(true);
    motore->PrintLeft(10, 10, QStringLiteral("uno"));
    motore->NewPage();
    motore->setAnteprima(true);
    EXPECT_EQ(motore->PagineTotAnteprima(), 0);
    EXPECT_TRUE(motore->PaginaCorrente()->Param().isEmpty());
    motore->setAnteprima(false);
    EXPECT_EQ(motore->Pagine(), nullptr);
    EXPECT_FALSE(motore->Registrazione());
    EXPECT_FALSE(motore->ModoAnteprima());
}

TEST_F(Registrazione, PictureIsRecordedAsASharedReference)
{
    const auto immagine = immagineDiProva();
    motore->setAnteprima(true);
    // The height argument 5 is kept. The width argument 0 is replaced by the picture's width when
    // the call is made.
    motore->PrintPicture(0, 0, immagine, 5, 0);
    QImage nuova(10, 10, QImage::Format_RGB32);
    nuova.fill(Qt::red);
    // The picture is replaced after recording. Because the page holds the same shared object, the
    // recorded command sees the red picture.
    immagine->setPicture(nuova);
    ASSERT_FALSE(motore->PaginaCorrente()->Param().isEmpty());
    const ClsComandi& c = motore->PaginaCorrente()->Param().first();
    EXPECT_EQ(comeImmagine(c.P3()), immagine);
    EXPECT_EQ(comeImmagine(c.P3())->Picture().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FLOAT_EQ(comeSingle(c.P4()), 5.0f);
    EXPECT_NEAR(comeSingle(c.P5()), 25.4f, 0.01); // the picture's own width at recording time
}

// EndDoc calls the installed window hook while the engine is still recording, so the hook sees
// both pages. Afterwards the engine drops the pages and goes back to the printer, even though the
// hook changed the target.
TEST_F(Registrazione, EndDocShowsThePreviewWindowThenReturnsToDirectMode)
{
    int pagineViste = -1;
    bool registrava = false;
    LumoPrint::ImpostaFinestraAnteprima([&](LumoPrint& m) {
        pagineViste = m.PagineTotAnteprima();
        registrava = m.Registrazione();
        m.setDestinazione(superficie.get()); // the window's page picture becomes the target
    });
    motore->setAnteprima(true);
    motore->NewPage();
    motore->EndDoc();
    EXPECT_EQ(pagineViste, 2);
    EXPECT_TRUE(registrava);
    EXPECT_FALSE(motore->Registrazione());
    EXPECT_EQ(motore->Pagine(), nullptr);
    EXPECT_EQ(&motore->Destinazione(), &motore->Stampante());
}

// Positions are given on the paper: the target's position carries the non-printable offset, the
// recording does not.
TEST_F(Registrazione, CurrentXIsPaperMillimetresInBothModes)
{
    EXPECT_NEAR(motore->AreaNonStampabileX(), -4.2f, 0.05f);
    // The offset is 50 pixels at 300 dpi: -50 * 25.4 / 300 = -4.233 mm.
    EXPECT_FLOAT_EQ(motore->AreaNonStampabileX(), -50.0f * 25.4f / 300.0f); // 50 pixels at 300 dpi
    motore->setCurrentX(10);
    // The target receives 10 - 4.233 = 5.767 mm, while the engine reports the paper position of
    // 10.
    EXPECT_FLOAT_EQ(motore->Destinazione().CurrentX(), 10.0f + motore->AreaNonStampabileX());
    EXPECT_FLOAT_EQ(motore->CurrentX(), 10.0f);

    motore->setAnteprima(true);
    motore->setCurrentY(30);
    ASSERT_FALSE(motore->PaginaCorrente()->Param().isEmpty());
    // The recorded P1 is the paper value 30, without the offset, yet the target still gets its
    // position moved.
    EXPECT_TRUE(motore->PaginaCorrente()->Param().first().P1() == V(30.0f));
    EXPECT_FLOAT_EQ(motore->Destinazione().CurrentY(), 30.0f + motore->AreaNonStampabileY());
}

TEST_F(Registrazione, SpacingStartsAtZeroAndZeroBecomesOne)
{
    // A fresh engine reports a spacing of 0. Setting 0 explicitly stores 1.
    EXPECT_EQ(motore->SpaziaturaLinea(), 0.0f);
    motore->setSpaziaturaLinea(0);
    EXPECT_EQ(motore->SpaziaturaLinea(), 1.0f);
}

// ---- Error report ------------------------------------------------------------------------------------------------

TEST_F(Registrazione, ErrorReportShowsNumberAndDescriptionAndOffersToHideTheRest)
{
    disegnaSuRegistro();
    // Answers are scripted in order: Ok closes the error box and No answers the question, which
    // hides later errors.
    messaggi->answers = {platform::MsgAnswer::Ok, platform::MsgAnswer::No};
    // An empty picture is refused with error 481. The error goes to the error box instead of being
    // thrown to the caller.
    motore->PrintPicture(10, 10, std::make_shared<OggettoImmagine>()); // an empty picture

    ASSERT_EQ(messaggi->messages.size(), 2);
    const platform::Message& errore = messaggi->messages[0];
    EXPECT_EQ(errore.icon, platform::MsgIcon::Critical);
    EXPECT_EQ(errore.title, QStringLiteral("LumoPrint"));
    EXPECT_EQ(errore.text, QStringLiteral("Errore nella routine di stampa\nErrore numero: 481\nImmagine non valida"));
    const platform::Message& domanda = messaggi->messages[1];
    EXPECT_EQ(domanda.icon, platform::MsgIcon::Question);
    EXPECT_EQ(domanda.title, QStringLiteral("Stivora"));
    EXPECT_EQ(domanda.text, QStringLiteral("Visualizzare ulteriori errori ?"));
    EXPECT_EQ(domanda.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(motore->UltimoErrore(), 481);
    EXPECT_TRUE(motore->NascondiErrori());

    // Hidden from now on: neither shown nor stored, and switching mode does not bring them back.
    motore->setAnteprima(true);
    // Switching modes does not clear the hidden state. The next error adds no message and leaves
    // UltimoErrore at 0.
    motore->setAnteprima(false);
    disegnaSuRegistro();
    motore->PrintPicture(10, 10, nullptr);
    EXPECT_EQ(messaggi->messages.size(), 2);
    EXPECT_EQ(motore->UltimoErrore(), 0);

    // The next EndDoc shows them again.
    motore->EndDoc();
    motore->PrintPicture(10, 10, nullptr);
    // There are four messages: the first error and its question, then this error and its question.
    ASSERT_EQ(messaggi->messages.size(), 4);
    EXPECT_EQ(messaggi->messages[2].text,
              QStringLiteral("Errore nella routine di stampa\nErrore numero: 91\n"
                             "Variabile oggetto o variabile del blocco With non impostata"));
}

// With no answers scripted, two errors give two pairs of messages, and hiding stays off.
TEST_F(Registrazione, AnsweringYesKeepsShowingErrors)
{
    disegnaSuRegistro();
    motore->PrintPicture(10, 10, nullptr);
    motore->PrintPicture(10, 10, nullptr);
    EXPECT_EQ(messaggi->messages.size(), 4);
    EXPECT_FALSE(motore->NascondiErrori());
}

TEST_F(Registrazione, SettersPassRefusalsToTheCallerExceptFontNameAndForeColor)
{
    // A pen width of 0 is thrown to the caller as ErroreStampa 380, and no message box is shown.
    try {
        motore->setDrawWidth(0);
        FAIL() << "a pen width of 0 is refused";
    } catch (const ErroreStampa& e) {
        EXPECT_EQ(e.numero(), 380);
    }
    EXPECT_THROW(motore->setDrawStyle(7), ErroreStampa);
    motore->setForeColor(0x123456);
    // A negative colour value has no RGB value, so the colour reads back as 0 instead of the value
    // passed.
    motore->setForeColor(-2147483640); // a system colour: no RGB value, black instead
    EXPECT_EQ(motore->ForeColor(), 0);
    // An empty font name is replaced by Liberation Sans instead of being refused.
    motore->setFontName(QString());
    EXPECT_EQ(motore->FontName(), QStringLiteral("Liberation Sans"));
    // None of these refusals reached the error box.
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

TEST(ErroreStampa, RoutineBoxShowsNumberDescriptionAndLine)
{
    platform::RecordingMessenger messaggi;
    // The title is the routine name, and the text is the number, a dash and the description. The
    // part with "Linea errore" and the line number appears only when a line is given, as the
    // second call shows. Both boxes end up in the local RecordingMessenger.
    MostraErroreRoutine(QStringLiteral("LumoPrint.Class_Initialize"), ErroreStampa(482, 7));
    MostraErroreRoutine(QStringLiteral("LumoPrint.PrintModulo"), ErroreStampa(53));
    ASSERT_EQ(messaggi.messages.size(), 2);
    EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(messaggi.messages[0].title, QStringLiteral("LumoPrint.Class_Initialize"));
    EXPECT_EQ(messaggi.messages[0].text, QStringLiteral("482- Errore della stampante Linea errore 7"));
    EXPECT_EQ(messaggi.messages[1].text, QStringLiteral("53- Impossibile trovare il file"));
}
