#include "LumoPrint.h"

#include "Caratteri.h"
#include "ClsRotator.h"
#include "ErroreStampa.h"
#include "Stampanti.h"
#include "Superficie.h"
#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "model/Unita.h"
#include "platform/Messenger.h"
#include "platform/TaglioTesto.h"
#include "platform/UserSettings.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace {

// The arcs of a rounded box use this value of pi, as the stored layouts were drawn with it.
constexpr double PiGreco = 3.14159265;

LumoPrint::Finestra& finestraAnteprima()
{
    static LumoPrint::Finestra f;
    return f;
}

LumoPrint::Finestra& finestraDesigner()
{
    static LumoPrint::Finestra f;
    return f;
}

LumoPrint::DialogoStampante& dialogoStampante()
{
    static LumoPrint::DialogoStampante d;
    return d;
}

qint32 arrotonda(float valore)
{
    return static_cast<qint32>(ArrotondaPari(valore));
}

// Whether the text begins with a character outside the basic plane: two UTF-16 units, one character.
bool coppiaAllInizio(QStringView testo)
{
    return testo.size() >= 2 && testo.at(0).isHighSurrogate() && testo.at(1).isLowSurrogate();
}

} // namespace

// ---- Life cycle -------------------------------------------------------------------------------------------------

LumoPrint::LumoPrint()
    : stampante_(std::make_unique<SuperficieStampante>())
{
    destinazione_ = stampante_.get();
    InstallaSostituzioniCaratteri();
    try {
        const QString etichette = Impostazioni().StampanteEtichette;
        if (Stampanti::Esiste(etichette))
            Stampanti::ImpostaCorrente(etichette);
        stampante_->ScalaMillimetri();
        CalcolaAreaNonStampabile();
        destinazione_->setCurrentX(areaNonStampabileX_);
        destinazione_->setCurrentY(areaNonStampabileY_);
        rotatore_ = std::make_unique<ClsRotator>();
        coloreSfondoFormAnteprima_ = 0x00FFFFFF;
        coloreSfondoContainerRighelli_ = 0x00FFFFFF;
        coloreSfondoRighelli_ = 0x00FFFFFF;
        coloreFontRighelli_ = 0x00800000;
        coloreRighelli_ = 0x00FF0000;
        coloreSfondoAreaAnteprima_ = 0x00800000;
        borderStyleRighelli_ = 0;
        coloreCursori_ = 0x000000FF;
        coloreLineeOffset_ = 0;
        coloreGrigliaAnteprima_ = 0x00C0C0C0;
        coloreBordoRighelli_ = 0x00800000;
    } catch (const ErroreStampa& e) {
        MostraErroreRoutine(QStringLiteral("LumoPrint.Class_Initialize"), e);
    }
}

LumoPrint::~LumoPrint() = default;

void LumoPrint::CalcolaAreaNonStampabile()
{
    const QPoint offset = Stampanti::OffsetFisicoPx();
    const float dpi = static_cast<float>(Stampanti::Risoluzione());
    if (!(dpi > 0.0f))
        throw ErroreStampa(11);
    // + 0.0f: no offset reads 0, not -0.
    areaNonStampabileX_ = MmDaPunti(-static_cast<float>(offset.x()), dpi) + 0.0f;
    areaNonStampabileY_ = MmDaPunti(-static_cast<float>(offset.y()), dpi) + 0.0f;
}

// ---- Mode, recording, errors ----------------------------------------------------------------------------------------

void LumoPrint::setAnteprima(bool anteprima)
{
    registrazione_ = anteprima;
    paginaModulo_.reset();
    if (anteprima) {
        pagine_.emplace();
        paginaCorrente_ = std::make_shared<ClsPagina>();
        modoAnteprima_ = true;
    } else {
        pagine_.reset();
        paginaCorrente_.reset();
        destinazione_ = stampante_.get();
        modoAnteprima_ = false;
    }
    ultimoErrore_ = 0;
}

bool LumoPrint::RegistraComando(CodiceComando codice, std::initializer_list<ValoreComando> argomenti)
{
    if (!registrazione_)
        return false;
    if (!paginaCorrente_) {
        SegnalaErrore(ErroreStampa::OggettoNonImpostato);
        return false;
    }
    paginaCorrente_->Param().append(ClsComandi(codice, argomenti));
    return true;
}

void LumoPrint::SegnalaErrore(qint16 numero)
{
    if (numero == 0 || nascondiErrori_)
        return;
    platform::msgBox(platform::MsgIcon::Critical, QStringLiteral("LumoPrint"),
                     QStringLiteral("Errore nella routine di stampa\nErrore numero: ") + QString::number(numero)
                         + QLatin1Char('\n') + DescrizioneErrore(numero));
    ultimoErrore_ = numero;
    const auto risposta = platform::msgBox(platform::MsgIcon::Question, platform::UserSettings::Applicazione,
                                           QStringLiteral("Visualizzare ulteriori errori ?"),
                                           platform::MsgButtons::YesNo);
    if (risposta == platform::MsgAnswer::No)
        nascondiErrori_ = true;
}

void LumoPrint::setDestinazione(Superficie* destinazione)
{
    destinazione_ = destinazione ? destinazione : stampante_.get();
}

Superficie& LumoPrint::Stampante() const
{
    return *stampante_;
}

// ---- Setters ------------------------------------------------------------------------------------------------------

void LumoPrint::setSpaziaturaLinea(float Spaziatura)
{
    const float valore = Spaziatura == 0.0f ? 1.0f : Spaziatura;
    RegistraComando(CodiceComando::SpaziaturaLinea, {valore});
    spaziaturaLinea_ = valore;
}

qint16 LumoPrint::FontSize() const
{
    return static_cast<qint16>(ArrotondaPari(destinazione_->FontSize()));
}

void LumoPrint::setFontSize(qint16 lFontSize)
{
    RegistraComando(CodiceComando::FontSize, {lFontSize});
    destinazione_->setFontSize(lFontSize);
}

QString LumoPrint::FontName() const
{
    return destinazione_->FontName();
}

void LumoPrint::setFontName(const QString& sFontName)
{
    RegistraComando(CodiceComando::FontName, {sFontName});
    try {
        destinazione_->setFontName(sFontName);
    } catch (const ErroreStampa&) {
        // A font the target cannot take leaves the one it has.
    }
}

bool LumoPrint::FontBold() const
{
    return destinazione_->FontBold();
}

void LumoPrint::setFontBold(bool bFontBold)
{
    RegistraComando(CodiceComando::FontBold, {bFontBold});
    destinazione_->setFontBold(bFontBold);
}

bool LumoPrint::FontItalic() const
{
    return destinazione_->FontItalic();
}

void LumoPrint::setFontItalic(bool bFontItalic)
{
    RegistraComando(CodiceComando::FontItalic, {bFontItalic});
    destinazione_->setFontItalic(bFontItalic);
}

bool LumoPrint::FontUnderLine() const
{
    return destinazione_->FontUnderline();
}

void LumoPrint::setFontUnderLine(bool bFontUnderline)
{
    RegistraComando(CodiceComando::FontUnderLine, {bFontUnderline});
    destinazione_->setFontUnderline(bFontUnderline);
}

qint32 LumoPrint::ForeColor() const
{
    return destinazione_->ForeColor();
}

void LumoPrint::setForeColor(qint32 Color)
{
    RegistraComando(CodiceComando::ForeColor, {Color});
    try {
        destinazione_->setForeColor(Color);
    } catch (const ErroreStampa&) {
        destinazione_->setForeColor(0);
    }
}

void LumoPrint::setDrawStyle(qint32 Style)
{
    RegistraComando(CodiceComando::DrawStyle, {Style});
    destinazione_->setDrawStyle(Style);
}

void LumoPrint::setDrawWidth(qint16 Width)
{
    RegistraComando(CodiceComando::DrawWidth, {Width});
    destinazione_->setDrawWidth(Width);
}

float LumoPrint::CurrentX() const
{
    return destinazione_->CurrentX() - areaNonStampabileX_;
}

void LumoPrint::setCurrentX(float sCurrentX)
{
    RegistraComando(CodiceComando::CurrentX, {sCurrentX});
    destinazione_->setCurrentX(areaNonStampabileX_ + sCurrentX);
}

float LumoPrint::CurrentY() const
{
    return destinazione_->CurrentY() - areaNonStampabileY_;
}

void LumoPrint::setCurrentY(float sCurrentY)
{
    RegistraComando(CodiceComando::CurrentY, {sCurrentY});
    destinazione_->setCurrentY(areaNonStampabileY_ + sCurrentY);
}

// ---- Printer settings ---------------------------------------------------------------------------------------------

namespace {
qint16 come16(qint32 valore)
{
    if (valore < -32768 || valore > 32767)
        throw ErroreStampa(6);
    return static_cast<qint16>(valore);
}
} // namespace

qint16 LumoPrint::PaperSize() const
{
    return Stampanti::PaperSize();
}

void LumoPrint::setPaperSize(qint32 lPapersize)
{
    Stampanti::setPaperSize(come16(lPapersize));
    CalcolaAreaNonStampabile(); // the margins belong to the paper
}

qint16 LumoPrint::Copies() const
{
    return Stampanti::Copies();
}

void LumoPrint::setCopies(qint16 lCopies)
{
    Stampanti::setCopies(lCopies);
}

void LumoPrint::setPrintQuality(qint32 Quality)
{
    Stampanti::setPrintQuality(come16(Quality));
}

void LumoPrint::setColorMode(qint32 Output)
{
    Stampanti::setColorMode(come16(Output));
}

void LumoPrint::setOrientation(qint32 orientamento)
{
    Stampanti::setOrientation(come16(orientamento));
    CalcolaAreaNonStampabile(); // turning the paper turns its margins
}

// ---- Fonts and page -----------------------------------------------------------------------------------------------

qint16 LumoPrint::FontCount() const
{
    return static_cast<qint16>(std::min(destinazione_->FontCount(), 32767));
}

QString LumoPrint::Fonts(qint16 iFont) const
{
    return stampante_->Fonts(iFont);
}

float LumoPrint::PageHeight() const
{
    return static_cast<float>(Stampanti::AreaStampabileMm().height()) - 2.0f * areaNonStampabileY_;
}

float LumoPrint::PageWidth() const
{
    return static_cast<float>(Stampanti::AreaStampabileMm().width()) - 2.0f * areaNonStampabileX_;
}

qint16 LumoPrint::Page() const
{
    if (modoAnteprima_)
        return static_cast<qint16>(PagineTotAnteprima() + 1);
    return destinazione_->Page();
}

qint32 LumoPrint::PagineTotAnteprima() const
{
    return pagine_ ? static_cast<qint32>(pagine_->size()) : 0;
}

// ---- Texts ---------------------------------------------------------------------------------------------------------

qint32 LumoPrint::ContaACapo(const QString& testo)
{
    return static_cast<qint32>(testo.count(QLatin1Char('\r')));
}

QString LumoPrint::EstraiRiga(const QString& testo, qint32 riga)
{
    QString resto = testo;
    for (qint32 i = 0; i < riga; ++i) {
        const qsizetype cr = resto.indexOf(QLatin1Char('\r'));
        if (cr < 0)
            return QString();
        resto = resto.mid(cr + 1);
        if (resto.startsWith(QLatin1Char('\n')))
            resto = resto.mid(1);
        resto = TrimSpazi(resto);
    }
    const qsizetype cr = resto.indexOf(QLatin1Char('\r'));
    return TrimSpazi(cr < 0 ? resto : resto.left(cr));
}

QString LumoPrint::TroncaTesto(QString& testo, qint16 larghezza, bool tieniInizio) const
{
    // One character at a time, the two halves of a pair together.
    while (!testo.isEmpty() && destinazione_->TextWidth(testo) > larghezza) {
        if (tieniInizio)
            testo = platform::TagliaTesto(testo, testo.size() - 1);
        else
            testo.remove(0, coppiaAllInizio(testo) ? 2 : 1);
    }
    return testo;
}

void LumoPrint::StampaAllineata(Allineamento allineamento, float XPos, float YPos, QString& Testo, float Rientro,
                                qint16 WidthMax)
{
    const bool tieniInizio = allineamento != Allineamento::Destra;
    auto posizionaX = [&](const QString& riga, bool primaRiga) {
        float riferimento = XPos;
        if (primaRiga && allineamento == Allineamento::Sinistra)
            riferimento = XPos + Rientro;
        else if (primaRiga && allineamento == Allineamento::Destra)
            riferimento = XPos - Rientro;
        float x = riferimento + areaNonStampabileX_;
        if (allineamento == Allineamento::Destra)
            x -= destinazione_->TextWidth(riga);
        else if (allineamento == Allineamento::Centro)
            x -= destinazione_->TextWidth(riga) / 2.0f;
        destinazione_->setCurrentX(x);
    };

    try {
        const qint32 aCapo = ContaACapo(Testo);
        if (aCapo == 0) {
            // One line: printed as given, blanks included.
            if (WidthMax > 0)
                TroncaTesto(Testo, WidthMax, tieniInizio);
            if (XPos >= 0.0f)
                posizionaX(Testo, true);
            if (YPos >= 0.0f)
                destinazione_->setCurrentY(YPos + areaNonStampabileY_);
            destinazione_->Print(Testo);
            return;
        }
        for (qint32 i = 0; i <= aCapo; ++i) {
            QString riga = EstraiRiga(Testo, i);
            if (WidthMax > 0)
                TroncaTesto(riga, WidthMax, tieniInizio);
            if (XPos >= 0.0f)
                posizionaX(riga, i == 0);
            if (YPos >= 0.0f) {
                const float h = destinazione_->TextHeight(riga);
                destinazione_->setCurrentY(YPos + areaNonStampabileY_ + static_cast<float>(i) * (h + spaziaturaLinea_));
            }
            destinazione_->Print(riga);
        }
    } catch (const ErroreStampa& e) {
        SegnalaErrore(static_cast<qint16>(e.numero()));
    }
}

void LumoPrint::PrintLeft(float XPos, float YPos, QString& Testo, float Rientro, qint16 WidthMax)
{
    if (RegistraComando(CodiceComando::PrintLeft, {XPos, YPos, Testo, Rientro, WidthMax}))
        return;
    StampaAllineata(Allineamento::Sinistra, XPos, YPos, Testo, Rientro, WidthMax);
}

void LumoPrint::PrintLeft(float XPos, float YPos, const QString& Testo, float Rientro, qint16 WidthMax)
{
    QString testo = Testo;
    PrintLeft(XPos, YPos, testo, Rientro, WidthMax);
}

void LumoPrint::PrintRight(float XPos, float YPos, QString& Testo, float Rientro, qint16 WidthMax)
{
    if (RegistraComando(CodiceComando::PrintRight, {XPos, YPos, Testo, Rientro, WidthMax}))
        return;
    StampaAllineata(Allineamento::Destra, XPos, YPos, Testo, Rientro, WidthMax);
}

void LumoPrint::PrintRight(float XPos, float YPos, const QString& Testo, float Rientro, qint16 WidthMax)
{
    QString testo = Testo;
    PrintRight(XPos, YPos, testo, Rientro, WidthMax);
}

void LumoPrint::PrintCentre(float XPos, float YPos, QString& Testo, qint16 WidthMax)
{
    if (RegistraComando(CodiceComando::PrintCentre, {XPos, YPos, Testo, WidthMax}))
        return;
    StampaAllineata(Allineamento::Centro, XPos, YPos, Testo, 0.0f, WidthMax);
}

void LumoPrint::PrintCentre(float XPos, float YPos, const QString& Testo, qint16 WidthMax)
{
    QString testo = Testo;
    PrintCentre(XPos, YPos, testo, WidthMax);
}

void LumoPrint::StampaTestoXY(float x, float y, const QString& testo)
{
    if (RegistraComando(CodiceComando::StampaTestoXY, {x, y, testo}))
        return;
    try {
        destinazione_->setCurrentX(x + areaNonStampabileX_);
        destinazione_->setCurrentY(y + areaNonStampabileY_);
        destinazione_->Print(testo);
    } catch (const ErroreStampa& e) {
        SegnalaErrore(static_cast<qint16>(e.numero()));
    }
}

void LumoPrint::PrintIncasellato(float XPos, float YPos, const QString& Testo, float& WidthCaselle)
{
    if (RegistraComando(CodiceComando::PrintIncasellato, {XPos, YPos, Testo, WidthCaselle}))
        return;
    if (WidthCaselle <= 0.0f)
        WidthCaselle = destinazione_->TextWidth(QStringLiteral("X"));
    const float larghezzaPagina = PageWidth();
    float x = XPos;
    for (const QChar carattere : Testo) {
        StampaTestoXY(x, YPos, QString(carattere));
        x += WidthCaselle;
        if (x + WidthCaselle > larghezzaPagina)
            break;
    }
}

void LumoPrint::PrintIncasellato(float XPos, float YPos, const QString& Testo, const float& WidthCaselle)
{
    float larghezza = WidthCaselle;
    PrintIncasellato(XPos, YPos, Testo, larghezza);
}

void LumoPrint::PrintRuotato(float XPos, float YPos, qint16 Angolo, const QString& sTesto)
{
    if (RegistraComando(CodiceComando::PrintRuotato, {XPos, YPos, Angolo, sTesto}))
        return;
    DisegnaRuotato(areaNonStampabileX_ + XPos, areaNonStampabileY_ + YPos, Angolo, sTesto);
}

void LumoPrint::DisegnaRuotato(float x, float y, qint16 angolo, const QString& testo)
{
    destinazione_->setCurrentX(x);
    destinazione_->setCurrentY(y);
    if (!rotatore_)
        throw ErroreStampa(ErroreStampa::OggettoNonImpostato);
    // The rotator takes the target's scale anew on every call, from a painter whose units are the
    // target's millimetres and whose font and pen are the target's.
    destinazione_->DisegnaInScala([&](QPainter& p) {
        rotatore_->setDevice(&p);
        rotatore_->setAngle(angolo);
        rotatore_->PrintText(x, y, testo);
    });
}

float LumoPrint::TextWidth(const QString& sText) const
{
    return destinazione_->TextWidth(sText);
}

float LumoPrint::TextHeight(const QString& sText) const
{
    return destinazione_->TextHeight(sText);
}

// ---- Boxes, pictures, grid --------------------------------------------------------------------------------------------

void LumoPrint::PrintShape(float StartX, float startY, float ObjWidth, float ObjHeight, float& Rounded)
{
    if (RegistraComando(CodiceComando::PrintShape, {StartX, startY, ObjWidth, ObjHeight, Rounded}))
        return;
    try {
        const float X = StartX + areaNonStampabileX_;
        const float Y = startY + areaNonStampabileY_;
        const float W = ObjWidth;
        const float H = ObjHeight;
        Superficie& d = *destinazione_;
        if (Rounded <= 0.0f) {
            d.Box(X, Y, X + W, Y + H);
            return;
        }
        const float meta = std::min(W, H) / 2.0f;
        if (Rounded > meta)
            Rounded = meta;
        const float r = Rounded;
        d.setCurrentX(X + r);
        d.setCurrentY(Y);
        d.Line(X + r, Y, X + W - r, Y);
        d.Arc(X + W - r, Y + r, r, 0.0, PiGreco / 2.0);
        d.Line(X + W, Y + r, X + W, Y + H - r);
        d.Arc(X + W - r, Y + H - r, r, 3.0 * PiGreco / 2.0, 0.0);
        d.Line(X + W - r, Y + H, X + r, Y + H);
        d.Arc(X + r, Y + H - r, r, PiGreco, 3.0 * PiGreco / 2.0);
        d.Line(X, Y + H - r, X, Y + r);
        d.Arc(X + r, Y + r, r, PiGreco / 2.0, PiGreco);
        d.setCurrentX(X + W);
        d.setCurrentY(Y + H);
    } catch (const ErroreStampa& e) {
        SegnalaErrore(static_cast<qint16>(e.numero()));
    }
}

void LumoPrint::PrintShape(float StartX, float startY, float ObjWidth, float ObjHeight, const float& Rounded)
{
    float raggio = Rounded;
    PrintShape(StartX, startY, ObjWidth, ObjHeight, raggio);
}

void LumoPrint::PrintPicture(float StartX, float startY, const std::shared_ptr<OggettoImmagine>& objPicture,
                             float Height, float Width)
{
    if (!objPicture) {
        SegnalaErrore(ErroreStampa::OggettoNonImpostato);
        return;
    }
    const float altezza = Height > 0.0f ? Height : objPicture->Height();
    const float larghezza = Width > 0.0f ? Width : objPicture->Width();
    if (RegistraComando(CodiceComando::PrintPicture, {StartX, startY, objPicture, altezza, larghezza}))
        return;
    try {
        float w = objPicture->Width();
        float h = objPicture->Height();
        if (Height > 0.0f && Width > 0.0f) {
            w = Width;
            h = Height;
        } else if (Height == 0.0f && Width > 0.0f) {
            w = Width;
        } else if (Height > 0.0f && Width == 0.0f) {
            h = Height;
        }
        destinazione_->PaintPicture(*objPicture, StartX + areaNonStampabileX_, startY + areaNonStampabileY_, w, h);
    } catch (const ErroreStampa& e) {
        SegnalaErrore(static_cast<qint16>(e.numero()));
    }
}

void LumoPrint::PrintGriglia(qint32 nPasso)
{
    if (RegistraComando(CodiceComando::PrintGriglia, {nPasso}))
        return;
    Superficie& d = *destinazione_;
    const qint32 stile = d.DrawStyle();
    const float x = d.CurrentX();
    const float y = d.CurrentY();
    d.setDrawStyle(2);
    // A step of 0 would never reach the page's end: like a negative step, it draws nothing.
    if (nPasso > 0) {
        const float larghezza = d.ScaleWidth();
        const float altezza = d.ScaleHeight();
        for (qint64 a = 0; a <= ArrotondaPari(altezza); a += nPasso) {
            const qint32 ya = arrotonda(static_cast<float>(a) + areaNonStampabileY_);
            TracciaLineaGriglia(arrotonda(areaNonStampabileX_), ya, arrotonda(larghezza), ya);
        }
        for (qint64 a = 0; a <= ArrotondaPari(larghezza); a += nPasso) {
            const qint32 xa = arrotonda(static_cast<float>(a) + areaNonStampabileX_);
            TracciaLineaGriglia(xa, arrotonda(areaNonStampabileY_), xa, arrotonda(altezza));
        }
    }
    d.setDrawStyle(stile);
    d.setCurrentX(x);
    d.setCurrentY(y);
}

void LumoPrint::TracciaLineaGriglia(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    try {
        destinazione_->Line(float(x1), float(y1), float(x2), float(y2), coloreGrigliaAnteprima_);
    } catch (const ErroreStampa&) {
        // One missing grid line does not stop the grid.
    }
}

// ---- Text flow in columns ----------------------------------------------------------------------------------------------

bool LumoPrint::CarattereAlfanumerico(const QString& testo)
{
    if (testo.isEmpty())
        return false;
    const char16_t c = testo.at(0).unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

void LumoPrint::StampaRigaGiustificata(float x, float y, qint16 larghezza, const QString& testo)
{
    if (RegistraComando(CodiceComando::StampaRigaGiustificata, {x, y, larghezza, testo}))
        return;
    QString riga = TrimSpazi(testo);
    while (riga.contains(QStringLiteral("  ")))
        riga.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (riga.isEmpty())
        return;
    const float libero = static_cast<float>(larghezza) - destinazione_->TextWidth(riga);
    const QStringList parole = riga.split(QLatin1Char(' '));
    const qsizetype spazi = parole.size() - 1;
    float spazio = 0.0f;
    if (spazi > 0)
        spazio = destinazione_->TextWidth(QStringLiteral(" ")) + libero / static_cast<float>(spazi);
    for (const QString& parola : parole) {
        StampaTestoXY(x, y, parola);
        x = x + destinazione_->TextWidth(parola) + spazio;
    }
}

QString LumoPrint::StampaColonna(float X, float Y, const QString& testo, qint16 L, qint16 H)
{
    const float altezzaRiga = destinazione_->TextHeight(QStringLiteral("X")) + spaziaturaLinea_;
    qint64 limite = ArrotondaPari(areaNonStampabileY_ + destinazione_->ScaleHeight() - altezzaRiga);
    if (H > 0)
        limite = std::min(ArrotondaPari(areaNonStampabileY_ + Y + H), ArrotondaPari(PageHeight() - altezzaRiga));
    const float fondo = static_cast<float>(limite);

    const QStringList paragrafi = testo.split(QStringLiteral("\r\n"));
    auto paragrafiDopo = [&](qsizetype p) { return paragrafi.mid(p + 1).join(QStringLiteral("\r\n")); };
    float y = Y;
    for (qsizetype p = 0; p < paragrafi.size(); ++p) {
        const QString& paragrafo = paragrafi.at(p);
        QString riga;
        for (qsizetype i = 0; i < paragrafo.size();) {
            // One character: the two halves of a pair never go to different lines.
            const QString c = paragrafo.mid(i, coppiaAllInizio(QStringView(paragrafo).mid(i)) ? 2 : 1);
            i += c.size();
            // A character always joins an empty line, even one wider than the column: every line then
            // takes at least one character, so the flow ends whatever the column's width.
            if (riga.isEmpty() || destinazione_->TextWidth(TrimSpazi(riga + c)) <= static_cast<float>(L)) {
                riga += c;
                continue;
            }
            QString riporto;
            if (CarattereAlfanumerico(riga.right(1)) && CarattereAlfanumerico(c)) {
                // The break would split a word: the word moves whole to the next line when the line has a blank.
                const qsizetype spazio = riga.lastIndexOf(QLatin1Char(' '));
                if (spazio >= 0) {
                    riporto = riga.mid(spazio + 1);
                    riga.truncate(spazio);
                }
            }
            StampaRigaGiustificata(X, y, L, TrimSpazi(riga));
            riga = riporto + c;
            y += altezzaRiga;
            if (y >= fondo) {
                QString resto = riga + paragrafo.mid(i);
                if (p + 1 < paragrafi.size())
                    resto += QStringLiteral("\r\n") + paragrafiDopo(p);
                return resto;
            }
        }
        if (!riga.isEmpty()) {
            // The last line of a paragraph stays left-aligned.
            StampaTestoXY(X, y, TrimSpazi(riga));
            y += altezzaRiga;
            if (y >= fondo)
                return paragrafiDopo(p);
        }
    }
    return QString();
}

void LumoPrint::PrintIncolonnato(float XPos, float YPos, const QString& Testo, qint16& nYBase, qint16 WidthMax,
                                 qint16 HeightMax, qint16 nWidthTraCol, qint16 XPaginaSucc, qint16 YPaginaSucc)
{
    Q_UNUSED(HeightMax)
    float x = XPos;
    float y = YPos;
    QString resto = Testo;
    while (!resto.isEmpty()) {
        resto = StampaColonna(x, y, resto, WidthMax, 0);
        if (resto.isEmpty())
            return;
        x = static_cast<float>(WidthMax) + x + static_cast<float>(nWidthTraCol);
        y = nYBase;
        if (static_cast<float>(WidthMax) + x > PageWidth()) {
            nYBase = YPaginaSucc;
            x = XPaginaSucc;
            y = YPaginaSucc;
            NewPage();
        }
    }
}

// ---- Document ------------------------------------------------------------------------------------------------------

void LumoPrint::NewPage()
{
    if (registrazione_) {
        if (!paginaCorrente_)
            paginaCorrente_ = std::make_shared<ClsPagina>();
        paginaCorrente_->Param().append(ClsComandi(CodiceComando::NewPage, {}));
        if (!pagine_)
            pagine_.emplace();
        pagine_->append(paginaCorrente_);
        paginaCorrente_ = std::make_shared<ClsPagina>();
    } else if (!modoAnteprima_) {
        destinazione_->NewPage();
    }
}

void LumoPrint::EndDoc()
{
    nascondiErrori_ = false;
    ultimoErrore_ = 0;
    if (!registrazione_) {
        stampante_->EndDoc();
        return;
    }
    // The last page ends without a page-break marker.
    if (!pagine_)
        pagine_.emplace();
    if (paginaCorrente_ && (pagine_->isEmpty() || pagine_->last() != paginaCorrente_))
        pagine_->append(paginaCorrente_);
    if (Finestra finestra = finestraAnteprima()) {
        // However the window ends (closed, or a failure that leaves it), the engine is back in direct mode.
        struct Diretta
        {
            LumoPrint& motore;
            ~Diretta() { motore.setAnteprima(false); }
        } diretta{*this};
        finestra(*this);
    }
}

Stampanti::DocumentoTrattenuto LumoPrint::TrattieniDoc()
{
    nascondiErrori_ = false;
    ultimoErrore_ = 0;
    return Stampanti::TrattieniDocumento();
}

void LumoPrint::KillDoc()
{
    stampante_->KillDoc();
}

// ---- Printers and windows -------------------------------------------------------------------------------------------

ElencoStampanti LumoPrint::LoadComboPrinters()
{
    ElencoStampanti elenco;
    const QString etichette = Impostazioni().StampanteEtichette;
    if (Stampanti::Esiste(etichette) && Stampanti::ImpostaCorrente(etichette)) {
        // Another printer has other margins: labels must land where they were designed on it too.
        try {
            CalcolaAreaNonStampabile();
        } catch (const ErroreStampa&) {
            // a printer that reports no resolution keeps the offsets it had
        }
    }
    if (modoAnteprima_ && paginaModulo_) {
        try {
            AdattaStampante(*paginaModulo_);
        } catch (const ErroreStampa&) {
            // a page the printer refuses: the preview shows the page it has
        }
    }
    elenco.nomi = Stampanti::Elenco();
    elenco.selezionato = static_cast<int>(elenco.nomi.indexOf(Stampanti::NomeCorrente()));
    return elenco;
}

bool LumoPrint::ImpostaStampanteCorrente(const QString& nome)
{
    if (!Stampanti::ImpostaCorrente(nome))
        return false;
    try {
        CalcolaAreaNonStampabile();
    } catch (const ErroreStampa&) {
        // a printer that reports no resolution keeps the offsets it had
    }
    return true;
}

bool LumoPrint::ShowPrinterSetup(QString& DeviceName)
{
    if (DeviceName.isEmpty())
        DeviceName = Stampanti::NomeCorrente();
    const DialogoStampante& dialogo = dialogoStampante();
    if (!dialogo || !Stampanti::Esiste(DeviceName))
        return false;
    try {
        const std::optional<qint16> orientamento = dialogo(DeviceName);
        if (!orientamento)
            return false;
        setOrientation(*orientamento);
        return true;
    } catch (const ErroreStampa& e) {
        SegnalaErrore(static_cast<qint16>(e.numero()));
        return false;
    }
}

void LumoPrint::ImpostaDialogoStampante(DialogoStampante dialogo)
{
    dialogoStampante() = std::move(dialogo);
}

void LumoPrint::ShellUtilityCreazModuli()
{
    if (Finestra finestra = finestraDesigner())
        finestra(*this);
}

void LumoPrint::ImpostaFinestraAnteprima(Finestra finestra)
{
    finestraAnteprima() = std::move(finestra);
}

void LumoPrint::ImpostaFinestraDesigner(Finestra finestra)
{
    finestraDesigner() = std::move(finestra);
}
