// The export of a layout as the text of a procedure that draws it through the print engine's members.

#include "EsportazioneCodice.h"

#include "FileDesigner.h"
#include "LbShape.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"
#include "platform/SalvaFile.h"
#include "platform/UserSettings.h"
#include "print/ErroreStampa.h"
#include "print/Mod_Funzioni.h"

#include <QFile>

namespace {

using namespace FormaModulo;

const QString CrLf = QStringLiteral("\r\n");

// A text between double quotes, its own quotes doubled so that the procedure reads it back whole.
QString tra(const QString& testo)
{
    QString t = testo;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString booleano(bool v)
{
    // The procedure's true is -1 and its false is 0.
    return v ? QStringLiteral("-1") : QStringLiteral("0");
}

} // namespace

EsportazioneCodice::EsportazioneCodice(PaginaDesigner& pagina, const FileDesigner& file)
    : pagina_(pagina)
    , file_(file)
{
}

// The window must keep the page and the file alive while this instance holds references to them.
EsportazioneCodice::~EsportazioneCodice()
{
    // The viewer has had the export files since the export; the designer closing is their end.
    for (const QString& file : std::as_const(fileEsportati_))
        QFile::remove(file);
}

QString EsportazioneCodice::CodiceModulo(const QList<OggettoModulo>& oggetti)
{
    QStringList righe;
    righe << QStringLiteral("Sub StampaModulo_XXX (PR as LumoPrint)") << QString()
          << QStringLiteral("' Incollare questa procedura nel progetto")
          << QStringLiteral("' PR --> Oggetto LumoPrint che esegue la stampa") << QString();
    // The warning block about ImgXXX is written only when at least one object is a picture.
    const bool immagini = std::any_of(oggetti.cbegin(), oggetti.cend(),
                                      [](const OggettoModulo& o) { return o.Shape == Immagine; });
    const QString t1 = QStringLiteral("\t");
    const QString t2 = QStringLiteral("\t\t");
    if (immagini) {
        righe << t1 + QStringLiteral("' **** ATTENZIONE ****  ")
              << t1 + QStringLiteral("'               Per consentire la  stampa delle immagini è necessario che ")
              << t1 + QStringLiteral("'               sul form sia presente un array di controlli Image il cui ")
              << t1 + QStringLiteral("'               nome sia ImgXXX e in cui sia presente l'indice 0")
              << t1 + QStringLiteral("'               i controlli ImgXXX necessari verranno caricati a runtime ")
              << QString();
    }
    righe << t1 + QStringLiteral("On Error Resume Next") << t1 + QStringLiteral("With PR");

    // `k` counts pictures only, so the first picture loads ImgXXX(0), the second ImgXXX(1), and so
    // on.
    int k = 0;
    for (const OggettoModulo& o : oggetti) {
        const QString L = DotDecimal(o.Left), T = DotDecimal(o.Top), W = DotDecimal(o.Width), H = DotDecimal(o.Height);
        // The pen's colour, width and style are written for every object, including texts and
        // pictures.
        righe << t2 + QStringLiteral(".Forecolor = ") + QString::number(o.BorderColor)
              << t2 + QStringLiteral(".DrawWidth = ") + QString::number(o.BorderWidth)
              << t2 + QStringLiteral(".DrawStyle = ") + QString::number(o.BorderStyle);
        // The font lines are written only before a text, horizontal or vertical.
        const auto font = [&] {
            righe << t2 + QStringLiteral(".FontName = ") + tra(o.FontName)
                  << t2 + QStringLiteral(".Fontsize = ") + DotDecimal(o.FontSize)
                  << t2 + QStringLiteral(".FontBold = ") + booleano(o.FontBold)
                  << t2 + QStringLiteral(".FontItalic = ") + booleano(o.FontItalic)
                  << t2 + QStringLiteral(".FontUnderline = ") + booleano(o.FontUnderline);
        };
        const QString forma = t2 + QStringLiteral(".PrintShape ") + L + QLatin1Char(',') + T + QLatin1Char(',');
        switch (o.Shape) {
        case Rettangolo:
            righe << forma + W + QLatin1Char(',') + H;
            break;
        case Cerchio:
            // A circle's fourth argument is half its width, so a width of 20 gives 10.
            righe << forma + W + QLatin1Char(',') + H + QLatin1Char(',') + DotDecimal(o.Width / 2.0f);
            break;
        case RettangoloArrotondato:
            righe << forma + W + QLatin1Char(',') + H + QStringLiteral(",1");
            break;
        case LineaOrizzontale:
            // A horizontal line has 0 for its height, and a vertical one 0 for its width.
            righe << forma + W + QStringLiteral(",0");
            break;
        case LineaVerticale:
            righe << forma + QStringLiteral("0,") + H;
            break;
        case Testo:
            font();
            righe << t2 + QStringLiteral(".PrintLeft ") + L + QLatin1Char(',') + T + QLatin1Char(',') + tra(o.Caption);
            break;
        case TestoVerticale:
            font();
            // A vertical text starts at the object's bottom edge and is rotated 90 degrees. For
            // example, Top 10 and Height 30 give 40.
            righe << t2 + QStringLiteral(".PrintRuotato ") + L + QLatin1Char(',') + DotDecimal(o.Top + o.Height)
                         + QStringLiteral(",90,") + tra(o.Caption);
            break;
        case Immagine: {
            const QString img = QStringLiteral("ImgXXX(") + QString::number(k) + QLatin1Char(')');
            // Each picture takes three lines: load the control, load its picture, then print it
            // with height given before width. A blank line follows.
            righe << t2 + QStringLiteral("Load ") + img
                  << t2 + img + QStringLiteral(".Picture =LoadPicture(") + tra(o.PathImmagine) + QLatin1Char(')')
                  << t2 + QStringLiteral(".PrintPicture ") + L + QLatin1Char(',') + T + QLatin1Char(',') + img
                         + QLatin1Char(',') + H + QLatin1Char(',') + W
                  << QString();
            ++k;
            break;
        }
        // Any other shape gets only its pen lines.
        default:
            break;
        }
    }
    righe << t1 + QStringLiteral("End With") << QStringLiteral("End Sub");
    // The final CrLf makes "End Sub" end its line too.
    return righe.join(CrLf) + CrLf;
}

void EsportazioneCodice::ExpCode()
{
    // With no objects, no file is written and no viewer is opened.
    if (pagina_.NumObj() < 1) {
        platform::msgBox(platform::MsgIcon::Exclamation, platform::UserSettings::Applicazione,
                         QStringLiteral("Nessun oggetto presente , impossibile esportare il codice"));
        return;
    }
    const QString testo = CodiceModulo(file_.ModuloPagina().Oggetti);
    // The name carries the time to the second, so each export usually gets its own file in the
    // program folder.
    const QString file = AddBackslash(platform::ProgramFolder::path()) + QStringLiteral("CodicePerCreazioneModulo_")
                         + platform::Clock::now().toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".txt");
    // If the old file cannot be removed, nothing is written and no message is shown here.
    if (!KillFile(file))
        return;
    const QByteArray dati = platform::cp1252::encode(testo);
    const platform::EsitoSalvataggio esito = platform::SalvaFile(file, dati);
    if (!esito.riuscito()) {
        // A failed save is reported as error 75 with the platform's message for that file.
        MostraErroreRoutine(QStringLiteral("F_CreaModulo.ExpCode"),
                            ErroreStampa(75, platform::MessaggioSalvataggio(file, esito)));
        return;
    }
    // The name is recorded once, so the destructor removes it once, even when two exports fall in
    // the same second.
    if (!fileEsportati_.contains(file))
        fileEsportati_.append(file);
    // Whether the viewer opened is not checked, and the file is kept either way.
    pagina_.Dialoghi().ApriDocumento(file);
}
