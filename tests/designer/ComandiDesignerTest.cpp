// The designer's commands on a stand-in window: the object menu (align, paste keeping the source's
// size, border answers, delete, font with colour, edit label), new objects of every kind, the field
// grid, New and the unsaved-work question, saving and opening (byte-exact round trip, pictures whose
// files are gone, barcode samples, refused files, a target that cannot be replaced, the empty page),
// the test print seen through the engine's preview hook, and the code export.

#include "PaginaFinta.h"
#include "common/LimiteFile.h"
#include "common/OggettiModulo.h"
#include "common/TestSupport.h"
#include "designer/CampioniBarcode.h"
#include "designer/ComandiDesigner.h"
#include "designer/LogicaCreaModulo.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"
#include "platform/UserSettings.h"
#include "print/LumoPrint.h"
#include "print/Mod_Funzioni.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>

#include <gtest/gtest.h>

namespace {

using namespace FormaModulo;
using platform::MsgIcon;

class ComandiTest : public ::testing::Test
{
protected:
    void SetUp() override { p.pagina.show(); }

    // A picture file w x h pixels at 96 dpi in the scratch folder.
    QString immagine(const QString& nome, int w, int h, QColor colore = Qt::blue)
    {
        // 3780 dots per metre is 96 dots per inch (96 / 0.0254 ≈ 3780), so a w x h picture keeps
        // the size in millimetres a 96 dpi screen gives it; the file is saved in the scratch
        // folder, which is where the picture dialog's answers point.
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colore);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        const QString file = cartella.file(nome);
        img.save(file);
        return file;
    }

    LbShape* nuovoTesto(qint32 shape, const QString& caption)
    {
        // The caption is set only for this one AddShape and reset afterwards, so the edit dialog
        // that a later command opens is cancelled unless that test sets its own answer.
        p.dialoghi.caption = caption;
        LbShape* o = comandi.AddShape(shape);
        p.dialoghi.caption.reset();
        return o;
    }

    LbShape* nuovaImmagine(const QString& file)
    {
        // The picture dialog answers with `file`; AddShape(Immagine) gives nullptr when that
        // answer is empty, as the cancelled-picture test shows.
        p.dialoghi.file = {file};
        return comandi.AddShape(Immagine);
    }

    QStringList testi() const
    {
        // Only the texts, so a failure's report lists what the messenger was shown without titles
        // or icons.
        QStringList t;
        for (const auto& m : messaggi.messages)
            t << m.text;
        return t;
    }

    // False asks for an empty scratch program folder, without the shipped defaults. Declared
    // first, it becomes the program folder before the page and the commands are built and stops
    // being it only after they are destroyed, in reverse order of declaration.
    testsupport::ProgramFolderFixture cartella{false};
    // Records every message box the commands show and answers the questions from `answers`, which
    // the tests fill before a command that asks.
    platform::RecordingMessenger messaggi;
    PaginaFinta p;
    ComandiDesigner comandi{p};
};

// ---- Object menu ---------------------------------------------------------------------------------------------

TEST_F(ComandiTest, AlignWidthSkipsTextsAndAlignTopLeavesAnUnselectedReference)
{
    LbShape* testo = nuovoTesto(Testo, QStringLiteral("Lotto"));
    LbShape* rett = p.aggiungi(Rettangolo, 10, 10, 40, 20, true);
    LbShape* linea = p.aggiungi(LineaOrizzontale, 10, 40, 30, 1, true);
    LbShape* riferimento = p.aggiungi(Rettangolo, 50, 70, 64, 12);
    testo->setEvidenziato(true);
    const float larghezzaTesto = testo->Width();
    // The right-clicked object gives the measure: 64 mm wide here, and it is not itself selected.
    p.objMenu = riferimento;
    comandi.AllineaWidth();
    EXPECT_EQ(rett->Width(), 64);
    EXPECT_EQ(linea->Width(), 64);
    // A text keeps its own width, which comes from its caption, so Align width leaves it as it
    // was.
    EXPECT_EQ(testo->Width(), larghezzaTesto);
    EXPECT_TRUE(p.modificato);

    // Align top, unlike Align width, moves the text as well: every selected object goes to the
    // reference's top of 70, while the reference keeps its left of 50.
    comandi.AllineaTop();
    EXPECT_EQ(rett->Top(), 70);
    EXPECT_EQ(testo->Top(), 70);
    EXPECT_EQ(riferimento->Top(), 70);
    EXPECT_EQ(riferimento->Left(), 50);
}

TEST_F(ComandiTest, PasteLandsFiveMillimetresOnWithTheSourcesSizeAndMarksTheLayout)
{
    LbShape* foto = nuovaImmagine(immagine(QStringLiteral("foto.png"), 40, 20));
    // The stored box, not the picture's pixels, is what the paste copies: 30 x 30 here against 40
    // x 20.
    foto->setBox(10, 20, 30, 30); // stretched away from the picture's own 40 x 20 pixels
    LbShape* altro = p.aggiungi(Cerchio, 60, 60, 10, 10, true);
    p.modificato = false;
    comandi.CopiaOggetti();
    altro->setEvidenziato(false);
    // Moved after the copy, the picture's left of 12 is what the paste starts from: 12 + 5 gives
    // the copies' left of 17 and 20 + 5 their top of 25.
    foto->setLeft(12); // the copy set holds the object: its place at the paste counts
    altro->setEvidenziato(true);
    // Two pastes of the same copy set: each lands 5 mm on from the source, not from the last
    // paste, so both picture copies (3 and 5) sit at 17, 25.
    comandi.IncollaOggetti();
    comandi.IncollaOggetti();

    // Two originals plus two copies for each of the two pastes.
    ASSERT_EQ(p.NumObj(), 6);
    for (int i : {3, 5}) {
        const LbShape* copia = p.LbShape1(i);
        EXPECT_EQ(copia->Shape(), Immagine);
        EXPECT_EQ(copia->Left(), 17);
        EXPECT_EQ(copia->Top(), 25);
        EXPECT_EQ(copia->Width(), 30);
        EXPECT_EQ(copia->Height(), 30);
        EXPECT_TRUE(copia->Evidenziato());
    }
    // The circle's copy at 60 + 5; after the paste only the copies are selected, the source
    // picture is not.
    EXPECT_EQ(p.LbShape1(4)->Left(), 65);
    EXPECT_FALSE(foto->Evidenziato());
    EXPECT_TRUE(p.modificato);
    EXPECT_TRUE(comandi.IncollaDisponibile());
}

TEST_F(ComandiTest, PasteSkipsObjectsDeletedOrDroppedByNew)
{
    LbShape* a = p.aggiungi(Rettangolo, 10, 10, 20, 20, true);
    p.aggiungi(Cerchio, 40, 10, 20, 20, true);
    comandi.CopiaOggetti();
    a->setEvidenziato(true);
    // Only the rectangle stays selected, so the delete removes it and leaves the circle.
    p.LbShape1(2)->setEvidenziato(false);
    comandi.EliminaOggetti();
    EXPECT_EQ(p.NumObj(), 1);
    EXPECT_TRUE(p.modificato);
    // The deleted rectangle is skipped: only the circle's copy arrives, as object 3, since a
    // deleted object's number is not given again.
    comandi.IncollaOggetti();
    ASSERT_EQ(p.NumObj(), 2);
    EXPECT_EQ(p.LbShape1(3)->Shape(), Cerchio);

    p.modificato = false;
    comandi.New();
    // New drops the copy set: there is nothing left to paste, and pasting changes nothing and
    // marks nothing.
    EXPECT_FALSE(comandi.IncollaDisponibile());
    comandi.IncollaOggetti();
    EXPECT_EQ(p.NumObj(), 0);
    EXPECT_FALSE(p.modificato);
    EXPECT_TRUE(messaggi.messages.isEmpty()); // "Elimina" asks nothing
}

TEST_F(ComandiTest, BorderAnswersAreRoundedHalvesToEvenAndKeptFromOneToTwenty)
{
    LbShape* t = nuovoTesto(Testo, QStringLiteral("x"));
    LbShape* r = p.aggiungi(Rettangolo, 10, 10, 20, 20, true);
    p.objMenu = r;
    r->setBorderWidth(3);
    // Each answer in turn and the width both objects must have after it. "20.5" rounds half to
    // even to 20; "0.4" rounds to 0, outside 1 to 20, so the previous 20 stays; "5mm" gives 5; the
    // empty answer and "21" keep 5; "1.5" rounds to 2.
    const struct
    {
        QString risposta;
        int atteso;
    } casi[] = {{"20.5", 20}, {"0.4", 20}, {"5mm", 5}, {"", 5}, {"21", 5}, {"1.5", 2}};
    for (const auto& c : casi) {
        p.modificato = false;
        p.dialoghi.risposta = c.risposta;
        comandi.ImpostaBordo();
        EXPECT_EQ(r->BorderWidth(), c.atteso) << c.risposta.toStdString();
        EXPECT_EQ(t->BorderWidth(), c.atteso) << c.risposta.toStdString();
    }
    // Question 0 was the caption dialog of the new text; question 1 is the first border question,
    // which opened on the right-clicked rectangle's width of 3.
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

    // No font is set in the dialog answers, so the dialog counts as cancelled and the page stays
    // unmarked.
    comandi.ImpostaFont(); // cancelled
    EXPECT_FALSE(p.modificato);

    QFont grande(QStringLiteral("Liberation Serif"));
    grande.setPointSizeF(20);
    grande.setBold(true);
    // 0x0000FF is the colour the dialog gives back; every selected object takes it as its border
    // colour along with the font.
    p.dialoghi.font = SceltaFont{grande, 0x0000FF};
    comandi.ImpostaFont();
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
    // The caption is applied again after the font is set, so the text is laid out in the new font
    // before the checks.
    t->setCaption(t->Caption());
    LbShape* r = p.aggiungi(Rettangolo, 10, 40, 20, 20, true);
    // A shape's font size of 0 is what the unchanged dialog must leave as it is.
    r->setFontSize(0);
    p.objMenu = r;
    p.modificato = false;

    // The dialog gives back the right-clicked object's own font and colour, as OK without a change
    // does.
    p.dialoghi.font = SceltaFont{r->Font(), r->BorderColor()};
    comandi.ImpostaFont();
    EXPECT_EQ(r->FontSize(), 0.0f);
    EXPECT_FALSE(p.modificato);
    EXPECT_EQ(t->Font(), arial); // not selected

    t->setEvidenziato(true);
    p.objMenu = t;
    p.dialoghi.font = SceltaFont{t->Font(), t->BorderColor()};
    // Now the text is selected and right-clicked: its own Arial comes back, but the rectangle
    // takes it, so the page is marked.
    comandi.ImpostaFont();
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
    // The colour dialog's answer; with nothing selected the right-clicked rectangle keeps its
    // border colour of 0.
    p.dialoghi.colore = 0x00FF00;
    comandi.ImpostaColore();
    EXPECT_EQ(r->BorderColor(), 0);
    r->setEvidenziato(true);
    comandi.ImpostaColore();
    EXPECT_EQ(r->BorderColor(), 0x00FF00);
    EXPECT_TRUE(p.modificato);
}

TEST_F(ComandiTest, StyleMenuFollowsTheRightClickedObject)
{
    LbShape* t = nuovoTesto(Testo, QStringLiteral("x"));
    LbShape* r = p.aggiungi(Rettangolo, 10, 10, 20, 20, true);
    t->setEvidenziato(false);
    p.objMenu = r;
    // The style reaches only the selected rectangle; the text was deselected and keeps style 0.
    comandi.SetStile(3);
    EXPECT_EQ(t->BorderStyle(), 0);
    EXPECT_EQ(r->BorderStyle(), 3);
    // The menu as the window enables it: the style offered for shapes and lines, with ObjMenu's checked.
    EXPECT_TRUE(AbilitaMenu(p.objMenu, p.NumeroObjSel(), false).ImpStile);
    EXPECT_EQ(AbilitaMenu(p.objMenu, p.NumeroObjSel(), false).StileSpuntato, 3);
    p.objMenu = t;
    EXPECT_FALSE(AbilitaMenu(p.objMenu, p.NumeroObjSel(), false).ImpStile);
    EXPECT_FALSE(AbilitaMenu(p.objMenu, p.NumeroObjSel(), false).StileSpuntato);
}

TEST_F(ComandiTest, EditLabelCancelledAppliesTheCaptionAgainAndABarcodeTurnsGrey)
{
    LbShape* t = nuovoTesto(Testo, QStringLiteral("Lotto <10>"));
    p.objMenu = t;
    p.modificato = false;
    // No caption answer, so the edit dialog is cancelled: the old caption is applied again and the
    // page is still marked.
    comandi.EditLabel();
    EXPECT_EQ(t->Caption(), QStringLiteral("Lotto <10>"));
    EXPECT_TRUE(p.modificato);

    t->setBackColor(LbShape::Giallo);
    // A barcode caption turns the yellow text to the button face colour and gives it the
    // horizontal DataMatrix sample picture.
    p.dialoghi.caption = QStringLiteral("<BC212030><00>");
    comandi.EditLabel();
    EXPECT_EQ(t->BackColor(), LbShape::ColoreFacciaPulsante);
    EXPECT_EQ(CampioneDaPercorso(t->PathImmagine()), CampioneBarcode::DataMatrixOrizzontale);
    EXPECT_EQ(t->Caption(), QStringLiteral("<BC212030><00>"));
}

// ---- Toolbar ---------------------------------------------------------------------------------------------------

TEST_F(ComandiTest, NewShapesTakeTheirDefaultsInsideTheVisibleCorner)
{
    p.aggiungi(Cerchio, 1, 1, 5, 5, true);
    // With the view scrolled by 40, 10 a new shape lands 5 mm inside the visible corner, at 45,
    // 15.
    p.scroll = QPoint(40, 10);
    LbShape* r = comandi.AddShape(Rettangolo);
    EXPECT_EQ(QRectF(r->Left(), r->Top(), r->Width(), r->Height()), QRectF(45, 15, 50, LatoModelloMm));
    // The new shape becomes the only selected object, with its handles shown, even though the
    // circle before it was selected.
    EXPECT_EQ(p.NumeroObjSel(), 1);
    EXPECT_TRUE(r->Evidenziato());
    EXPECT_TRUE(r->ManigliaVisibile(0));
    EXPECT_TRUE(p.modificato);

    LbShape* c = comandi.AddShape(Cerchio);
    EXPECT_EQ(c->Width(), 25);
    EXPECT_EQ(c->Height(), 25);
    EXPECT_EQ(comandi.AddShape(LineaOrizzontale)->Width(), 50);
    EXPECT_EQ(comandi.AddShape(LineaVerticale)->Height(), 50);
    // The first circle is object 1 and the rectangle 2, so the new circle is 3.
    EXPECT_EQ(p.IndiceDi(c), 3);
}

TEST_F(ComandiTest, NewTextsFollowTheEditDialog)
{
    // No caption answer: the text gets the placeholder caption "NuovaLabel" and the button face
    // colour.
    LbShape* nuova = comandi.AddShape(Testo); // the dialog cancelled
    EXPECT_EQ(nuova->Caption(), QStringLiteral("NuovaLabel"));
    EXPECT_EQ(nuova->BackColor(), LbShape::ColoreFacciaPulsante);
    EXPECT_EQ(p.dialoghi.richieste.last().testo, QString()); // it opened on an empty caption

    // A new DataMatrix caption, unlike an edited one, turns yellow and takes a 20 x 20 size.
    LbShape* dm = nuovoTesto(Testo, QStringLiteral("<BC212030><00>"));
    EXPECT_EQ(dm->BackColor(), LbShape::Giallo);
    EXPECT_EQ(dm->Width(), 20);
    EXPECT_EQ(dm->Height(), 20);
    EXPECT_EQ(CampioneDaPercorso(dm->PathImmagine()), CampioneBarcode::DataMatrixOrizzontale);

    // A linear barcode on a vertical text keeps the button face colour and gets a vertical sample
    // picture from the program folder, in Arial.
    LbShape* lineare = nuovoTesto(TestoVerticale, QStringLiteral("<BC061520><02>"));
    EXPECT_EQ(lineare->BackColor(), LbShape::ColoreFacciaPulsante);
    EXPECT_EQ(CampioneDaPercorso(lineare->PathImmagine()), CampioneBarcode::LineareVerticale);
    EXPECT_EQ(lineare->Font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(lineare->PathImmagine().startsWith(platform::ProgramFolder::path() + QStringLiteral("/BC1V.")));
}

TEST_F(ComandiTest, ACancelledPictureLeavesNoObjectButMarksTheLayout)
{
    // An empty file name is a cancelled picture dialog.
    p.dialoghi.file = {QString()};
    EXPECT_EQ(comandi.AddShape(Immagine), nullptr);
    EXPECT_EQ(p.NumObj(), 0);
    // Nothing is added, object 0 is the only index, and yet the layout is marked.
    EXPECT_EQ(p.IndiciLbShape1(), QList<int>{0});
    EXPECT_TRUE(p.modificato);
    const auto& dialogo = p.dialoghi.richieste.last();
    EXPECT_EQ(dialogo.filtro, QStringLiteral("File immagini  (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"));
    EXPECT_EQ(dialogo.titolo, QStringLiteral("Selezione immagine"));

    const QString file = immagine(QStringLiteral("logo.png"), 48, 24);
    LbShape* o = nuovaImmagine(file);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->PathImmagine(), file);
    // After a picture is chosen, the working directory is the scratch folder where the picture
    // lies.
    EXPECT_EQ(QDir::currentPath(), QDir(cartella.path()).absolutePath());
}

TEST_F(ComandiTest, TheFieldGridStopsItsDividersAtThePageEdge)
{
    // With these arguments the frame is 200 mm wide from 5, yet only the 19 dividers from 10 to
    // 100 mm are made, each 5 mm on from the last and 7 high; the frame is the last object, number
    // 20.
    comandi.InserisciFormaCaselle(40, 5, 7);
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

TEST_F(ComandiTest, NewAsksFirstWhenTheLayoutIsModified)
{
    p.aggiungi(Rettangolo, 10, 10, 20, 20);
    p.fileCorrente = QStringLiteral("/x/a.lpp");
    p.modificato = true;
    // The first answer is No: the question is asked and the page keeps its object.
    messaggi.answers = {platform::MsgAnswer::No};
    comandi.New();
    EXPECT_EQ(p.NumObj(), 1);
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, QStringLiteral("Il modulo corrente non è stato salvato. Continuare ?"));
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(messaggi.messages[0].buttons, platform::MsgButtons::YesNo);

    messaggi.answers = {platform::MsgAnswer::Yes};
    comandi.New();
    EXPECT_EQ(p.NumObj(), 0);
    EXPECT_EQ(p.fileCorrente, QString());
    // After Yes the page is empty, has no file, has the plain title, and is still marked as
    // modified.
    EXPECT_EQ(p.caption, QStringLiteral("Utility di creazione moduli"));
    EXPECT_TRUE(p.modificato);

    p.modificato = false;
    // An unmarked page is cleared without a question, so the count of messages stays at 2.
    comandi.New();
    EXPECT_EQ(messaggi.messages.size(), 2);
}

// ---- Files ---------------------------------------------------------------------------------------------------

// A layout of every kind, made through the commands.
class FileTest : public ComandiTest
{
protected:
    // Ten objects, every kind once and the plain text twice plus a barcode text, with values that
    // are not whole millimetres, so a save that rounded would show.
    void disegna()
    {
        comandi.AddShape(Rettangolo)->setBorderWidth(3);
        comandi.AddShape(RettangoloArrotondato)->setBorderStyle(2);
        comandi.AddShape(Cerchio)->setBorderColor(0x0000FF);
        comandi.AddShape(LineaOrizzontale);
        comandi.AddShape(LineaVerticale)->setLeft(70.4f);
        nuovoTesto(Testo, QStringLiteral("Lotto <10> \"A\""));
        nuovoTesto(TestoVerticale, QStringLiteral("SSCC <00>"));
        nuovoTesto(Testo, QStringLiteral("<BC212030><00>"));
        foto = immagine(QStringLiteral("foto.png"), 40, 20);
        nuovaImmagine(foto)->setBox(12.3f, 40.7f, 30.1f, 33.3f);
        nuovaImmagine(immagine(QStringLiteral("logo.png"), 16, 16, Qt::red));
    }

    // The save dialog answers with this name in the scratch folder.
    QString salvaConNome(const QString& nome)
    {
        const QString file = cartella.file(nome);
        p.dialoghi.file = {file};
        comandi.SalvaConNome();
        return file;
    }

    void apri(const QString& file)
    {
        p.dialoghi.file = {file};
        comandi.ApriFileRpt();
    }

    QString foto;
};

TEST_F(FileTest, ALayoutOfEveryKindSavedOpenedAndSavedAgainIsTheSameFile)
{
    disegna();
    const QString primo = salvaConNome(QStringLiteral("primo.lpp"));
    EXPECT_FALSE(p.modificato);
    EXPECT_EQ(p.fileCorrente, primo);
    EXPECT_EQ(p.caption, QStringLiteral("Utility di creazione moduli - [") + primo + QLatin1Char(']'));
    const QByteArray attesi = testsupport::readAll(primo);
    // The file is a 30-byte header, ten records of 606 bytes each, and the bytes of the two
    // picture files carried inside it.
    ASSERT_EQ(attesi.size(), 30 + 10 * 606 + QFileInfo(foto).size() + QFileInfo(cartella.file("logo.png")).size());

    apri(primo);
    ASSERT_EQ(p.NumObj(), 10);
    // Opening numbers the objects again from 1 to 10 and selects none of them.
    EXPECT_EQ(p.IndiciLbShape1(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(p.NumeroObjSel(), 0);
    const LbShape* immagineRiaperta = p.LbShape1(9);
    EXPECT_EQ(immagineRiaperta->Height(), 33.3f); // not the picture's own 20 pixels
    EXPECT_EQ(p.LbShape1(8)->BackColor(), LbShape::Giallo);
    // Opening leaves the file on disk as it was.
    EXPECT_TRUE(testsupport::readAll(primo) == attesi);

    const QString secondo = salvaConNome(QStringLiteral("secondo.lpp"));
    // Saved again under another name, the reopened layout gives the same bytes.
    EXPECT_TRUE(testsupport::readAll(secondo) == attesi);

    // With its picture files gone, the layout shows and saves the pictures it carries.
    QFile::remove(foto);
    QFile::remove(cartella.file("logo.png"));
    apri(primo);
    // With the picture files gone, the pictures come from the layout itself, written to a file
    // whose name begins with "immagine-".
    EXPECT_NE(p.LbShape1(9)->PathImmagine(), foto);
    EXPECT_FALSE(p.LbShape1(9)->Immagine().isNull());
    EXPECT_TRUE(GetFileName(p.LbShape1(9)->PathImmagine()).startsWith(QStringLiteral("immagine-")));
    const QString terzo = salvaConNome(QStringLiteral("terzo.lpp"));
    EXPECT_TRUE(testsupport::readAll(terzo) == attesi);
    EXPECT_TRUE(messaggi.messages.isEmpty()) << testi().join('|').toStdString();
}

// Lines keep the thickness their layout stores (not their pen's) and shapes a font size of 0, as every
// layout value does: opened and saved again, each record comes back as it was.
TEST_F(FileTest, LineThicknessAndAShapesFontSizeZeroComeBackAsStored)
{
    using oggettimodulo::Forma;
    OggettoModulo piatta = Forma(LineaOrizzontale, 10, 20, 60, 0);
    OggettoModulo larga = Forma(LineaVerticale, 80, 10, 6, 40);
    larga.BorderWidth = 2;
    OggettoModulo spessa = Forma(LineaOrizzontale, 10, 30, 60, 1.5f);
    spessa.BorderWidth = 3;
    OggettoModulo cornice = Forma(Rettangolo, 2, 2, 96, 140);
    cornice.FontName = QStringLiteral("Arial");
    const QList<OggettoModulo> oggetti{piatta,
                                       larga,
                                       spessa,
                                       cornice,
                                       Forma(Cerchio, 40, 60, 20, 20),
                                       oggettimodulo::Testo(10, 60, 30, 5, QStringLiteral("Lotto"), 8.25f)};
    const QString file = cartella.file(QStringLiteral("linee.lpp"));
    // Written straight to a file through SalvaModulo, not through the designer, so the designer's
    // open and save are what the loop checks.
    ASSERT_TRUE(SalvaModulo(file, oggettimodulo::ModuloA4(oggetti)));

    apri(file);
    ASSERT_EQ(p.NumObj(), oggetti.size());
    EXPECT_EQ(p.LbShape1(1)->Height(), 0.0f);
    EXPECT_EQ(p.LbShape1(2)->Width(), 6.0f);
    EXPECT_EQ(p.LbShape1(4)->FontSize(), 0.0f);
    const std::optional<Modulo> copia = LeggiModuloDaFile(salvaConNome(QStringLiteral("copia.lpp")));
    ASSERT_TRUE(copia.has_value());
    ASSERT_EQ(copia->Oggetti.size(), oggetti.size());
    for (qsizetype i = 0; i < oggetti.size(); ++i) {
        // Object numbers from 1, as the designer counts them, so a failure names the object.
        SCOPED_TRACE(i + 1);
        const OggettoModulo &a = oggetti[i], &b = copia->Oggetti[i];
        EXPECT_EQ(b.Shape, a.Shape);
        EXPECT_EQ(b.BorderWidth, a.BorderWidth);
        EXPECT_EQ(b.Left, a.Left);
        EXPECT_EQ(b.Top, a.Top);
        EXPECT_EQ(b.FontSize, a.FontSize);
        if (a.Shape == Testo) { // a text is sized from its caption
            EXPECT_EQ(b.FontName, a.FontName);
        } else {
            EXPECT_EQ(b.Width, a.Width);
            EXPECT_EQ(b.Height, a.Height);
        }
    }
    EXPECT_TRUE(messaggi.messages.isEmpty()) << testi().join('|').toStdString();
}

TEST_F(FileTest, OpeningKeepsTheModifiedMarkAndAsksFirst)
{
    disegna();
    const QString file = salvaConNome(QStringLiteral("m.lpp"));
    // The page is marked before opening, so opening asks first.
    p.modificato = true;
    messaggi.answers = {platform::MsgAnswer::No};
    apri(file);
    // No answer: the page is not cleared.
    EXPECT_EQ(p.svuotamenti, 0);
    messaggi.answers = {platform::MsgAnswer::Yes};
    apri(file);
    EXPECT_EQ(p.svuotamenti, 1);
    // Opening after Yes clears the page once and sets it up once, and the mark stays.
    EXPECT_TRUE(p.modificato);
    EXPECT_EQ(p.reimpostazioni, 1);
    EXPECT_EQ(p.dialoghi.richieste.last().titolo, QStringLiteral("Apri file"));
    EXPECT_EQ(p.dialoghi.richieste.last().cartella, platform::ProgramFolder::file(QStringLiteral("Label")));
}

TEST_F(FileTest, RulerUnitsCarryTheMarginsAndComeBackOnOpening)
{
    // A page area of 100 x 150 with margins of -5 and -4.
    p.area = AreaPagina{100, 150, -5, -4};
    LbShape* r = p.aggiungi(Rettangolo, 0, 0, 110, 20);
    const QString file = salvaConNome(QStringLiteral("margini.lpp"));
    const auto modulo = LeggiModuloDaFile(file);
    ASSERT_TRUE(modulo);
    // The stored values shift by the margins: Left 0 is stored as 5 and Top 0 as 4, and the width
    // of 110 is stored as 100.
    EXPECT_FLOAT_EQ(modulo->Oggetti[0].Left, 5);
    EXPECT_FLOAT_EQ(modulo->Oggetti[0].Width, 100);
    EXPECT_FLOAT_EQ(modulo->Oggetti[0].Top, 4);
    Q_UNUSED(r);
    apri(file);
    // Opening turns the stored values back into 110 wide at left 0.
    EXPECT_NEAR(p.LbShape1(1)->Width(), 110, 1e-4);
    EXPECT_NEAR(p.LbShape1(1)->Left(), 0, 1e-4);
}

TEST_F(FileTest, BarcodeSamplesAreNotCopiedOutOfTheFile)
{
    nuovoTesto(Testo, QStringLiteral("<BC061520><02>"));
    const QString file = salvaConNome(QStringLiteral("bc.lpp"));
    // The temporary folder's files before opening, to show that opening adds none.
    const QStringList prima = QDir(GetTempDir()).entryList(QDir::Files);
    apri(file);
    EXPECT_EQ(QDir(GetTempDir()).entryList(QDir::Files), prima);
    EXPECT_EQ(CampioneDaPercorso(p.LbShape1(1)->PathImmagine()), CampioneBarcode::LineareOrizzontale);
    EXPECT_EQ(p.LbShape1(1)->Height(), 15); // a linear sample takes its caption's height in millimetres
    EXPECT_TRUE(messaggi.messages.isEmpty()) << testi().join('|').toStdString();
}

// A file without the layout signature gets the exclamation box "File non riconosciuto"; a layout file
// that is damaged gets the error box with the reason. Either way the page stays empty.
TEST_F(FileTest, AFileThatIsNoLayoutGivesTheErrorBoxAndAnEmptyPage)
{
    disegna();
    const QString buono = salvaConNome(QStringLiteral("buono.lpp"));
    QByteArray dati = testsupport::readAll(buono);
    const QString estraneo = cartella.file(QStringLiteral("estraneo.lpp"));
    // The first 16 bytes, the layout signature, are replaced by another text, so the file is not
    // recognised.
    testsupport::writeAll(estraneo, QByteArray("lumoprintpreview") + dati.mid(16));
    const QString rotto = cartella.file(QStringLiteral("rotto.lpp"));
    // The 30-byte header, one whole 606-byte record and 100 bytes of the next: a layout that
    // declares 10 objects but holds 1 complete.
    testsupport::writeAll(rotto, dati.left(30 + 606 + 100));

    for (const QString& file : {estraneo, rotto}) {
        messaggi.messages.clear();
        apri(file);
        EXPECT_EQ(p.NumObj(), 0);
        // A failed open leaves the page empty, keeps the last good file as the current one and
        // does not mark the page.
        EXPECT_EQ(p.fileCorrente, buono);
        EXPECT_FALSE(p.modificato);
        ASSERT_EQ(messaggi.messages.size(), 1);
    }
    // The messages are cleared on each pass, so this one is the damaged file's.
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messaggi.messages[0].title, QStringLiteral("F_CreaModulo.ApriFileRpt"));
    EXPECT_EQ(messaggi.messages[0].text,
              QStringLiteral("321- Il file del modulo è danneggiato: dichiara 10 oggetti ma ne contiene 1 completo."));
    messaggi.messages.clear();
    apri(estraneo);
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messaggi.messages[0].title, platform::UserSettings::Applicazione);
    EXPECT_EQ(messaggi.messages[0].text, QStringLiteral("File non riconosciuto"));
}

TEST_F(FileTest, SavingWithoutAFileAsksEveryTimeAndAnEmptyPageIsRefused)
{
    // An empty page is refused before any dialog opens.
    EXPECT_FALSE(comandi.ExpCodeSuFile(QString(), true));
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messaggi.messages[0].title, QStringLiteral("F_CreaModulo.ExpCodeSuFile"));
    EXPECT_EQ(messaggi.messages[0].text, QStringLiteral("5- Nessun oggetto presente impossibile salvare"));
    EXPECT_TRUE(p.dialoghi.richieste.isEmpty());

    p.aggiungi(Rettangolo, 10, 10, 20, 20);
    p.modificato = true;
    const QString file = cartella.file(QStringLiteral("a.lpp"));
    // The save dialog answers first with the file, then with an empty name for the second Salva.
    p.dialoghi.file = {file, QString()};
    comandi.Salva();
    // One rectangle: the 30-byte header and one 606-byte record.
    EXPECT_EQ(testsupport::readAll(file).size(), 636);
    EXPECT_FALSE(p.modificato);
    // This Salva leaves the current file empty, so the next Salva asks again.
    EXPECT_EQ(p.fileCorrente, QString());
    p.modificato = true;
    comandi.Salva(); // asked again, cancelled
    EXPECT_TRUE(p.modificato);
    ASSERT_EQ(p.dialoghi.richieste.size(), 2);
    EXPECT_EQ(p.dialoghi.richieste[1].titolo, QStringLiteral("Salva file"));
    EXPECT_EQ(p.dialoghi.richieste[1].filtro, QStringLiteral("Moduli per LumoPrintPreview (*.lpp)|*.lpp"));
    EXPECT_EQ(p.dialoghi.richieste[1].estensione, QStringLiteral(".lpp"));
}

TEST_F(FileTest, ATargetThatCannotBeReplacedIsReportedAndLeftAlone)
{
    p.aggiungi(Rettangolo, 10, 10, 20, 20);
    p.modificato = true;
    const QString cartellaBersaglio = cartella.file(QStringLiteral("occupato.lpp"));
    // A folder with something in it, where the layout file should go, cannot be replaced.
    QDir().mkpath(cartellaBersaglio + QStringLiteral("/dentro"));
    EXPECT_FALSE(comandi.ExpCodeSuFile(cartellaBersaglio, true));
    ASSERT_FALSE(messaggi.messages.isEmpty());
    EXPECT_EQ(messaggi.messages.last().text, QStringLiteral("Impossibile sovrascrivere !"));
    EXPECT_EQ(messaggi.messages.last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(QFileInfo(cartellaBersaglio + QStringLiteral("/dentro")).isDir());
    EXPECT_TRUE(p.modificato);
    // Nothing half-written beside it.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList());
}

// "Salva con nome" over a layout on a disk that fills up part way: the error box, the old layout whole,
// and the page still marked as not saved, with its current file unchanged.
TEST_F(FileTest, ASaveTheDiskCannotHoldLeavesTheOldLayoutWhole)
{
    disegna();
    // Five more rectangles make the layout larger than the 4096 bytes the disk limit lets through.
    for (int i = 0; i < 5; ++i)
        comandi.AddShape(Rettangolo);
    const QString vecchio = salvaConNome(QStringLiteral("Logistica.lpp"));
    comandi.AddShape(Rettangolo);
    const QByteArray prima = testsupport::readAll(vecchio);
    ASSERT_GT(prima.size(), 8000);
    p.modificato = true;
    // Another current file, to show that the failed save does not change it.
    p.fileCorrente = QStringLiteral("altro.lpp");
    {
        // For this scope a file may grow to at most 4096 bytes; the layout is over 8000.
        const LimiteFile disco(4096);
        p.dialoghi.file = {vecchio};
        comandi.SalvaConNome();
    }
    EXPECT_TRUE(testsupport::readAll(vecchio) == prima);
    EXPECT_TRUE(p.modificato);
    EXPECT_EQ(p.fileCorrente, QStringLiteral("altro.lpp"));
    ASSERT_EQ(messaggi.messages.size(), 1) << testi().join('|').toStdString();
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messaggi.messages[0].title, QStringLiteral("F_CreaModulo.ExpCodeSuFile"));
    EXPECT_TRUE(messaggi.messages[0].text.startsWith(QStringLiteral("75- ")))
        << messaggi.messages[0].text.toStdString();
    EXPECT_TRUE(messaggi.messages[0].text.contains(QStringLiteral("Logistica.lpp")));
    // Neither the target nor a hidden or partial file beside it is left except the old layout
    // itself.
    EXPECT_EQ(QDir(cartella.path())
                  .entryList({QStringLiteral("*.lpp*"), QStringLiteral(".*lpp*")}, QDir::Files | QDir::Hidden),
              QStringList{"Logistica.lpp"});
}

// ---- Test print --------------------------------------------------------------------------------------------------

TEST_F(FileTest, TheTestPrintShowsThePageWithTheSampleDataInThePreview)
{
    // An empty page prints nothing and leaves no temporary layout file behind.
    comandi.StampaRpt();
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, QStringLiteral("Nessun oggetto presente impossibile stampare"));
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(QFile::exists(GetTempDir() + QStringLiteral("StModLPP.tmp")));

    LumoPrint motore;
    p.motore = &motore;
    // The sample value for field 10, which the caption "Lotto <10>" shows in the preview.
    p.dati[10] = QStringLiteral("L240517");
    nuovoTesto(Testo, QStringLiteral("Lotto <10>"));
    p.aggiungi(Rettangolo, 5, 30, 40, 10);
    p.modificato = true;
    QStringList testiVisti;
    int pagine = 0;
    // The preview hook gets the engine in place of a window: it counts the pages and gathers every
    // text among the first five parameters of the current page's commands.
    LumoPrint::ImpostaFinestraAnteprima([&](LumoPrint& m) {
        pagine = m.PagineTotAnteprima();
        for (const ClsComandi& c : m.PaginaCorrente()->Param())
            for (int n = 1; n <= 5; ++n)
                if (std::holds_alternative<QString>(c.P(n)))
                    testiVisti << std::get<QString>(c.P(n));
    });
    comandi.StampaRpt();
    // The hook is cleared so it reaches no later test.
    LumoPrint::ImpostaFinestraAnteprima({});
    EXPECT_EQ(pagine, 1);
    EXPECT_TRUE(testiVisti.contains(QStringLiteral("Lotto L240517"))) << testiVisti.join('|').toStdString();
    EXPECT_TRUE(QFile::exists(GetTempDir() + QStringLiteral("StModLPP.tmp")));
    // The test print leaves the mark and the current file as they were.
    EXPECT_TRUE(p.modificato);
    EXPECT_EQ(p.fileCorrente, QString());
}

// ---- Code export ---------------------------------------------------------------------------------------------------

TEST(CodiceModuloTest, ARectangleGivesTheProcedureWordForWord)
{
    OggettoModulo r;
    r.Left = 10;
    r.Top = 20;
    r.Width = 30.5f;
    r.Height = 15;
    const QString atteso = QStringLiteral("Sub StampaModulo_XXX (PR as LumoPrint)\r\n"
                                          "\r\n"
                                          "' Incollare questa procedura nel progetto\r\n"
                                          "' PR --> Oggetto LumoPrint che esegue la stampa\r\n"
                                          "\r\n"
                                          "\tOn Error Resume Next\r\n"
                                          "\tWith PR\r\n"
                                          "\t\t.Forecolor = 0\r\n"
                                          "\t\t.DrawWidth = 1\r\n"
                                          "\t\t.DrawStyle = 0\r\n"
                                          "\t\t.PrintShape 10,20,30.5,15\r\n"
                                          "\tEnd With\r\n"
                                          "End Sub\r\n");
    // Every line ends in CR LF, with tabs for the nesting.
    EXPECT_EQ(ComandiDesigner::CodiceModulo({r}), atteso);
}

TEST(CodiceModuloTest, KindsAndQuotesAsTheProcedureNeedsThem)
{
    OggettoModulo cerchio;
    cerchio.Shape = Cerchio;
    cerchio.Width = 20;
    OggettoModulo verticale;
    verticale.Shape = TestoVerticale;
    verticale.Top = 40;
    verticale.Height = 25;
    verticale.FontName = QStringLiteral("Arial");
    verticale.FontSize = 8.25f;
    verticale.FontBold = true;
    verticale.Caption = QStringLiteral("Peso \"netto\"");
    OggettoModulo foto;
    foto.Shape = Immagine;
    foto.PathImmagine = QStringLiteral("/img/a.bmp");
    const QString testo = ComandiDesigner::CodiceModulo({cerchio, verticale, foto, foto});
    // A circle 20 wide at 0, 0 with height 0 gives five numbers in PrintShape.
    EXPECT_TRUE(testo.contains(QStringLiteral("\t\t.PrintShape 0,0,20,0,10\r\n")));
    // FontBold true is written as -1.
    EXPECT_TRUE(testo.contains(QStringLiteral("\t\t.Fontsize = 8.25\r\n\t\t.FontBold = -1\r\n")));
    // A vertical text is printed rotated by 90 at its top plus its height, 40 + 25 = 65, with its
    // inner quotes doubled.
    EXPECT_TRUE(testo.contains(QStringLiteral("\t\t.PrintRuotato 0,65,90,\"Peso \"\"netto\"\"\"\r\n")));
    EXPECT_TRUE(testo.contains(QStringLiteral("\t' **** ATTENZIONE ****  \r\n")));
    // The second picture gets its own picture object, loaded from the picture's path, with a
    // warning line before it.
    EXPECT_TRUE(
        testo.contains(QStringLiteral("\t\tLoad ImgXXX(1)\r\n\t\tImgXXX(1).Picture =LoadPicture(\"/img/a.bmp\")")));
    EXPECT_TRUE(testo.contains(QStringLiteral("\t\t.PrintPicture 0,0,ImgXXX(0),0,0\r\n\r\n")));
}

TEST_F(ComandiTest, TheExportIsWrittenOpenedAndKeptUntilTheDesignerCloses)
{
    comandi.ExpCode();
    // An empty page refuses the export with a message.
    EXPECT_EQ(testi(), QStringList{QStringLiteral("Nessun oggetto presente , impossibile esportare il codice")});

    // The fixed clock gives the file name: day, month, year, hour, minute and second as digits.
    platform::Clock::setFixed(QDateTime(QDate(2024, 5, 17), QTime(8, 5, 9)));
    p.aggiungi(Rettangolo, 10, 20, 30.5f, 15);
    QString file;
    {
        // A commands object of its own, so that its destruction at the end of this scope can be
        // checked.
        ComandiDesigner esportazione(p);
        esportazione.ExpCode();
        file = cartella.file(QStringLiteral("CodicePerCreazioneModulo_17052024080509.txt"));
        ASSERT_EQ(esportazione.FileEsportati(), QStringList{file});
        // The written file is opened as a document.
        EXPECT_EQ(p.dialoghi.richieste.last().tipo, QStringLiteral("documento"));
        EXPECT_EQ(p.dialoghi.richieste.last().testo, file);
        EXPECT_TRUE(testsupport::readAll(file).contains(".PrintShape 10,20,30.5,15\r\n"));
        // The same second gives the same name, so the list still holds one file.
        esportazione.ExpCode(); // the same second: the older file is replaced
        EXPECT_EQ(esportazione.FileEsportati().size(), 1);
    }
    // Destroying the commands object deletes the files it exported, and exporting never marks the
    // page.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(p.modificato);
}

// An export the disk cannot hold: the error box, no cut file left and nothing opened.
TEST_F(ComandiTest, AnExportTheDiskCannotHoldIsReportedAndNotOpened)
{
    platform::Clock::setFixed(QDateTime(QDate(2024, 5, 17), QTime(8, 5, 9)));
    // Forty long texts make the export larger than the 4096 bytes the disk limit lets through.
    for (int i = 0; i < 40; ++i)
        nuovoTesto(Testo, QStringLiteral("Campo numero %1 con un testo lungo").arg(i));
    const int richieste = p.dialoghi.richieste.size();
    {
        const LimiteFile disco(4096);
        comandi.ExpCode();
    }
    // The clock goes back to the real time before the checks.
    platform::Clock::reset();
    const QString file = cartella.file(QStringLiteral("CodicePerCreazioneModulo_17052024080509.txt"));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(comandi.FileEsportati().isEmpty());
    // The failed export opens no document.
    EXPECT_EQ(p.dialoghi.richieste.size(), richieste); // nothing opened
    ASSERT_EQ(messaggi.messages.size(), 1) << testi().join('|').toStdString();
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messaggi.messages[0].title, QStringLiteral("F_CreaModulo.ExpCode"));
    EXPECT_TRUE(messaggi.messages[0].text.contains(QFileInfo(file).fileName()))
        << messaggi.messages[0].text.toStdString();
    // No cut file, hidden or not, is left in the folder.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
