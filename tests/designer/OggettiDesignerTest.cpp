// The designer's object commands on a stand-in window: the object menu (align, paste keeping the
// source's size, border answers, delete, font with colour, edit label), new objects of every kind and
// the field grid.

#include "ComandiFixture.h"
#include "common/TestSupport.h"
#include "designer/CampioniBarcode.h"
#include "designer/LogicaCreaModulo.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace FormaModulo;
using platform::MsgIcon;

// ---- Object menu ---------------------------------------------------------------------------------------------

TEST_F(ComandiTest, AlignWidthSkipsTextsAndAlignTopLeavesAnUnselectedReference)
{
    LbShape* testo = nuovoTesto(Testo, QStringLiteral("Lotto"));
    LbShape* rett = p.aggiungi(Rettangolo, 10, 10, 40, 20, true);
    LbShape* linea = p.aggiungi(LineaOrizzontale, 10, 40, 30, 1, true);
    LbShape* riferimento = p.aggiungi(Rettangolo, 50, 70, 64, 12);
    testo->setEvidenziato(true);
    // Taken before the align, so the check can show the text keeping its width while the selected
    // rectangle and line take the reference's 64.
    const float larghezzaTesto = testo->Width();
    // The right-clicked object is the reference whose box the align commands copy. It is itself
    // unselected, so the commands work from it without it being part of the selection.
    p.objMenu = riferimento;
    oggetti.AllineaWidth();
    EXPECT_EQ(rett->Width(), 64);
    EXPECT_EQ(linea->Width(), 64);
    EXPECT_EQ(testo->Width(), larghezzaTesto);
    EXPECT_TRUE(p.modificato);

    // Unlike width, top alignment moves texts too. The rectangle and the text both go to the
    // reference's Top of 70, while the reference keeps its own place at Left 50.
    oggetti.AllineaTop();
    EXPECT_EQ(rett->Top(), 70);
    EXPECT_EQ(testo->Top(), 70);
    EXPECT_EQ(riferimento->Top(), 70);
    EXPECT_EQ(riferimento->Left(), 50);
}

TEST_F(ComandiTest, PasteLandsFiveMillimetresOnWithTheSourcesSizeAndMarksTheLayout)
{
    LbShape* foto = nuovaImmagine(immagine(QStringLiteral("foto.png"), 40, 20));
    foto->setBox(10, 20, 30, 30); // stretched away from the picture's own 40 x 20 pixels
    LbShape* altro = p.aggiungi(Cerchio, 60, 60, 10, 10, true);
    // Cleared so the final check shows that the paste itself marks the layout.
    p.modificato = false;
    oggetti.CopiaOggetti();
    // Toggling the circle's selection between copy and paste leaves it selected again. The pasted
    // set is the one taken at copy time, both the image and the circle.
    altro->setEvidenziato(false);
    foto->setLeft(12); // the copy set holds the object: its place at the paste counts
    altro->setEvidenziato(true);
    // Two pastes from the same set. Each copy is offset 5 mm from its source's place at paste
    // time, not from the previous copy. So both image copies land at 12 + 5 = 17 and 20 + 5 = 25
    // and keep the stretched 30 x 30 box.
    oggetti.IncollaOggetti();
    oggetti.IncollaOggetti();

    ASSERT_EQ(p.NumObj(), 6);
    // Indices 3 and 5 are the image copies from the two pastes. Index 4 is the circle's copy from
    // the first paste, at 60 + 5 = 65.
    for (int i : {3, 5}) {
        const LbShape* copia = p.LbShape1(i);
        EXPECT_EQ(copia->Shape(), Immagine);
        EXPECT_EQ(copia->Left(), 17);
        EXPECT_EQ(copia->Top(), 25);
        EXPECT_EQ(copia->Width(), 30);
        EXPECT_EQ(copia->Height(), 30);
        EXPECT_TRUE(copia->Evidenziato());
    }
    EXPECT_EQ(p.LbShape1(4)->Left(), 65);
    // The paste moves the selection onto the new copies, so the source ends unselected.
    EXPECT_FALSE(foto->Evidenziato());
    EXPECT_TRUE(p.modificato);
    EXPECT_TRUE(oggetti.IncollaDisponibile());
}

TEST_F(ComandiTest, PasteSkipsObjectsDeletedOrDroppedByNew)
{
    LbShape* a = p.aggiungi(Rettangolo, 10, 10, 20, 20, true);
    p.aggiungi(Cerchio, 40, 10, 20, 20, true);
    oggetti.CopiaOggetti();
    a->setEvidenziato(true);
    p.LbShape1(2)->setEvidenziato(false);
    // With the circle deselected, the delete removes only the rectangle, which the copy set still
    // holds.
    oggetti.EliminaOggetti();
    EXPECT_EQ(p.NumObj(), 1);
    EXPECT_TRUE(p.modificato);
    // The deleted rectangle is skipped, so only the circle comes back, at index 3 after the
    // highest index used so far.
    oggetti.IncollaOggetti();
    ASSERT_EQ(p.NumObj(), 2);
    EXPECT_EQ(p.LbShape1(3)->Shape(), Cerchio);

    p.modificato = false;
    // New empties the page and the copy set. Afterwards paste is reported unavailable, and a paste
    // adds nothing and leaves the layout unmarked.
    files.New();
    EXPECT_FALSE(oggetti.IncollaDisponibile());
    oggetti.IncollaOggetti();
    EXPECT_EQ(p.NumObj(), 0);
    EXPECT_FALSE(p.modificato);
    EXPECT_TRUE(messaggi.messages.isEmpty()); // "Elimina" asks nothing
}

TEST_F(ComandiTest, BorderAnswersAreRoundedHalvesToEvenAndKeptFromOneToTwenty)
{
    LbShape* t = nuovoTesto(Testo, QStringLiteral("x"));
    LbShape* r = p.aggiungi(Rettangolo, 10, 10, 20, 20, true);
    p.objMenu = r;
    // The starting width 3 is what the first border input box proposes.
    r->setBorderWidth(3);
    const struct
    {
        QString risposta;
        int atteso;
    } casi[] = {{"20.5", 20}, {"0.4", 20}, {"5mm", 5}, {"", 5}, {"21", 5}, {"1.5", 2}};
    for (const auto& c : casi) {
        p.modificato = false;
        p.dialoghi.risposta = c.risposta;
        oggetti.ImpostaBordo();
        EXPECT_EQ(r->BorderWidth(), c.atteso) << c.risposta.toStdString();
        // The text is also selected, so it gets the same width as the right-clicked rectangle.
        EXPECT_EQ(t->BorderWidth(), c.atteso) << c.risposta.toStdString();
    }
    // Request 0 is the edit dialog opened when the text was made; request 1 is the first border
    // input box. The recorder keeps the prompt in filtro, the title in titolo and the proposal in
    // testo.
    ASSERT_GE(p.dialoghi.richieste.size(), 2);
    const auto& domanda = p.dialoghi.richieste.at(1);
    EXPECT_EQ(domanda.filtro, QStringLiteral("Inserire la dimensione del bordo"));
    EXPECT_EQ(domanda.titolo, QStringLiteral("Valori ammessi da 1 a 20 mm"));
    EXPECT_EQ(domanda.testo, QStringLiteral("3"));
}

TEST_F(ComandiTest, FontReachesEverySelectedObjectWithTheDialogsColour)
{
    LbShape* t = nuovoTesto(Testo, QStringLiteral("Peso netto"));
    LbShape* r = p.aggiungi(Rettangolo, 10, 40, 20, 20, true);
    t->setEvidenziato(true);
    p.objMenu = t;
    p.modificato = false;
    const float larghezza = t->Width();

    oggetti.ImpostaFont(); // cancelled
    EXPECT_FALSE(p.modificato);

    QFont grande(QStringLiteral("Liberation Serif"));
    grande.setPointSizeF(20);
    grande.setBold(true);
    // The dialog's colour goes to BorderColor on every selected object, texts and shapes alike.
    p.dialoghi.font = SceltaFont{grande, 0x0000FF};
    oggetti.ImpostaFont();
    for (const LbShape* o : {t, r}) {
        EXPECT_EQ(o->Font().family(), QStringLiteral("Liberation Serif"));
        EXPECT_EQ(o->Font().pointSizeF(), 20);
        EXPECT_TRUE(o->Font().bold());
        EXPECT_EQ(o->BorderColor(), 0x0000FF);
    }
    EXPECT_GT(t->Width(), larghezza); // the caption was laid out again in the larger font
    EXPECT_TRUE(p.modificato);
}

// OK in the font dialog without a change gives back the right-clicked object's font and colour: nothing
// changes, not even a shape's stored font size of 0, and the layout is not marked.
TEST_F(ComandiTest, FontUnchangedInTheDialogChangesNothing)
{
    LbShape* t = nuovoTesto(Testo, QStringLiteral("Peso netto"));
    t->setEvidenziato(false);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    t->setFont(arial);
    t->setCaption(t->Caption());
    LbShape* r = p.aggiungi(Rettangolo, 10, 40, 20, 20, true);
    // A stored size of 0 shows whether the command rewrites the font when the dialog hands back
    // the one it was offered.
    r->setFontSize(0);
    p.objMenu = r;
    p.modificato = false;

    // The answer is exactly what was offered, so the command treats it as no change.
    p.dialoghi.font = SceltaFont{r->Font(), r->BorderColor()};
    oggetti.ImpostaFont();
    EXPECT_EQ(r->FontSize(), 0.0f);
    EXPECT_FALSE(p.modificato);
    EXPECT_EQ(t->Font(), arial); // not selected

    // Now the text is right-clicked and its font comes back unchanged. The selected rectangle's
    // font still differs from it, so the rectangle takes Arial 8.25 and the layout is marked.
    t->setEvidenziato(true);
    p.objMenu = t;
    p.dialoghi.font = SceltaFont{t->Font(), t->BorderColor()};
    oggetti.ImpostaFont();
    EXPECT_EQ(t->Font(), arial);
    EXPECT_EQ(t->FontSize(), 8.25f);
    EXPECT_TRUE(p.modificato); // the rectangle took the text's font
    EXPECT_EQ(r->FontSize(), 8.25f);
    EXPECT_EQ(r->Font().family(), QStringLiteral("Arial"));
}

TEST_F(ComandiTest, ColourWithNothingSelectedChangesNothing)
{
    LbShape* r = p.aggiungi(Rettangolo, 10, 10, 20, 20);
    p.objMenu = r;
    p.dialoghi.colore = 0x00FF00;
    // With nothing selected, even the right-clicked object keeps its colour 0.
    oggetti.ImpostaColore();
    EXPECT_EQ(r->BorderColor(), 0);
    r->setEvidenziato(true);
    oggetti.ImpostaColore();
    EXPECT_EQ(r->BorderColor(), 0x00FF00);
    EXPECT_TRUE(p.modificato);
}

TEST_F(ComandiTest, StyleMenuFollowsTheRightClickedObject)
{
    LbShape* t = nuovoTesto(Testo, QStringLiteral("x"));
    LbShape* r = p.aggiungi(Rettangolo, 10, 10, 20, 20, true);
    // Only the rectangle stays selected, so SetStile(3) reaches it alone.
    t->setEvidenziato(false);
    p.objMenu = r;
    oggetti.SetStile(3);
    EXPECT_EQ(t->BorderStyle(), 0);
    EXPECT_EQ(r->BorderStyle(), 3);
    // The menu as the window enables it: the style offered for shapes and lines, with ObjMenu's checked.
    EXPECT_TRUE(AbilitaMenu(p.objMenu, p.NumeroObjSel(), false).ImpStile);
    EXPECT_EQ(AbilitaMenu(p.objMenu, p.NumeroObjSel(), false).StileSpuntato, 3);
    // With a text right-clicked, the style item is disabled and StileSpuntato reads as zero, so no
    // style is checked.
    p.objMenu = t;
    EXPECT_FALSE(AbilitaMenu(p.objMenu, p.NumeroObjSel(), false).ImpStile);
    EXPECT_FALSE(AbilitaMenu(p.objMenu, p.NumeroObjSel(), false).StileSpuntato);
}

TEST_F(ComandiTest, EditLabelCancelledAppliesTheCaptionAgainAndABarcodeTurnsGrey)
{
    LbShape* t = nuovoTesto(Testo, QStringLiteral("Lotto <10>"));
    p.objMenu = t;
    p.modificato = false;
    // With no caption queued, the edit dialog behaves as Annulla. The command still applies the
    // unchanged caption again and marks the layout.
    oggetti.EditLabel();
    EXPECT_EQ(t->Caption(), QStringLiteral("Lotto <10>"));
    EXPECT_TRUE(p.modificato);

    // Set to yellow first, so the check shows that editing in a DataMatrix caption gives the
    // button-face colour instead.
    t->setBackColor(LbShape::Giallo);
    p.dialoghi.caption = QStringLiteral("<BC212030><00>");
    oggetti.EditLabel();
    EXPECT_EQ(t->BackColor(), LbShape::ColoreFacciaPulsante);
    EXPECT_EQ(CampioneDaPercorso(t->PathImmagine()), CampioneBarcode::DataMatrixOrizzontale);
    EXPECT_EQ(t->Caption(), QStringLiteral("<BC212030><00>"));
}

// ---- Toolbar ---------------------------------------------------------------------------------------------------

TEST_F(ComandiTest, NewShapesTakeTheirDefaultsInsideTheVisibleCorner)
{
    // An object already on the page, so the checks show the selection moving to the new rectangle
    // alone.
    p.aggiungi(Cerchio, 1, 1, 5, 5, true);
    // The scroll offset in millimetres; new shapes start 5 mm inside it, at 40 + 5 = 45 and 10 + 5
    // = 15.
    p.scroll = QPoint(40, 10);
    LbShape* r = oggetti.AddShape(Rettangolo);
    EXPECT_EQ(QRectF(r->Left(), r->Top(), r->Width(), r->Height()), QRectF(45, 15, 50, LatoModelloMm));
    EXPECT_EQ(p.NumeroObjSel(), 1);
    EXPECT_TRUE(r->Evidenziato());
    EXPECT_TRUE(r->ManigliaVisibile(0));
    EXPECT_TRUE(p.modificato);

    // Defaults per kind: a circle is 25 x 25, and lines are 50 long along their own axis.
    LbShape* c = oggetti.AddShape(Cerchio);
    EXPECT_EQ(c->Width(), 25);
    EXPECT_EQ(c->Height(), 25);
    EXPECT_EQ(oggetti.AddShape(LineaOrizzontale)->Width(), 50);
    EXPECT_EQ(oggetti.AddShape(LineaVerticale)->Height(), 50);
    // Index 3 follows the first circle at 1 and the rectangle at 2.
    EXPECT_EQ(p.IndiceDi(c), 3);
}

TEST_F(ComandiTest, NewTextsFollowTheEditDialog)
{
    LbShape* nuova = oggetti.AddShape(Testo); // the dialog cancelled
    ASSERT_NE(nuova, nullptr);
    EXPECT_EQ(nuova->Caption(), QStringLiteral("NuovaLabel"));
    EXPECT_EQ(nuova->BackColor(), LbShape::ColoreFacciaPulsante);
    ASSERT_FALSE(p.dialoghi.richieste.isEmpty());
    EXPECT_EQ(p.dialoghi.richieste.last().testo, QString()); // it opened on an empty caption

    // A DataMatrix caption gives a 20 x 20 yellow box showing the horizontal DataMatrix sample
    // picture.
    LbShape* dm = nuovoTesto(Testo, QStringLiteral("<BC212030><00>"));
    EXPECT_EQ(dm->BackColor(), LbShape::Giallo);
    EXPECT_EQ(dm->Width(), 20);
    EXPECT_EQ(dm->Height(), 20);
    EXPECT_EQ(CampioneDaPercorso(dm->PathImmagine()), CampioneBarcode::DataMatrixOrizzontale);

    // A linear code on a vertical text keeps the button-face colour and the Arial font. Its sample
    // picture is a file in the program folder whose name starts with BC1V.
    LbShape* lineare = nuovoTesto(TestoVerticale, QStringLiteral("<BC061520><02>"));
    EXPECT_EQ(lineare->BackColor(), LbShape::ColoreFacciaPulsante);
    EXPECT_EQ(CampioneDaPercorso(lineare->PathImmagine()), CampioneBarcode::LineareVerticale);
    EXPECT_EQ(lineare->Font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(lineare->PathImmagine().startsWith(platform::ProgramFolder::path() + QStringLiteral("/BC1V.")));
}

TEST_F(ComandiTest, ACancelledPictureLeavesNoObjectButMarksTheLayout)
{
    // One empty answer makes the picture dialog behave as cancelled.
    p.dialoghi.file = {QString()};
    EXPECT_EQ(oggetti.AddShape(Immagine), nullptr);
    EXPECT_EQ(p.NumObj(), 0);
    // Nothing is kept beyond the template at index 0, yet the layout is still marked.
    EXPECT_EQ(p.IndiciLbShape1(), QList<int>{0});
    EXPECT_TRUE(p.modificato);
    ASSERT_FALSE(p.dialoghi.richieste.isEmpty());
    const auto& dialogo = p.dialoghi.richieste.last();
    EXPECT_EQ(dialogo.filtro, QStringLiteral("File immagini  (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"));
    EXPECT_EQ(dialogo.titolo, QStringLiteral("Selezione immagine"));

    const QString file = immagine(QStringLiteral("logo.png"), 48, 24);
    LbShape* o = nuovaImmagine(file);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->PathImmagine(), file);
    // After a picture is chosen, the current directory is the fixture's folder.
    EXPECT_EQ(QDir::currentPath(), QDir(cartella.path()).absolutePath());
}

TEST_F(ComandiTest, TheFieldGridStopsItsDividersAtThePageEdge)
{
    // With these arguments, the dividers fall every 5 mm from 10 to 100 and stop there, nineteen
    // of them. The frame made last at index 20 keeps the full 200 x 7 box.
    oggetti.InserisciFormaCaselle(40, 5, 7);
    ASSERT_EQ(p.NumObj(), 20);
    for (int i = 1; i <= 19; ++i) {
        const LbShape* d = p.LbShape1(i);
        EXPECT_EQ(d->Shape(), LineaVerticale);
        EXPECT_EQ(d->Left(), 5 + 5 * i);
        EXPECT_EQ(d->Height(), 7);
        EXPECT_TRUE(d->Evidenziato());
    }
    const LbShape* r = p.LbShape1(20);
    EXPECT_EQ(QRectF(r->Left(), r->Top(), r->Width(), r->Height()), QRectF(5, 5, 200, 7));
    EXPECT_TRUE(p.modificato);
}

} // namespace
