// The replay of recorded pages: into the preview's page picture at a zoom, or onto the printer. Both call
// the engine's own members with recording off, so a replayed page is drawn exactly as the same calls
// would have drawn it directly, and the non-printable offset is added by those members, never here.
#include "LumoPrint.h"

#include "ErroreStampa.h"
#include "Stampanti.h"
#include "Superficie.h"
#include "model/Testo.h"

#include <QCursor>
#include <QGuiApplication>

#include <limits>

namespace {

constexpr int IndiceNonCompreso = 9;

qint16 intero16(double valore)
{
    const qint64 v = ArrotondaPari(valore);
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        throw ErroreStampa(6);
    return static_cast<qint16>(v);
}

// The hourglass while a page is drawn into the preview.
struct Clessidra
{
    Clessidra()
    {
        if (qGuiApp)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~Clessidra()
    {
        if (qGuiApp)
            QGuiApplication::restoreOverrideCursor();
    }
};

} // namespace

double LumoPrint::ScalaZoom(double valore, qint32 zoom)
{
    const double s = valore * ((zoom - 100) / 100.0) + valore;
    return s >= 1.0 ? s : valore;
}

void LumoPrint::RiproduciPagina(qint32 pagina, std::optional<qint32> zoom, qint32 offsetX, qint32 offsetY)
{
    if (!pagine_ || pagina < 1 || pagina > pagine_->size())
        throw ErroreStampa(IndiceNonCompreso);
    // A copy of the reference: nothing drawn below can release the page under the walk.
    const std::shared_ptr<ClsPagina> foglio = pagine_->at(pagina - 1);
    const float dx = static_cast<float>(offsetX);
    const float dy = static_cast<float>(offsetY);
    for (const ClsComandi& c : foglio->Param()) {
        switch (static_cast<CodiceComando>(c.Comando())) {
        case CodiceComando::SpaziaturaLinea:
            setSpaziaturaLinea(comeSingle(c.P1()));
            break;
        case CodiceComando::FontSize:
            setFontSize(zoom ? intero16(ScalaZoom(comeIntero16(c.P1()), *zoom)) : comeIntero16(c.P1()));
            break;
        case CodiceComando::FontName:
            setFontName(comeTesto(c.P1()));
            break;
        case CodiceComando::FontBold:
            setFontBold(comeBooleano(c.P1()));
            break;
        case CodiceComando::FontItalic:
            setFontItalic(comeBooleano(c.P1()));
            break;
        case CodiceComando::FontUnderLine:
            setFontUnderLine(comeBooleano(c.P1()));
            break;
        case CodiceComando::ForeColor:
            setForeColor(comeIntero32(c.P1()));
            break;
        case CodiceComando::DrawStyle:
            setDrawStyle(comeIntero32(c.P1()));
            break;
        case CodiceComando::DrawWidth:
            setDrawWidth(zoom ? intero16(ScalaZoom(comeIntero16(c.P1()), *zoom)) : comeIntero16(c.P1()));
            break;
        case CodiceComando::CurrentX:
            setCurrentX(comeSingle(c.P1()) + dx);
            break;
        case CodiceComando::CurrentY:
            setCurrentY(comeSingle(c.P1()) + dy);
            break;
        case CodiceComando::PrintLeft:
            PrintLeft(comeSingle(c.P1()) + dx, comeSingle(c.P2()) + dy, comeTesto(c.P3()), comeSingle(c.P4()),
                      comeIntero16(c.P5()));
            break;
        case CodiceComando::PrintRight:
            PrintRight(comeSingle(c.P1()) + dx, comeSingle(c.P2()) + dy, comeTesto(c.P3()), comeSingle(c.P4()),
                       comeIntero16(c.P5()));
            break;
        case CodiceComando::PrintCentre:
            PrintCentre(comeSingle(c.P1()) + dx, comeSingle(c.P2()) + dy, comeTesto(c.P3()), comeIntero16(c.P4()));
            break;
        case CodiceComando::PrintShape:
            PrintShape(comeSingle(c.P1()) + dx, comeSingle(c.P2()) + dy, comeSingle(c.P3()), comeSingle(c.P4()),
                       comeSingle(c.P5()));
            break;
        case CodiceComando::PrintPicture:
            PrintPicture(comeSingle(c.P1()) + dx, comeSingle(c.P2()) + dy, comeImmagine(c.P3()), comeSingle(c.P4()),
                         comeSingle(c.P5()));
            break;
        case CodiceComando::PrintGriglia:
            PrintGriglia(comeIntero32(c.P1())); // the step is never shifted
            break;
        case CodiceComando::StampaTestoXY:
            StampaTestoXY(comeSingle(c.P1()) + dx, comeSingle(c.P2()) + dy, comeTesto(c.P3()));
            break;
        case CodiceComando::PrintRuotato:
            PrintRuotato(comeSingle(c.P1()) + dx, comeSingle(c.P2()) + dy, comeIntero16(c.P3()), comeTesto(c.P4()));
            break;
        case CodiceComando::StampaRigaGiustificata:
            StampaRigaGiustificata(comeSingle(c.P1()) + dx, comeSingle(c.P2()) + dy, comeIntero16(c.P3()),
                                   comeTesto(c.P4()));
            break;
        case CodiceComando::PrintIncasellato:
            PrintIncasellato(comeSingle(c.P1()) + dx, comeSingle(c.P2()) + dy, comeTesto(c.P3()), comeSingle(c.P4()));
            break;
        case CodiceComando::NewPage:
        default:
            break;
        }
    }
}

void LumoPrint::VisualizzaPaginaAnteprima(qint32 pagina, qint32 zoom, qint32 offsetX, qint32 offsetY)
{
    Clessidra clessidra;
    Superficie& pagine = *destinazione_;
    try {
        const QSizeF area = Stampanti::AreaStampabileMm();
        pagine.ScalaUtente(static_cast<float>(area.width()), static_cast<float>(area.height()));
        registrazione_ = false;
        RiproduciPagina(pagina, zoom, offsetX, offsetY);
    } catch (const ErroreStampa& e) {
        pagine.ScalaMillimetri();
        ultimoErrore_ = 0;
        registrazione_ = true;
        MostraErroreRoutine(QStringLiteral("LumoPrint.VisualizzaPaginaAnteprima"), e);
        return;
    }
    pagine.ScalaMillimetri();
    ultimoErrore_ = 0;
    registrazione_ = true;
}

bool LumoPrint::StampaPaginaAnteprima(qint32 pagina, qint32 offsetX, qint32 offsetY)
{
    Superficie* anteprima = destinazione_;
    registrazione_ = false;
    destinazione_ = stampante_.get();
    ultimoErrore_ = 0;
    bool intera = true;
    try {
        RiproduciPagina(pagina, std::nullopt, offsetX, offsetY);
        // A member that caught its own failure has shown it and drawn nothing for that step.
        intera = ultimoErrore_ == 0;
    } catch (const ErroreStampa& e) {
        intera = false;
        MostraErroreRoutine(QStringLiteral("LumoPrint.StampaPaginaAnteprima"), e);
    }
    registrazione_ = true;
    destinazione_ = anteprima;
    return intera;
}

bool LumoPrint::EliminaPaginaAnteprima(qint32 pagina)
{
    if (!pagine_ || pagina < 1 || pagina > pagine_->size())
        return false;
    pagine_->removeAt(pagina - 1);
    return true;
}
