// The designer window as the engine opens it: help panel, sample data and page from the label printer,
// the page surface's scrolling and rulers with the offsets they set, the printer list and set-up, and the
// hand work by mouse events on the objects and the page.
#include "common/Modale.h"
#include "common/Schermate.h"
#include "common/TestSupport.h"
#include "PaginaFinta.h"
#include "designer/FrmCreaModulo.h"
#include "designer/LbShape.h"
#include "model/ModuloFile.h"
#include "model/StatoCondiviso.h"
#include "platform/Cp1252.h"
#include "platform/Messenger.h"
#include "preview/BarreFinestra.h"
#include "preview/GeometriaPagina.h"
#include "preview/InstallaAnteprima.h"
#include "preview/PaginaConRighelli.h"
#include "print/LumoPrint.h"
#include "print/Stampanti.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

const QString Etichette = QStringLiteral("Etichette Prova");
const QString Ufficio = QStringLiteral("Ufficio A4");

class CreaModulo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cartella.emplace(true);
        messaggi.emplace();
        Percorsi().IniFile = cartella->file(QStringLiteral("init.set"));
        // A label printer without margins on A6 (or A5) rolls; an office printer with 5 mm margins on A4.
        Stampanti::DefinisciStampantePdf(Etichette, QPageSize(QPageSize::A6), {}, 203, {QPageSize::A6, QPageSize::A5});
        Stampanti::DefinisciStampantePdf(Ufficio, QPageSize(QPageSize::A4), QMarginsF(5, 5, 5, 5), 300,
                                         {QPageSize::A4});
        Impostazioni().StampanteEtichette = Etichette;
        motore.emplace();
    }
    void TearDown() override
    {
        finestra.reset();
        LumoPrint::ImpostaFinestraDesigner({});
        LumoPrint::ImpostaDialogoStampante({});
        motore.reset();
        Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf);
        Stampanti::RimuoviStampantiDefinite();
        messaggi.reset();
        cartella.reset();
    }

    FrmCreaModulo& apri(QSize dimensione = {1000, 700})
    {
        finestra.emplace();
        finestra->resize(dimensione);
        finestra->Init(*motore);
        finestra->show();
        QApplication::processEvents();
        return *finestra;
    }
    double k() { return finestra->superficie().pxPerMm(); }
    LbShape* oggetto(qint32 shape, float l, float t, float w, float h, bool selezionato = false)
    {
        LbShape* o = finestra->CaricaLbShape1();
        o->setShape(shape);
        o->setBox(l, t, w, h);
        o->setEvidenziato(selezionato);
        o->show();
        return o;
    }

    // Mouse events as the platform sends them: to the pressed widget, with its local and screen places.
    static void premi(QWidget* w, QPointF locale, Qt::MouseButton pulsante = Qt::LeftButton,
                      Qt::KeyboardModifiers tasti = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseButtonPress, locale, w->mapToGlobal(locale), pulsante, pulsante, tasti);
        QApplication::sendEvent(w, &e);
    }
    static void muovi(QWidget* w, QPointF locale, Qt::MouseButtons pulsanti = Qt::LeftButton)
    {
        QMouseEvent e(QEvent::MouseMove, locale, w->mapToGlobal(locale), Qt::NoButton, pulsanti, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void rilascia(QWidget* w, QPointF locale, Qt::MouseButton pulsante = Qt::LeftButton)
    {
        QMouseEvent e(QEvent::MouseButtonRelease, locale, w->mapToGlobal(locale), pulsante, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // A drag on an object from a place inside it by a number of millimetres (the widget stays where it
    // was pressed, as a grabbed widget does: the screen place tells the distance).
    void trascina(LbShape* o, QPointF locale, double dxMm, double dyMm, Qt::KeyboardModifiers tasti = Qt::NoModifier)
    {
        const QPointF inizioSchermo = o->mapToGlobal(locale);
        premi(o, locale, Qt::LeftButton, tasti);
        const QPointF delta(std::round(dxMm * k()), std::round(dyMm * k()));
        QMouseEvent m(QEvent::MouseMove, locale + delta, inizioSchermo + delta, Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(o, &m);
        QMouseEvent r(QEvent::MouseButtonRelease, locale + delta, inizioSchermo + delta, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(o, &r);
    }
    static QRectF box(const LbShape* o) { return {o->Left(), o->Top(), o->Width(), o->Height()}; }

    std::optional<testsupport::ProgramFolderFixture> cartella;
    std::optional<platform::RecordingMessenger> messaggi;
    std::optional<LumoPrint> motore;
    std::optional<FrmCreaModulo> finestra;
};

// "&Edit Etichette" runs ShellUtilityCreazModuli: the designer opens modally on the label printer's page
// with the help text and the [test] sample data, its status and printer list filled, and the call returns
// when it closes.
TEST_F(CreaModulo, TheEngineOpensTheDesignerModallyWithTheSampleData)
{
    LumoPrint::ImpostaFinestraDesigner(&ApriCreaModulo);
    bool visto = false;
    testsupport::AllaModale([&](QWidget* w) {
        auto* f = qobject_cast<FrmCreaModulo*>(w);
        ASSERT_TRUE(f);
        visto = true;
        EXPECT_EQ(f->objectName(), QStringLiteral("F_CreaModulo"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Utility di creazione moduli"));
        EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
        testsupport::SalvaSchermata(f, QStringLiteral("designer"));
        const QString aiuto = platform::cp1252::decode(
            testsupport::readAll(cartella->file(QStringLiteral("codvar.txt"))));
        // The text box keeps one line end of its own for the file's CR LF.
        EXPECT_EQ(f->findChild<QPlainTextEdit*>(QStringLiteral("txtRiga"))->toPlainText(),
                  QString(aiuto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_FALSE(aiuto.isEmpty());
        EXPECT_TRUE(f->findChild<QPlainTextEdit*>(QStringLiteral("txtRiga"))->isHidden());
        EXPECT_EQ(f->DatiProva()[0], QStringLiteral("380123450010000423"));
        EXPECT_EQ(f->DatiProva()[1], QStringLiteral("Campo 01"));
        EXPECT_EQ(&f->Motore(), &*motore);
        EXPECT_EQ(f->pannello(1), QStringLiteral("  Etichette Prova"));
        EXPECT_EQ(f->pannello(2), QStringLiteral("Offset X : 0"));
        EXPECT_EQ(f->pannello(3), QStringLiteral("Offset Y : 0"));
        EXPECT_EQ(f->pannello(4), QStringLiteral("Margine X : 0 "));
        EXPECT_EQ(f->pannello(5), QStringLiteral("Margine Y : 0 "));
        auto* lista = f->findChild<QComboBox*>(QStringLiteral("CmbPrinter"));
        EXPECT_EQ(lista->currentText(), Etichette);
        EXPECT_EQ(lista->count(), Stampanti::Elenco().size());
        // The page is the A6 paper at full size, the rulers along it.
        const double k = f->superficie().pxPerMm();
        EXPECT_NEAR(f->PicPrinter()->width(), 105 * k, 1);
        EXPECT_NEAR(f->PicPrinter()->height(), 148 * k, 1);
        EXPECT_EQ(f->findChild<QWidget*>(QStringLiteral("PicRighello1"))->width(), f->PicPrinter()->width());
        EXPECT_FALSE(f->Modificato());
        EXPECT_EQ(f->FileModuloCorrente(), QString());
        f->close();
    });
    motore->ShellUtilityCreazModuli();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

// A missing help text is named in a critical box; the designer still opens, its help panel empty.
TEST_F(CreaModulo, AMissingHelpTextIsReportedAndTheDesignerStillOpens)
{
    const QString aiuto = cartella->file(QStringLiteral("codvar.txt"));
    ASSERT_TRUE(QFile::remove(aiuto));
    FrmCreaModulo& f = apri();
    ASSERT_EQ(messaggi->messages.size(), 1);
    EXPECT_EQ(messaggi->messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(messaggi->messages[0].title, QStringLiteral("F_CreaModulo.Form_Load"));
    EXPECT_EQ(messaggi->messages[0].text, QStringLiteral("53- File non trovato: ") + aiuto);
    EXPECT_TRUE(f.findChild<QPlainTextEdit*>(QStringLiteral("txtRiga"))->toPlainText().isEmpty());
    EXPECT_EQ(f.DatiProva()[2], QStringLiteral("08001234567897"));
}

// The help button shows and hides the panel; a click on the panel hides it and leaves the caption.
TEST_F(CreaModulo, TheHelpPanelFollowsItsButtonAndHidesOnAClick)
{
    FrmCreaModulo& f = apri();
    auto* bottone = f.findChild<QPushButton*>(QStringLiteral("cmdHelp"));
    auto* testo = f.findChild<QPlainTextEdit*>(QStringLiteral("txtRiga"));
    EXPECT_EQ(bottone->text(), QStringLiteral("HELP ON"));
    bottone->click();
    EXPECT_TRUE(testo->isVisible());
    EXPECT_EQ(bottone->text(), QStringLiteral("HELP OFF"));
    rilascia(testo->viewport(), {5, 5});
    EXPECT_FALSE(testo->isVisible());
    EXPECT_EQ(bottone->text(), QStringLiteral("HELP OFF"));
    bottone->click();
    EXPECT_TRUE(testo->isVisible());
    bottone->click();
    EXPECT_FALSE(testo->isVisible());
    EXPECT_EQ(bottone->text(), QStringLiteral("HELP ON"));
}

// The help panel is a text box with a vertical scroll bar only: its lines wrap at its width, so every
// line of the help text can be read without scrolling sideways.
TEST_F(CreaModulo, TheHelpPanelWrapsItsLinesAndScrollsOnlyDownwards)
{
    testsupport::CarattereApplicazione carattere;
    FrmCreaModulo& f = apri();
    f.findChild<QPushButton*>(QStringLiteral("cmdHelp"))->click();
    auto* testo = f.findChild<QPlainTextEdit*>(QStringLiteral("txtRiga"));
    QApplication::processEvents();
    testsupport::SalvaSchermata(&f, QStringLiteral("designer-aiuto"));
    EXPECT_EQ(testo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(testo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(testo->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(testo->verticalScrollBar()->isVisible());
    // The longest line of codvar.txt is wider than the panel: it takes more than one line there.
    int piuLunga = 0;
    for (const QString& riga : testo->toPlainText().split(QLatin1Char('\n')))
        piuLunga = qMax(piuLunga, testo->fontMetrics().horizontalAdvance(riga));
    EXPECT_GT(piuLunga, testo->viewport()->width());
}

// A page that fits is centred with both scroll maxima 0; one taller than the area scrolls until its far
// edge lies 10 mm inside it.
TEST_F(CreaModulo, TheScrollLimitsAndTheCentringFollowThePageAndTheArea)
{
    FrmCreaModulo& f = apri({1000, 900});
    PaginaConRighelli& s = f.superficie();
    EXPECT_EQ(s.HScroll1()->maximum(), 0);
    EXPECT_EQ(s.VScroll1()->maximum(), 0);
    const QWidget* pagina = f.PicPrinter();
    const QWidget* area = s.PicContainer();
    EXPECT_NEAR(pagina->x(), area->width() - (pagina->x() + pagina->width()), 2 * k());
    EXPECT_GE(pagina->x(), std::lround(10 * k()));

    f.resize(1000, 500);
    QApplication::processEvents();
    const double altezzaArea = s.altezzaAreaMm();
    ASSERT_LT(altezzaArea - 20, 148);
    EXPECT_EQ(s.VScroll1()->maximum(), GeometriaPagina::MassimoScroll(altezzaArea, 148));
    s.VScroll1()->setValue(s.VScroll1()->maximum());
    EXPECT_NEAR((area->height() - (pagina->y() + pagina->height())) / k(), 10, 1.0);
    EXPECT_EQ(f.ValoriScroll(), QPoint(0, s.VScroll1()->maximum()));
    // The designer steps one millimetre, also a page at a time.
    EXPECT_EQ(s.VScroll1()->pageStep(), 1);
}

// A guide released on the horizontal ruler sets OffsetX, halves to even and never below 0; the panel
// shows the live value (negative too); the layout moves so its leftmost object starts at the offset.
TEST_F(CreaModulo, RulerOffsetsRoundHalvesToEvenAndShiftTheObjects)
{
    FrmCreaModulo& f = apri();
    PaginaConRighelli& s = f.superficie();
    LbShape* a = oggetto(0, 30, 12, 10, 10);
    LbShape* b = oggetto(95, 45, 20, 10, 5);

    struct Caso
    {
        double lettura;
        qint32 offset;
    };
    for (const Caso& c : {Caso{12.5, 12}, Caso{13.5, 14}, Caso{-3.2, 0}}) {
        s.PremiRighello(1, 40);
        s.MuoviRigheOffset(1, c.lettura);
        if (c.lettura < 0) {
            EXPECT_EQ(f.pannello(2), QStringLiteral("Offset X : -3"));
        }
        s.RilasciaRighello(1, c.lettura);
        EXPECT_EQ(f.OffsetX(), c.offset) << c.lettura;
        EXPECT_EQ(f.pannello(2), TestiStato::OffsetX(c.offset));
        EXPECT_EQ(a->Left(), float(c.offset));
        EXPECT_EQ(b->Left(), float(c.offset + 15));
    }
    EXPECT_TRUE(f.Modificato());
    s.RilasciaRighello(1, 10); // no drag under way: nothing
    EXPECT_EQ(f.OffsetX(), 0);

    s.PremiRighello(0, 5);
    s.RilasciaRighello(0, 10);
    EXPECT_EQ(f.OffsetY(), 10);
    EXPECT_EQ(f.pannello(3), QStringLiteral("Offset Y : 10"));
    EXPECT_EQ(a->Top(), 10.0f);
    EXPECT_EQ(b->Top(), 18.0f);
    EXPECT_EQ(a->Left(), 0.0f);

    // Emptying the page puts both offsets back to 0.
    f.ScaricaObj();
    EXPECT_EQ(f.OffsetX(), 0);
    EXPECT_EQ(f.OffsetY(), 0);
    EXPECT_EQ(f.IndiciLbShape1(), QList<int>{0});
}

// A drag on an empty page sets the offset, the status and the modified mark, and moves nothing.
TEST_F(CreaModulo, ARulerDragOnAnEmptyPageOnlyMarksTheLayout)
{
    FrmCreaModulo& f = apri();
    f.superficie().PremiRighello(1, 8);
    EXPECT_TRUE(f.Modificato());
    f.superficie().RilasciaRighello(1, 8);
    EXPECT_EQ(f.OffsetX(), 8);
    EXPECT_EQ(f.pannello(2), QStringLiteral("Offset X : 8"));
}

// Choosing another printer carries the settings over where it takes them, names the paper it lacks in a
// warning titled with the window's caption, lays the page out for it and puts the scroll values back.
TEST_F(CreaModulo, ChoosingAnotherPrinterLaysThePageOutForIt)
{
    FrmCreaModulo& f = apri({1000, 500});
    motore->setOrientation(2);
    f.ReimpostaPrinter();
    f.superficie().VScroll1()->setValue(f.superficie().VScroll1()->maximum());
    auto* lista = f.findChild<QComboBox*>(QStringLiteral("CmbPrinter"));
    const int voce = lista->findText(Ufficio);
    ASSERT_GE(voce, 0);
    lista->setCurrentIndex(voce);
    Q_EMIT lista->activated(voce);

    EXPECT_EQ(Stampanti::NomeCorrente(), Ufficio);
    EXPECT_EQ(Stampanti::Orientation(), 2);
    ASSERT_EQ(messaggi->messages.size(), 1);
    EXPECT_EQ(messaggi->messages[0].text,
              QStringLiteral("Impossibile impostare il formato di carta codice 70 su Ufficio A4"));
    EXPECT_EQ(messaggi->messages[0].title, QStringLiteral("Utility di creazione moduli"));
    EXPECT_EQ(messaggi->messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(f.pannello(1), QStringLiteral("  Ufficio A4"));
    // Landscape A4 with 5 mm margins: the page is the whole paper, the margins in panels 4 and 5.
    EXPECT_NEAR(f.PicPrinter()->width(), 297 * k(), 2);
    EXPECT_NEAR(f.PicPrinter()->height(), 210 * k(), 2);
    EXPECT_EQ(f.pannello(4).left(12), QStringLiteral("Margine X : "));
    EXPECT_NEAR(std::fabs(f.Area().AreaNonStampabileX), 5.0, 0.1);
    EXPECT_EQ(f.ValoriScroll(), QPoint(0, 0));
    EXPECT_FALSE(f.Modificato()); // a change of printer alone is no change of the layout

    // The entry of the printer already current still re-lays the page.
    f.superficie().HScroll1()->setValue(f.superficie().HScroll1()->maximum());
    Q_EMIT lista->activated(voce);
    EXPECT_EQ(f.ValoriScroll(), QPoint(0, 0));
}

// The set-up dialog confirmed with another orientation turns the page and marks the layout; cancelled it
// changes nothing. The dialog is asked for the current printer.
TEST_F(CreaModulo, ThePrinterSetUpTurnsThePageAndMarksTheLayout)
{
    FrmCreaModulo& f = apri();
    QStringList chieste;
    std::optional<qint16> risposta;
    LumoPrint::ImpostaDialogoStampante([&](const QString& nome) {
        chieste.append(nome);
        return risposta;
    });
    f.ButtonClick(QStringLiteral("ShowPrinter"));
    EXPECT_EQ(chieste, QStringList{Etichette});
    EXPECT_FALSE(f.Modificato());
    EXPECT_NEAR(f.PicPrinter()->width(), 105 * k(), 1);

    risposta = 2;
    f.pulsante(QStringLiteral("ShowPrinter"))->click();
    EXPECT_EQ(Stampanti::Orientation(), 2);
    EXPECT_NEAR(f.PicPrinter()->width(), 148 * k(), 1);
    EXPECT_NEAR(f.PicPrinter()->height(), 105 * k(), 1);
    EXPECT_TRUE(f.Modificato());
    EXPECT_EQ(f.TestataStampante().Orientation, 2);
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

// The toolbar as the window defines it: the modified mark "Salva" off at opening, the code export not
// offered, the grid drawn under the page and taken away.
TEST_F(CreaModulo, TheToolbarStartsCleanAndTheGridComesAndGoes)
{
    FrmCreaModulo& f = apri();
    for (const char* chiave :
         {"Apri", "New", "Salva", "Quadrato", "QuadratoArr", "Cerchio", "LineaOrizz", "LineaVert", "Label", "LabelVert",
          "Immagine", "Forme", "Griglia", "ExpCode", "Stampa", "ShowPrinter"})
        EXPECT_TRUE(f.pulsante(QString::fromUtf8(chiave))) << chiave;
    EXPECT_FALSE(f.pulsante(QStringLiteral("Salva"))->isEnabled());
    EXPECT_FALSE(f.pulsante(QStringLiteral("ExpCode"))->isVisible());
    EXPECT_TRUE(f.pulsante(QStringLiteral("Stampa"))->isVisible());
    EXPECT_EQ(f.pulsante(QStringLiteral("Quadrato"))->toolTip(), QStringLiteral("Forma quadrilatero"));

    auto pixelGrigi = [&] {
        const QImage im = f.PicPrinter()->grab().toImage();
        int n = 0;
        for (int y = 0; y < im.height(); y += 2)
            for (int x = 0; x < im.width(); x += 2)
                n += im.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(pixelGrigi(), 0);
    f.pulsante(QStringLiteral("Griglia"))->click();
    EXPECT_GT(pixelGrigi(), 100);
    f.pulsante(QStringLiteral("Griglia"))->click();
    EXPECT_EQ(pixelGrigi(), 0);
}

// Moving by mouse: whole millimetres from the press, every selected object along, a box off the
// millimetre snapping at the first move, and the move marking the layout; the file keeps the geometry.
TEST_F(CreaModulo, DraggingMovesTheSelectionByWholeMillimetres)
{
    FrmCreaModulo& f = apri();
    LbShape* a = oggetto(0, 10.4f, 20, 30, 15);
    LbShape* b = oggetto(95, 50, 60, 20, 6);
    LbShape* c = oggetto(0, 5, 90, 40, 10);
    const QPointF corpo(a->width() / 2.0, a->height() / 2.0);

    trascina(a, corpo, 0, 0); // a move event without movement
    EXPECT_EQ(box(a), QRectF(10, 20, 30, 15));
    EXPECT_TRUE(f.Modificato());
    EXPECT_TRUE(a->Evidenziato());

    // With b also selected, a plain press on unselected c then a drag moves a and b, not c.
    b->setEvidenziato(true);
    trascina(c, {c->width() / 2.0, c->height() / 2.0}, 7.2, -3.4);
    EXPECT_EQ(box(a), QRectF(17, 17, 30, 15));
    EXPECT_EQ(b->Left(), 57.0f); // a text object takes its size from its caption
    EXPECT_EQ(b->Top(), 57.0f);
    EXPECT_EQ(box(c), QRectF(5, 90, 40, 10));
    EXPECT_FALSE(c->Evidenziato());

    // The layout as a file stores the moved box (no margins: ruler units are millimetres).
    Modulo modulo;
    modulo.Testata = f.TestataStampante();
    for (const LbShape* o : f.Oggetti()) {
        OggettoModulo r;
        r.Shape = static_cast<qint16>(o->Shape());
        const QRectF g = f.Righelli().versoRighelli(box(o));
        r.Left = float(g.left());
        r.Top = float(g.top());
        r.Width = float(g.width());
        r.Height = float(g.height());
        r.FontSize = 10;
        r.Caption = QStringLiteral("x");
        modulo.Oggetti.append(r);
    }
    const std::optional<QByteArray> dati = ScriviModulo(modulo);
    ASSERT_TRUE(dati);
    const std::optional<Modulo> letto = LeggiModulo(*dati);
    ASSERT_TRUE(letto);
    ASSERT_EQ(letto->Oggetti.size(), 3);
    EXPECT_EQ(letto->Oggetti[0].Left, 17.0f);
    EXPECT_EQ(letto->Oggetti[0].Top, 17.0f);
    EXPECT_EQ(letto->Oggetti[1].Left, 57.0f);
}

struct CasoMisura
{
    const char* nome;
    QPointF premuto; // as a fraction of the object's size
    double dx, dy;
    QRectF atteso;
};

class MisuraTest : public CreaModulo, public ::testing::WithParamInterface<CasoMisura>
{
};

// Resizing by corners and edges of a 40 x 20 rectangle at 10, 10; a step that would leave less than
// 1 mm is refused and the box of the last accepted step stays.
TEST_P(MisuraTest, ResizesInWholeMillimetresAndRefusesBelowOne)
{
    apri();
    LbShape* o = oggetto(0, 10, 10, 40, 20, true);
    const CasoMisura& c = GetParam();
    const QPointF punto(c.premuto.x() * (o->width() - 1), c.premuto.y() * (o->height() - 1));
    trascina(o, punto, c.dx, c.dy);
    EXPECT_EQ(box(o), c.atteso);
}

INSTANTIATE_TEST_SUITE_P(Casi, MisuraTest,
                         ::testing::Values(CasoMisura{"basso_destra", {1, 1}, 5, 3, {10, 10, 45, 23}},
                                           CasoMisura{"alto_sinistra", {0, 0}, 2, 1, {12, 11, 38, 19}},
                                           CasoMisura{"basso_sinistra", {0, 1}, -3, -4, {7, 10, 43, 16}},
                                           CasoMisura{"alto_destra", {1, 0}, 4, 5, {10, 15, 44, 15}},
                                           CasoMisura{"bordo_destro_fino_a_1", {1, 0.5}, -39, 0, {10, 10, 1, 20}},
                                           CasoMisura{"bordo_destro_sotto_1", {1, 0.5}, -40, 0, {10, 10, 40, 20}},
                                           CasoMisura{"bordo_sinistro", {0, 0.5}, 6, 9, {16, 10, 34, 20}},
                                           CasoMisura{"bordo_alto_sotto_1", {0.5, 0}, 3, 20, {10, 10, 40, 20}},
                                           CasoMisura{"bordo_basso", {0.5, 1}, 0, -7, {10, 10, 40, 13}}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A refused step leaves the last accepted box, several steps in one drag; only the pressed object is
// resized; a circle stays square with its larger side.
TEST_F(CreaModulo, AFastDragPastTheLimitKeepsTheLastAcceptedBoxAndCirclesStaySquare)
{
    apri();
    LbShape* o = oggetto(0, 10, 10, 40, 20, true);
    LbShape* altro = oggetto(0, 60, 60, 10, 10, true);
    const QPointF destro(o->width() - 1, o->height() / 2.0);
    const QPointF inizio = o->mapToGlobal(destro);
    premi(o, destro);
    for (double mm : {-30.0, -37.0, -45.0}) {
        const QPointF d(std::round(mm * k()), 0);
        QMouseEvent m(QEvent::MouseMove, destro + d, inizio + d, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(o, &m);
    }
    rilascia(o, destro);
    EXPECT_EQ(box(o), QRectF(10, 10, 3, 20));
    EXPECT_EQ(box(altro), QRectF(60, 60, 10, 10));

    LbShape* cerchio = oggetto(3, 20, 40, 25, 25, false);
    trascina(cerchio, {cerchio->width() - 1.0, cerchio->height() / 2.0}, 10, 0);
    EXPECT_EQ(box(cerchio), QRectF(20, 40, 35, 35));
    trascina(cerchio, {cerchio->width() / 2.0, cerchio->height() - 1.0}, 0, -10);
    EXPECT_EQ(box(cerchio), QRectF(20, 40, 35, 35)); // narrowing one side alone changes nothing
}

// An object clicked shows its handles while it has the focus; a click on the empty page deselects it and
// takes its handles away with the focus.
TEST_F(CreaModulo, AClickOnTheEmptyPageLeavesNoHandlesOnTheObject)
{
    FrmCreaModulo& f = apri();
    QApplication::setActiveWindow(&f);
    LbShape* o = oggetto(0, 20, 20, 10, 10);
    QWidget* pagina = f.PicPrinter();
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(o->width() / 2, o->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), o);
    auto* maniglia = o->findChild<QWidget*>(QStringLiteral("LabHandle_0"));
    ASSERT_TRUE(maniglia);
    EXPECT_TRUE(maniglia->isVisibleTo(o));

    QTest::mouseClick(pagina, Qt::LeftButton, {}, QPoint(int(80 * k()), int(80 * k())));
    EXPECT_FALSE(o->Evidenziato());
    EXPECT_NE(QApplication::focusWidget(), o);
    EXPECT_FALSE(maniglia->isVisibleTo(o));
    EXPECT_FALSE(o->ContornoVisibile());
    // nor when the window is active again (a dialog or menu closed over it).
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    EXPECT_FALSE(maniglia->isVisibleTo(o));
    EXPECT_FALSE(o->ContornoVisibile());
}

// The band by mouse events on the page: drawn up and left it selects what it touched and disappears at
// the release; a right press on the page clears the selection and opens the page menu with only "Incolla".
TEST_F(CreaModulo, TheBandAndThePageMenuByMouse)
{
    FrmCreaModulo& f = apri();
    LbShape* a = oggetto(0, 20, 20, 10, 10);
    LbShape* b = oggetto(0, 60, 60, 10, 10, true);
    QWidget* pagina = f.PicPrinter();
    const auto px = [&](double x, double y) { return QPointF(x * k(), y * k()); };

    premi(pagina, px(40, 40));
    EXPECT_FALSE(b->Evidenziato());
    EXPECT_TRUE(f.shpEvid().isVisible());
    muovi(pagina, px(25, 25));
    EXPECT_TRUE(a->Evidenziato());
    EXPECT_NEAR(f.shpEvid().Width(), 15, 0.01);
    rilascia(pagina, px(25, 25));
    EXPECT_FALSE(f.shpEvid().isVisible());
    EXPECT_TRUE(a->Evidenziato());

    QStringList attive;
    int aperture = 0;
    f.mostraMenu = [&](QMenu& menu, QPoint) {
        ++aperture;
        attive.clear();
        for (QAction* azione : menu.actions())
            if (azione->isEnabled() && !azione->isSeparator())
                attive.append(azione->objectName());
    };
    premi(pagina, px(80, 5), Qt::RightButton);
    EXPECT_EQ(aperture, 1);
    EXPECT_FALSE(a->Evidenziato());
    EXPECT_EQ(attive, QStringList()); // nothing copied yet: even "Incolla" is off
    EXPECT_FALSE(f.shpEvid().isVisible());
}

// A right press on an object opens the object menu for its kind, leaves the selection as it was and
// checks the object's line style.
TEST_F(CreaModulo, TheObjectMenuFollowsTheRightClickedObject)
{
    FrmCreaModulo& f = apri();
    LbShape* testo = oggetto(95, 20, 20, 30, 8);
    LbShape* linea = oggetto(98, 10, 50, 40, 1, true);
    oggetto(0, 60, 60, 10, 10, true);
    linea->setBorderStyle(2);
    QStringList attive;
    f.mostraMenu = [&](QMenu& menu, QPoint) {
        attive.clear();
        for (QAction* azione : menu.actions())
            if (azione->isEnabled() && !azione->isSeparator())
                attive.append(azione->objectName().isEmpty() ? azione->text() : azione->objectName());
    };
    premi(testo, {5, 5}, Qt::RightButton);
    EXPECT_EQ(f.ObjMenu(), testo);
    EXPECT_FALSE(testo->Evidenziato());
    EXPECT_EQ(attive, QStringList({"mnuLabelEdit", "mnuLabelImpFont", "mnuImpColore", "mnuAllineaTop", "mnuAllineaLeft",
                                   "mnuNormHeight", "mnuNormWidth", "mnuCopia", "mnuElimina"}));
    premi(linea, {5, 1}, Qt::RightButton);
    EXPECT_EQ(f.ObjMenu(), linea);
    EXPECT_TRUE(f.voceMenu(QStringLiteral("mnuImpStile"))->isEnabled());
    EXPECT_TRUE(f.voceMenu(QStringLiteral("mnuImpLinea_2"))->isChecked());
    EXPECT_FALSE(f.voceMenu(QStringLiteral("mnuImpLinea_0"))->isChecked());
    EXPECT_FALSE(f.voceMenu(QStringLiteral("mnuLabelEdit"))->isEnabled());
    EXPECT_FALSE(f.Modificato());
}

// The object array: new elements above the highest index, gaps kept, the template never counted.
TEST_F(CreaModulo, TheObjectArrayGrowsAboveItsHighestIndex)
{
    FrmCreaModulo& f = apri();
    oggetto(0, 1, 1, 5, 5);
    oggetto(0, 1, 1, 5, 5);
    f.ScaricaLbShape1(1);
    f.ScaricaLbShape1(0); // the template stays
    LbShape* nuovo = f.CaricaLbShape1();
    EXPECT_EQ(f.IndiciLbShape1(), (QList<int>{0, 2, 3}));
    EXPECT_EQ(f.IndiceDi(nuovo), 3);
    EXPECT_TRUE(nuovo->isHidden());
    EXPECT_EQ(nuovo->parentWidget(), f.PicPrinter());
    EXPECT_EQ(f.NumObj(), 1);
}

} // namespace

namespace {

// The desktop's set-up dialog opens on the current printer's paper and orientation.
TEST_F(CreaModulo, TheSetUpDialogStartsFromTheCurrentPrintersSettings)
{
    motore->setPaperSize(11); // A5
    motore->setOrientation(2);
    QPageSize formato;
    QPageLayout::Orientation orientamento = QPageLayout::Portrait;
    testsupport::AllaModale([&](QWidget* w) {
        auto* d = qobject_cast<QPageSetupDialog*>(w);
        ASSERT_TRUE(d);
        formato = d->printer()->pageLayout().pageSize();
        orientamento = d->printer()->pageLayout().orientation();
        d->reject();
    });
    EXPECT_FALSE(DialogoImpostaStampante(Etichette, nullptr));
    EXPECT_EQ(formato.id(), QPageSize::A5);
    EXPECT_EQ(orientamento, QPageLayout::Landscape);
}

// The window's toolbar and object menu reach the designer's commands: a rectangle from the toolbar,
// copied and pasted from the menu, saved as a file, dropped by "New" and brought back by "Apri"; the
// window asks before it drops unsaved work.
TEST_F(CreaModulo, TheToolbarAndMenuRunTheDesignersCommands)
{
    FrmCreaModulo& f = apri();
    DialoghiFinti dialoghi;
    f.setDialoghi(&dialoghi);
    f.ButtonClick(QStringLiteral("Quadrato"));
    ASSERT_EQ(f.NumObj(), 1);
    EXPECT_TRUE(f.Modificato());
    LbShape* rettangolo = f.Oggetti().first();
    EXPECT_TRUE(rettangolo->Evidenziato());

    f.voceMenu(QStringLiteral("mnuCopia"))->trigger();
    f.voceMenu(QStringLiteral("mnuIncolla"))->trigger();
    ASSERT_EQ(f.NumObj(), 2);
    EXPECT_FLOAT_EQ(f.Oggetti().last()->Left(), rettangolo->Left() + 5);

    const QString file = cartella->file(QStringLiteral("Label/Prova.lpp"));
    dialoghi.file = {file};
    f.ButtonMenuClick(3, 1); // "Salva con nome"
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(f.Modificato());
    EXPECT_EQ(f.FileModuloCorrente(), file);

    f.ButtonClick(QStringLiteral("New"));
    EXPECT_EQ(f.NumObj(), 0);
    dialoghi.file = {file};
    f.ButtonClick(QStringLiteral("Apri"));
    EXPECT_EQ(f.NumObj(), 2);

    finestra.reset(); // before the dialogs it was given
}

// "Stampa il modulo" shows the printer that the print form's preview shows for its print, not a check mark.
TEST_F(CreaModulo, StampaIlModuloShowsAPrinter)
{
    FrmCreaModulo& f = apri();
    QToolButton* stampa = f.pulsante(QStringLiteral("Stampa"));
    ASSERT_TRUE(stampa);
    EXPECT_EQ(stampa->toolTip(), QStringLiteral("Stampa il modulo"));
    const QImage stampante = IconaStampante().pixmap(24).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(stampa->icon().pixmap(24).toImage().convertToFormat(QImage::Format_ARGB32), stampante);
}

// Every way out of the designer asks once before it drops a modified layout: the close box and Escape
// with the focus elsewhere than on an object (a dialog's Escape hides it without a close event). "No"
// keeps the window and the change; "Sì" closes it. An unmodified layout closes without a question.
TEST_F(CreaModulo, EveryWayOutAsksFirstWhenTheLayoutIsModified)
{
    const QString domanda = QStringLiteral("Il modulo corrente non è stato salvato. Continuare ?");
    const std::function<void(FrmCreaModulo&)> uscite[] = {
        [](FrmCreaModulo& f) { f.close(); },
        [](FrmCreaModulo& f) { QTest::keyClick(&f, Qt::Key_Escape); },
        [](FrmCreaModulo& f) {
            QTest::keyClick(f.findChild<QComboBox*>(QStringLiteral("CmbPrinter")), Qt::Key_Escape);
        },
    };
    for (std::size_t i = 0; i < std::size(uscite); ++i) {
        SCOPED_TRACE(i);
        messaggi->messages.clear();
        FrmCreaModulo& f = apri();
        f.superficie().PremiRighello(1, 8); // the offset dragged on the ruler
        f.superficie().RilasciaRighello(1, 8);
        ASSERT_TRUE(f.Modificato());
        ASSERT_TRUE(f.pulsante(QStringLiteral("Salva"))->isEnabled());

        messaggi->answers = {platform::MsgAnswer::No};
        uscite[i](f);
        QApplication::processEvents();
        ASSERT_EQ(messaggi->messages.size(), 1);
        EXPECT_EQ(messaggi->messages[0].text, domanda);
        EXPECT_EQ(messaggi->messages[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.Modificato());
        EXPECT_EQ(f.OffsetX(), 8);

        messaggi->answers = {platform::MsgAnswer::Yes};
        uscite[i](f);
        QApplication::processEvents();
        EXPECT_EQ(messaggi->messages.size(), 2);
        EXPECT_FALSE(f.isVisible());
    }

    // Nothing to lose: no question.
    messaggi->messages.clear();
    FrmCreaModulo& f = apri();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

// Escape is the same way out from every control of the window that can hold the focus: a layout
// object (clicked, or a text just made), the printer list, the toolbar: with a modified layout it asks
// before anything is dropped, and "No" keeps the window.
TEST_F(CreaModulo, EscapeAsksFromEveryControlThatCanHoldTheFocus)
{
    FrmCreaModulo& f = apri();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, testsupport::AttesaMassimaMs));
    DialoghiFinti dialoghi;
    dialoghi.caption = QStringLiteral("Lotto <10>");
    f.setDialoghi(&dialoghi);
    f.ButtonClick(QStringLiteral("Quadrato"));
    ASSERT_EQ(f.NumObj(), 1);
    LbShape* quadrato = f.Oggetti().first();
    QTest::mouseClick(quadrato, Qt::LeftButton, {}, QPoint(quadrato->width() / 2, 2));
    ASSERT_TRUE(f.Modificato());
    const QString domanda = QStringLiteral("Il modulo corrente non è stato salvato. Continuare ?");
    const auto esce = [&](const QString& dove) {
        SCOPED_TRACE(dove.toStdString());
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_TRUE(fuoco);
        messaggi->messages.clear();
        messaggi->answers = {platform::MsgAnswer::No};
        QTest::keyClick(fuoco, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(messaggi->messages.size(), 1) << fuoco->metaObject()->className();
        EXPECT_EQ(messaggi->messages[0].text, domanda);
        EXPECT_TRUE(f.isVisible());
    };
    ASSERT_EQ(QApplication::focusWidget(), quadrato);
    esce(QStringLiteral("an object clicked"));

    f.ButtonClick(QStringLiteral("Label"));
    ASSERT_EQ(f.NumObj(), 2);
    f.Oggetti().last()->setFocus(Qt::OtherFocusReason);
    esce(QStringLiteral("a new text"));

    for (QWidget* w : f.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus || qobject_cast<LbShape*>(w) || !w->isEnabled())
            continue;
        w->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != w)
            continue;
        esce(w->objectName() + " " + w->metaObject()->className());
    }

    messaggi->answers = {platform::MsgAnswer::Yes};
    quadrato->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(quadrato, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    finestra.reset(); // before the dialogs it was given
}

} // namespace
