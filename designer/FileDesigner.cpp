// The designer's layout files: "New", save (through a new file renamed over the old one), open, the
// unsaved-work question and the test print through the engine's preview.

#include "FileDesigner.h"

#include "CampioniBarcode.h"
#include "LbShape.h"
#include "OggettiDesigner.h"
#include "model/PercorsoModulo.h"
#include "model/Testo.h"
#include "platform/Messenger.h"
#include "platform/UserSettings.h"
#include "print/ErroreStampa.h"
#include "print/LumoPrint.h"
#include "print/Mod_Funzioni.h"
#include "print/ModuloStampa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

using namespace FormaModulo;

const QString FiltroModuli = QStringLiteral("Moduli per LumoPrintPreview (*.lpp)|*.lpp");
// Not a layout file, or one whose content does not hold together: the platform's "invalid file format".
constexpr int FormatoNonValido = 321;
constexpr int ErroreFile = 75;

void avviso(const QString& testo)
{
    platform::msgBox(platform::MsgIcon::Exclamation, platform::UserSettings::Applicazione, testo);
}

} // namespace

QString CaptionDesigner(const QString& fileModulo)
{
    const QString base = QStringLiteral("Utility di creazione moduli");
    return fileModulo.isEmpty() ? base : base + QStringLiteral(" - [") + fileModulo + QLatin1Char(']');
}

FileDesigner::FileDesigner(PaginaDesigner& pagina, OggettiDesigner& oggetti)
    : pagina_(pagina)
    , oggetti_(oggetti)
{
}

FileDesigner::~FileDesigner()
{
    dimenticaImmagini();
}

void FileDesigner::New()
{
    if (!VerificaNonSalvato())
        return;
    pagina_.ImpostaCaption(CaptionDesigner());
    pagina_.ImpostaFileModuloCorrente(QString());
    pagina_.ScaricaObj();
    oggetti_.DimenticaCopia();
    dimenticaImmagini();
    testataAperta_.reset();
}

// ---- The page as a layout ------------------------------------------------------------------------------------

namespace {
bool stessaPagina(const TestataModulo& a, const TestataModulo& b)
{
    return a.Orientation == b.Orientation && a.PaperSize == b.PaperSize && a.Width == b.Width && a.Height == b.Height;
}
} // namespace

TestataModulo FileDesigner::testataPagina() const
{
    const TestataModulo mostrata = pagina_.TestataStampante();
    if (testataAperta_ && stessaPagina(mostrata, testataAperta_->pagina))
        return testataAperta_->modulo;
    return mostrata;
}

Modulo FileDesigner::ModuloPagina(ImmaginiModulo* immagini) const
{
    Modulo modulo;
    modulo.Testata = testataPagina();
    const ScalaRighelli scala = pagina_.Righelli();
    for (const LbShape* o : pagina_.Oggetti()) {
        // A hidden object is no part of the layout (the array holds nothing else that is).
        if (o->isHidden())
            continue;
        OggettoModulo r;
        r.Shape = static_cast<qint16>(o->Shape());
        r.BorderStyle = static_cast<qint16>(o->BorderStyle());
        r.BorderWidth = static_cast<qint16>(o->BorderWidth());
        r.BorderColor = o->BorderColor();
        const QFont font = o->Font();
        r.FontName = font.family();
        r.FontSize = o->FontSize();
        r.FontBold = font.bold();
        r.FontItalic = font.italic();
        r.FontUnderline = font.underline();
        r.Caption = o->Caption();
        r.PathImmagine = o->PathImmagine();
        r.Left = scala.xVersoRighelli(o->Left());
        r.Top = scala.yVersoRighelli(o->Top());
        r.Width = scala.lunghezzaXVersoRighelli(o->Width());
        r.Height = scala.lunghezzaYVersoRighelli(o->Height());
        if (r.Shape == Immagine && immagini) {
            const auto salvata = immagini_.constFind(r.PathImmagine);
            if (salvata != immagini_.constEnd()) {
                r.PathImmagine = salvata->percorso;
                immagini->insert(modulo.Oggetti.size(), salvata->dati);
            }
        }
        modulo.Oggetti.append(r);
    }
    return modulo;
}

// ---- Save ------------------------------------------------------------------------------------------------------

bool FileDesigner::ExpCodeSuFile(const QString& sFileToSave, bool bDisabPulsSalva)
{
    const QString titolo = QStringLiteral("F_CreaModulo.ExpCodeSuFile");
    if (pagina_.NumObj() <= 0) {
        MostraErroreRoutine(titolo, ErroreStampa(ErroreStampa::ArgomentoNonValido,
                                                 QStringLiteral("Nessun oggetto presente impossibile salvare")));
        return false;
    }
    ImmaginiModulo immagini;
    const Modulo modulo = ModuloPagina(&immagini);
    ErroreModulo errore;
    const std::optional<QByteArray> dati = ScriviModulo(modulo, immagini, &errore);
    if (!dati) {
        MostraErroreRoutine(titolo, ErroreStampa(ErroreFile, errore.testo));
        return false;
    }

    QString file = sFileToSave;
    if (file.isEmpty())
        file = pagina_.FileModuloCorrente();
    if (file.isEmpty())
        file = pagina_.Dialoghi().FileDaSalvare(CartellaModuli(), QStringLiteral(".lpp"), FiltroModuli,
                                                QStringLiteral("Salva file"));
    if (file.isEmpty())
        return false;

    // Saved as every layout is: the old file stays whole until the new one is written out and synced.
    if (!SalvaModuloScritto(file, *dati, &errore)) {
        if (errore.tipo == ErroreModulo::Tipo::NonSovrascrivibile)
            avviso(QStringLiteral("Impossibile sovrascrivere !"));
        else
            MostraErroreRoutine(titolo, ErroreStampa(ErroreFile, errore.testo));
        return false;
    }
    if (bDisabPulsSalva)
        pagina_.ImpostaModificato(false);
    return true;
}

void FileDesigner::Salva()
{
    ExpCodeSuFile(QString(), true);
}

void FileDesigner::SalvaConNome()
{
    const QString file = pagina_.Dialoghi().FileDaSalvare(QDir::currentPath(), QStringLiteral(".lpp"), FiltroModuli,
                                                          QStringLiteral("Salva file"));
    if (file.isEmpty() || !ExpCodeSuFile(file, true))
        return;
    pagina_.ImpostaFileModuloCorrente(file);
    pagina_.ImpostaCaption(CaptionDesigner(file));
}

bool FileDesigner::VerificaNonSalvato()
{
    if (!pagina_.Modificato())
        return true;
    return platform::msgBox(platform::MsgIcon::Question, platform::UserSettings::Applicazione,
                            QStringLiteral("Il modulo corrente non è stato salvato. Continuare ?"),
                            platform::MsgButtons::YesNo)
           == platform::MsgAnswer::Yes;
}

// ---- Open --------------------------------------------------------------------------------------------------------

void FileDesigner::dimenticaImmagini()
{
    for (auto it = immagini_.cbegin(); it != immagini_.cend(); ++it)
        QFile::remove(it.key());
    immagini_.clear();
}

// The picture a record's object shows. A barcode's sample (and any sample path) is taken as it is: no
// file is read for it. A picture object whose designed file is gone shows the copy the layout carries,
// written under a name of the designer's own; the copy is remembered with its designed path, so saving
// writes the record as it was read.
QString FileDesigner::immagineDaModulo(const Modulo& modulo, qsizetype indice)
{
    const OggettoModulo& r = modulo.Oggetti.at(indice);
    const QString designato = TrimSpazi(r.PathImmagine);
    if (designato.isEmpty() || CampioneDaPercorso(designato) != CampioneBarcode::Nessuno || FileExists(designato))
        return designato;
    if (r.Shape != Immagine || r.LunghezzaImmagine <= 0)
        return designato;
    const std::optional<QByteArray> dati = modulo.immagine(indice);
    if (!dati)
        throw ErroreStampa(ErroreStampa::ArgomentoNonValido);
    QTemporaryFile copia(GetTempDir() + QStringLiteral("immagine-XXXXXX.tmp"));
    copia.setAutoRemove(false);
    if (!copia.open() || copia.write(*dati) != dati->size() || !copia.flush()) {
        copia.remove();
        throw ErroreStampa(ErroreFile);
    }
    copia.close();
    immagini_.insert(copia.fileName(), {r.PathImmagine, *dati});
    return copia.fileName();
}

bool FileDesigner::CaricaModulo(const Modulo& modulo)
{
    const ScalaRighelli scala = pagina_.Righelli();
    for (qsizetype i = 0; i < modulo.Oggetti.size(); ++i) {
        const OggettoModulo& r = modulo.Oggetti.at(i);
        const QString immagine = immagineDaModulo(modulo, i);
        LbShape* o = pagina_.CaricaLbShape1();
        // The order is the object's: a picture sizes a new object, a caption lays a text out.
        o->setShape(r.Shape);
        o->setBorderColor(r.BorderColor);
        o->setBorderStyle(r.BorderStyle);
        o->setBorderWidth(r.BorderWidth);
        QFont font = o->Font();
        font.setBold(r.FontBold);
        font.setItalic(r.FontItalic);
        font.setFamily(TrimSpazi(r.FontName));
        font.setUnderline(r.FontUnderline);
        o->setFont(font);
        o->setFontSize(r.FontSize);
        const float altezza = scala.lunghezzaYVersoMillimetri(r.Height);
        const float larghezza = scala.lunghezzaXVersoMillimetri(r.Width);
        o->setHeight(altezza);
        o->setPathImmagine(immagine);
        o->setWidth(larghezza);
        // The picture gave the object its own height: the stored one comes back.
        o->setHeight(altezza);
        o->setLeft(scala.xVersoMillimetri(r.Left));
        o->setTop(scala.yVersoMillimetri(r.Top));
        o->setCaption(TrimSpazi(r.Caption));
        const bool barcode = o->Caption().startsWith(QLatin1String("<BC"));
        if (barcode) {
            o->setBackColor(LbShape::Giallo);
            // The sample only: the field's box is the one stored, not one sized again from its caption.
            OggettiDesigner::ImpostaCampione(*o, o->Caption(), false);
        } else {
            o->setBackColor(LbShape::ColoreFacciaPulsante);
        }
        o->setEvidenziato(false);
        // Deselecting gives a line its pen's thickness, and a barcode field took the size of its sample
        // picture (the first it showed) or of its caption's text; the stored values come back, so that a
        // layout opened and saved again keeps them (a line stored 0 high, one 6 mm wide, a field 90 mm
        // wide).
        if (barcode) {
            o->setWidth(larghezza);
            o->setHeight(altezza);
        } else if (r.Shape == LineaOrizzontale) {
            o->setHeight(altezza);
        } else if (r.Shape == LineaVerticale) {
            o->setWidth(larghezza);
        }
        o->show();
    }
    return true;
}

void FileDesigner::ApriFileRpt()
{
    if (!VerificaNonSalvato())
        return;
    const QString file = pagina_.Dialoghi().FileDaAprire(CartellaModuli(), QStringLiteral(".lpp"), FiltroModuli,
                                                         QStringLiteral("Apri file"));
    if (file.isEmpty() || !FileExists(file))
        return;
    pagina_.ScaricaObj();
    oggetti_.DimenticaCopia();
    dimenticaImmagini();
    testataAperta_.reset();

    const QString titolo = QStringLiteral("F_CreaModulo.ApriFileRpt");
    ErroreModulo errore;
    const std::optional<Modulo> modulo = LeggiModuloDaFile(file, &errore);
    if (!modulo) {
        // Not a layout file at all: the plain warning. A layout file that cannot be read or holds no
        // layout: the error box with the reason.
        if (errore.tipo == ErroreModulo::Tipo::NonRiconosciuto) {
            avviso(errore.testo);
            return;
        }
        const int numero = errore.tipo == ErroreModulo::Tipo::Accesso ? ErroreFile : FormatoNonValido;
        MostraErroreRoutine(
            titolo,
            ErroreStampa(numero, errore.testo.isEmpty() ? QStringLiteral("File non riconosciuto") : errore.testo));
        return;
    }
    try {
        pagina_.ImpostaStampante(modulo->Testata);
        pagina_.ReimpostaPrinter();
        // A printer that refused the layout's orientation shows another page: that one is saved.
        if (const TestataModulo mostrata = pagina_.TestataStampante();
            mostrata.Orientation == modulo->Testata.Orientation)
            testataAperta_ = TestataAperta{modulo->Testata, mostrata};
        CaricaModulo(*modulo);
    } catch (const ErroreStampa& e) {
        // Half a layout is worse than none: the page is emptied again.
        pagina_.ScaricaObj();
        dimenticaImmagini();
        MostraErroreRoutine(titolo, e);
        return;
    }
    pagina_.ImpostaFileModuloCorrente(file);
    pagina_.ImpostaCaption(CaptionDesigner(file));
}

// ---- Test print ------------------------------------------------------------------------------------------------

void FileDesigner::StampaRpt()
{
    if (pagina_.NumObj() <= 0) {
        avviso(QStringLiteral("Nessun oggetto presente impossibile stampare"));
        return;
    }
    // A fixed name inside the process's own temporary folder: replaced at each test print.
    const QString file = GetTempDir() + QStringLiteral("StModLPP.tmp");
    if (!ExpCodeSuFile(file, false))
        return;
    const QString titolo = QStringLiteral("F_CreaModulo.StampaRpt");
    // What was written is what is checked and printed, as in a print run.
    ErroreModulo errore;
    const std::optional<Modulo> modulo = LeggiModuloDaFile(file, &errore);
    if (!modulo) {
        MostraErroreRoutine(titolo, ErroreStampa(ErroreFile, errore.testo));
        return;
    }
    // The label the run would refuse is not shown as if it printed: the engine would leave out what the
    // run refuses, and one failure between two texts it would not even report.
    const QString nome = pagina_.FileModuloCorrente().isEmpty() ? QStringLiteral("senza nome")
                                                                : GetFileName(pagina_.FileModuloCorrente());
    QString rifiuto = ModuloNonStampabile(nome, *modulo);
    if (rifiuto.isEmpty())
        rifiuto = BarcodeModuloNonStampabile(nome, *modulo, pagina_.DatiProva());
    if (rifiuto.isEmpty())
        rifiuto = TestoModuloNonStampabile(nome, *modulo, pagina_.DatiProva());
    if (!rifiuto.isEmpty()) {
        platform::msgBox(platform::MsgIcon::Critical, titolo, rifiuto);
        return;
    }
    LumoPrint& motore = pagina_.Motore();
    try {
        motore.setAnteprima(true);
        motore.PrintModulo(*modulo, pagina_.DatiProva());
        motore.EndDoc();
    } catch (const ErroreStampa& e) {
        motore.setAnteprima(false);
        MostraErroreRoutine(titolo, e);
    }
}
