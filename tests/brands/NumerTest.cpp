// The numerator form frmNumer's logic: the example SSCC from the composition the print run uses, the
// formats of the code boxes, the checks in their order (none of which lets through a row whose parts
// cannot make an 18-digit SSCC), the zero padding on save, and the delete with confirmation.

#include "BrandFixture.h"

#include "brands/LogicaNumer.h"
#include "model/Gs1.h"

namespace {

using brandtest::BrandFixture;
using platform::MsgAnswer;

// Each test drives a single LogicaNumer, so every apri replaces the boxes of the numerator opened
// before it, and the cases of one test run against whatever the last open or assignment left.
class NumerTest : public BrandFixture
{
protected:
    // Records a failure when the numerator cannot be opened but still returns the logic, so a
    // chained call such as campi() goes on and the later expectations report what went wrong.
    LogicaNumer& apri(const QString& nome)
    {
        EXPECT_TRUE(logica.apri(nome));
        return logica;
    }
    LogicaNumer logica;
};

TEST_F(NumerTest, TheExampleIsTheCompositionOfTheBoxesAsNumbers)
{
    // Boxes are given in CampiNumer's order; the first two are the name and description and the
    // last is the example, which aggregate initialisation leaves empty, and {} leaves every box
    // empty. The 18 digits read as extension 1, nation 2, company 5, station 3, serial 6 and a
    // check digit: "8" becomes "08", "1234" becomes "01234", "1" becomes "001" and 42 becomes
    // "000042", followed by check digit 6.
    struct Caso
    {
        const char* nome;
        CampiNumer caselle;
        const char* esempio;
    } casi[] = {
        {"parts and serial", {"", "", "3", "80", "12345", "001", "42", ""}, "380123450010000423"},
        {"all empty", {}, "000000000000000000"},
        {"short parts padded", {"", "", "3", "8", "1234", "1", "42", ""}, "308012340010000426"},
        {"a fraction rounds", {"", "", "3", "80", "12345", "001", "41.5", ""}, "380123450010000423"},
        {"negative serial reads as 0", {"", "", "3", "80", "12345", "001", "-5", ""}, "380123450010000003"},
    };
    for (const Caso& c : casi) {
        // Names the case in any failure raised inside this iteration, since all cases share one
        // loop.
        SCOPED_TRACE(c.nome);
        // The whole struct is assigned, so no box typed in an earlier case survives into this one.
        logica.campi() = c.caselle;
        logica.aggiornaEsempio();
        EXPECT_EQ(logica.campi().esempioSSCC, c.esempio);
    }
    // With well-formed parts it is the print run's SSCC of that serial.
    EXPECT_EQ(UnisciSSCC({"3", "80", "12345", "001"}, "000042"), ComponiSSCC({"3", "80", "12345", "001"}, 42).sscc);
}

TEST_F(NumerTest, OpeningAStoredAndANewNumerator)
{
    {
        platform::Database db = ApriDataBase();
        // A trailing blank in the company and a NULL serial: the open trims the one and reads the
        // other as 0, so the example is 3, 80, 01234, 001, 000000 and check digit 2.
        db.exec("UPDATE Numeratori SET Azienda = '1234 ', Numero = NULL WHERE Nome = 'NUM2'");
    }
    const CampiNumer& c = apri("NUM2").campi();
    EXPECT_EQ(c.descri, "Secondo");
    EXPECT_EQ(c.cdAzienda, "1234");
    EXPECT_EQ(c.txtSSCC, "000000");
    EXPECT_EQ(c.esempioSSCC, "380012340010000002"); // the company part shown padded

    // A name with no stored row opens a new numerator with only its name filled in.
    const CampiNumer& n = apri("NUOVO").campi();
    EXPECT_EQ(n.cdNome, "NUOVO");
    EXPECT_EQ(n.descri + n.cdSSCC + n.cdNazione + n.cdAzienda + n.cdLinea + n.txtSSCC, "");
    EXPECT_EQ(n.esempioSSCC, "000000000000000000");
    // Saving that empty new numerator stops at the description, the first check a named row can
    // fail, and puts the focus there.
    EXPECT_FALSE(logica.aggiorna());
    EXPECT_EQ(testi(), QStringList({"Tabella Numerazioni: Immettere la Descrizione"}));
    EXPECT_EQ(logica.fuoco(), "descri");
}

// A name typed in another case that folds to a stored one ("NUMSS" to "numß") opens that row, and its
// locked box shows the name as stored, so that the operator sees the row exists; the save rewrites it.
TEST_F(NumerTest, ANameInAnotherCaseShowsTheStoredNameAndSavesThatRow)
{
    {
        platform::Database db = ApriDataBase();
        SalvaNumeratore(db, brandtest::numeratore(QStringLiteral("numß"), QStringLiteral("Con la esse")));
    }
    // Opened by a name that differs from the stored one; cdNome afterwards holds the stored
    // spelling.
    CampiNumer& c = apri("NUMSS").campi();
    EXPECT_EQ(c.cdNome, "numß");
    EXPECT_EQ(c.descri, "Con la esse");
    c.descri = QStringLiteral("Rinominato");
    ASSERT_TRUE(logica.aggiorna()) << testi().join(" | ").toStdString();
    platform::Database db = ApriDataBase();
    // Three rows: the fixture's NUM1 and NUM2 plus the numß row, so the save updated that row and
    // inserted none.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Numeratori").toInt(), 3);
    EXPECT_EQ(TrovaNumeratore(db, "numß")->Nome, "numß");
    EXPECT_EQ(TrovaNumeratore(db, "numß")->Descrizione, "Rinominato");
}

TEST_F(NumerTest, LeavingACodeBoxWritesItsNumberInItsWidth)
{
    apri("NUM1");
    CampiNumer& c = logica.campi();
    // Each case types text into one box through a member pointer, leaves that box and checks the
    // text left behind. The widths seen here are nation 2, station 3, company 5 and serial 6. Only
    // the leading digits count ("12abc" gives 12), and cdSSCC is not padded.
    struct Caso
    {
        const char* box;
        QString CampiNumer::*campo;
        const char* digitato;
        const char* lasciato;
    } casi[] = {
        {"cdNazione", &CampiNumer::cdNazione, "8", "08"},
        {"cdLinea", &CampiNumer::cdLinea, "12", "012"},
        {"cdAzienda", &CampiNumer::cdAzienda, "", "00000"},
        {"txtSSCC", &CampiNumer::txtSSCC, "7", "000007"},
        {"cdSSCC", &CampiNumer::cdSSCC, "x", "x"},
        {"cdNazione", &CampiNumer::cdNazione, "12abc", "12"},
        // A negative code keeps its text: its zeros would not fit the box, and the save names it.
        {"cdNazione", &CampiNumer::cdNazione, "-3", "-3"},
        {"cdAzienda", &CampiNumer::cdAzienda, "-12", "-12"},
        {"cdLinea", &CampiNumer::cdLinea, "-1", "-1"},
        {"txtSSCC", &CampiNumer::txtSSCC, "-3", "-3"},
    };
    // The cases run in order on the same open numerator, and each one changes only the box it
    // names.
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.box) + " " + k.digitato);
        // Writes the member selected by the case's pointer, the way an operator types into that
        // box.
        c.*k.campo = QString::fromLatin1(k.digitato);
        logica.casellaLasciata(QString::fromLatin1(k.box));
        EXPECT_EQ(c.*k.campo, k.lasciato);
    }
    // The example follows.
    c = {"NUM1", "Primo", "3", "80", "12345", "001", "42", ""};
    // Leaving any code box recomputes the example; with these parts it matches the first case of
    // the example test.
    logica.casellaLasciata("cdLinea");
    EXPECT_EQ(c.esempioSSCC, "380123450010000423");
}

TEST_F(NumerTest, TheChecksRunInOrderAndNoneLetsABadSsccThrough)
{
    // Each row of boxes fails one check. Later boxes are also wrong in several cases ("blank
    // description" leaves every part empty), and only the first check's message appears, which
    // shows that the checks run in the listed order and stop at the first failure. An empty fuoco
    // means the logic reported no box to focus.
    struct Caso
    {
        const char* nome;
        CampiNumer caselle;
        const char* messaggio;
        const char* fuoco;
    } casi[] = {
        {"blank name", {"  ", "D", "3", "80", "12345", "001", "1", ""}, "Immettere il nome Numeratore", ""},
        {"blank description", {"NUM1", " ", "", "", "", "", "", ""}, "Immettere la Descrizione", "descri"},
        {"blank extension", {"NUM1", "D", " ", "", "", "", "", ""}, "Immettere il codice fisso SSCC", "cdSSCC"},
        {"letter as extension",
         {"NUM1", "D", "A", "80", "12345", "001", "1", ""},
         "Il codice fisso SSCC deve essere una cifra da 0 a 9",
         "cdSSCC"},
        {"blank nation", {"NUM1", "D", "3", "  ", "", "", "", ""}, "Immettere il codice Nazione EAN", "cdNazione"},
        {"nation not digits",
         {"NUM1", "D", "3", "8a", "12345", "001", "1", ""},
         "Il codice Nazione EAN deve contenere solo cifre",
         "cdNazione"},
        {"negative nation",
         {"NUM1", "D", "3", "-3", "12345", "001", "1", ""},
         "Il codice Nazione EAN non può essere negativo",
         "cdNazione"},
        {"blank company", {"NUM1", "D", "3", "80", "", "", "", ""}, "Immettere il codice Azienda EAN", "cdAzienda"},
        {"negative company",
         {"NUM1", "D", "3", "80", "-0001", "001", "1", ""},
         "Il codice Azienda EAN non può essere negativo",
         "cdAzienda"},
        {"blank station", {"NUM1", "D", "3", "80", "12345", "", "", ""}, "Immettere il codice Stazione EAN", "cdLinea"},
        {"station too long",
         {"NUM1", "D", "3", "80", "12345", "0012", "1", ""},
         "Il codice Stazione EAN deve avere al massimo 3 cifre",
         "cdLinea"},
        {"station with a blank",
         {"NUM1", "D", "3", "80", "12345", " 12", "1", ""},
         "Il codice Stazione EAN deve contenere solo cifre",
         "cdLinea"},
        {"negative last serial",
         {"NUM1", "D", "3", "80", "12345", "001", "-5", ""},
         "Il campo Ultimo SSCC non può essere negativo",
         "txtSSCC"},
    };
    // A snapshot of the table, compared after the loop to show that no refused save wrote
    // anything.
    const auto prima = contenuto("Numeratori");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Cleared for every case, so the size check below counts only this save's messages.
        messaggi.messages.clear();
        logica.campi() = c.caselle;
        EXPECT_FALSE(logica.aggiorna());
        // Exactly one message: a refused save shows a single critical box titled by the form.
        ASSERT_EQ(messaggi.messages.size(), 1);
        EXPECT_EQ(messaggi.messages[0].title, "Tabella Numerazioni");
        EXPECT_EQ(messaggi.messages[0].text, c.messaggio);
        EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(logica.fuoco(), c.fuoco);
    }
    EXPECT_EQ(contenuto("Numeratori"), prima);
}

TEST_F(NumerTest, SaveWritesThePartsPaddedAndTheSerialAsANumber)
{
    {
        platform::Database db = ApriDataBase();
        // Company and station stored short, to see the save pad parts the operator never touched.
        db.exec("UPDATE Numeratori SET Azienda = '123', Differ = '7' WHERE Nome = 'NUM2'");
    }
    // Boxes never entered: the save pads them, and writes the zeros back into them.
    apri("NUM2");
    // Nothing was typed, yet the save pads the company to "00123" in both the box and the row, and
    // the station "7" to "007".
    ASSERT_TRUE(logica.aggiorna());
    EXPECT_EQ(logica.campi().cdAzienda, "00123");
    std::optional<Numeratore> n = numeratoreSalvato("NUM2");
    EXPECT_EQ(n->Azienda, "00123");
    EXPECT_EQ(n->Differ, "007");
    // The stored serial comes back unchanged: the numerator's serial is not altered by saving it.
    EXPECT_EQ(n->Numero, 41);

    // A new numerator, the serial never entered, is stored with 0; a name with an apostrophe just works.
    apri("DELL'ORTO");
    // The parts are typed short and the serial is empty; the save pads them to "08", "00001" and
    // "002" and stores the serial as 0.
    logica.campi() = {"DELL'ORTO", "Orto", "0", "8", "1", "2", "", ""};
    ASSERT_TRUE(logica.aggiorna());
    // Looked up in lower case and still found, so numeratoreSalvato matches the name whatever its
    // case.
    n = numeratoreSalvato("dell'orto");
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, (Numeratore{"DELL'ORTO", "Orto", "0", "08", "00001", "002", 0}));
    // The padded parts and the serial after 0 make an SSCC that ComponiSSCC accepts.
    EXPECT_TRUE(ComponiSSCC({n->Fisso, n->Nazione, n->Azienda, n->Differ}, ProssimoSeriale(n->Numero)).ok());

    // The name is never rewritten.
    apri("dell'orto").campi().txtSSCC = "12";
    // Opened in lower case, the row is saved with serial 12 while its name keeps the case it was
    // stored with.
    ASSERT_TRUE(logica.aggiorna());
    EXPECT_EQ(numeratoreSalvato("DELL'ORTO")->Numero, 12);
    EXPECT_EQ(numeratoreSalvato("DELL'ORTO")->Nome, "DELL'ORTO");
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

TEST_F(NumerTest, DeleteAsksAndRefusesANumeratorThatABrandNames)
{
    // The answers are used in order: Ok confirms deleting NUM1 and Ok dismisses the refusal, then
    // Cancel and Ok answer the two confirmation questions for NUM2.
    messaggi.answers = {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Cancel, MsgAnswer::Ok};
    apri("NUM1");
    // NUM1 is named by a brand, so after the confirmation the delete is refused and the row stays.
    EXPECT_FALSE(logica.elimina());
    EXPECT_TRUE(numeratoreSalvato("NUM1"));
    EXPECT_EQ(testi(), QStringList({"Tabella Numerazioni: Conferma eliminazione Numerazione ?",
                                    "Integrità referenziale: Codice utilizzato in altra tabella - non eliminabile"}));
    apri("NUM2");
    EXPECT_FALSE(logica.elimina()); // Cancel
    EXPECT_TRUE(numeratoreSalvato("NUM2"));
    // The second attempt is confirmed with Ok, so NUM2 is gone from the table.
    EXPECT_TRUE(logica.elimina());
    EXPECT_FALSE(numeratoreSalvato("NUM2"));
    // Never saved: closes without a question.
    messaggi.messages.clear();
    // MAI has no stored row: elimina returns true and asks nothing, because there is nothing to
    // delete.
    apri("MAI");
    EXPECT_TRUE(logica.elimina());
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

} // namespace
