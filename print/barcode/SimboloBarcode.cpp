#include "SimboloBarcode.h"

#include "CaptionBarcode.h"
#include "Code128.h"
#include "DatiGs1.h"
#include "FiltroBarcode.h"
#include "TipiBarcode.h"
#include "model/Unita.h"
#include "platform/Cp1252.h"

#include <QRegularExpression>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <zint.h>

namespace {

using Esito = EsitoBarcode<SimboloBarcode>;

struct SimboloZint
{
    int simbologia;
    int opzione2 = 0;
};

// The libzint symbology of each type the library encodes; Code 128 A and C are ours.
SimboloZint simbologiaZint(int tipo, int barra)
{
    using namespace CodiceBarcode;
    switch (tipo) {
    case Code39:
        return {BARCODE_CODE39};
    case Code39Extended:
        return {BARCODE_EXCODE39};
    case Code128B:
        return {BARCODE_CODE128B};
    case Code128Auto:
        return {BARCODE_CODE128};
    case Gs1_128:
        return {BARCODE_GS1_128};
    case Interleaved2di5:
        return {BARCODE_C25INTER};
    case Standard2di5:
        return {BARCODE_C25IND};
    case Code93:
        return {BARCODE_CODE93};
    case Code11:
        return {BARCODE_CODE11};
    case Codabar:
        return {BARCODE_CODABAR};
    case MsiPlessey:
        return {BARCODE_MSI_PLESSEY, 1}; // one modulo-10 check digit
    case UpcA:
        return {BARCODE_UPCA_CHK}; // the data already end with their check digit
    case UpcE:
        return {BARCODE_UPCE}; // 7 digits, or 8 with a check digit that must match
    case Ean13:
    case Ean8:
        return {BARCODE_EANX_CHK};
    case IntelligentMail:
        return {BARCODE_USPS_IMAIL};
    case PostNet:
        return {BARCODE_POSTNET};
    case RoyalMail:
        return {BARCODE_RM4SCC};
    case DataMatrix:
        return {BARCODE_DATAMATRIX, barra + 1}; // 1 = 10 x 10 ... 10 = 32 x 32
    case QrCode:
        return {BARCODE_QRCODE, barra + 1}; // version 1 = 21 x 21 ... 10 = 57 x 57
    default:
        return {0};
    }
}

bool duePuntiD(int tipo)
{
    return tipo == CodiceBarcode::DataMatrix || tipo == CodiceBarcode::QrCode;
}

QString nome(int tipo)
{
    return QStringLiteral("Barcode %1").arg(NomeTipoBarcode(tipo));
}

// `motivo` is for the operator, in Italian. The barcode library's own text is English: of it only its
// error number follows ("Error 522: ..."), for whoever looks into the fault.
QString conDettaglio(const QString& motivo, const QString& testoZint)
{
    static const QRegularExpression numero(QStringLiteral("^(?:Error|Warning) ([0-9]+)"));
    const QRegularExpressionMatch m = numero.match(testoZint);
    return m.hasMatch() ? QStringLiteral("%1 (codice di errore %2)").arg(motivo, m.captured(1)) : motivo;
}

Esito rifiutoDati(int tipo, const QString& dati, const QString& motivo, const QString& testoZint = {})
{
    return Esito::fallito(
        CodiceErroreBarcode::DatiNonValidi,
        QStringLiteral("%1: dati non codificabili \"%2\": %3").arg(nome(tipo), dati, conDettaglio(motivo, testoZint)));
}

// The reason zint refused the data, in Italian, from its error code and, where one code covers several
// cases, the words of its text.
QString motivoZint(int esito, const QString& testo, bool duePuntiD)
{
    const auto dice = [&testo](const char* parole) {
        return testo.contains(QLatin1String(parole), Qt::CaseInsensitive);
    };
    if (esito == ZINT_ERROR_INVALID_CHECK || dice("checksum") || dice("check digit"))
        return QStringLiteral("cifra di controllo errata");
    if (dice("no input data"))
        return QStringLiteral("nessun dato da codificare");
    if (esito == ZINT_ERROR_USES_ECI)
        return QStringLiteral("caratteri fuori dal set del codice a barre");
    if (dice("invalid character"))
        return QStringLiteral("caratteri non ammessi dal codice a barre");
    if (esito == ZINT_ERROR_TOO_LONG && (duePuntiD || dice("symbol size")))
        return QStringLiteral("troppi dati per la dimensione del simbolo");
    if (esito == ZINT_ERROR_TOO_LONG && dice("too long"))
        return QStringLiteral("dati troppo lunghi per il codice a barre");
    if (esito == ZINT_ERROR_TOO_LONG || dice("length"))
        return QStringLiteral("lunghezza dei dati non ammessa");
    if (esito == ZINT_ERROR_NONCOMPLIANT)
        return QStringLiteral("dati non conformi allo standard del codice a barre");
    return QStringLiteral("dati non ammessi dal codice a barre");
}

// The quiet zones of an upright symbol of the type, whose module is `modulo` mm (see SimboloBarcode).
QMarginsF zonaRispetto(int tipo, double modulo)
{
    using namespace CodiceBarcode;
    const auto lati = [modulo](double prima, double dopo) { return QMarginsF(prima * modulo, 0, dopo * modulo, 0); };
    switch (tipo) {
    case UpcA:
        return lati(9, 9);
    case UpcE:
        return lati(9, 7);
    case Ean13:
        return lati(11, 7);
    case Ean8:
        return lati(7, 7);
    case IntelligentMail:
    case PostNet:
        return QMarginsF(MmPerPollice / 8, 0, MmPerPollice / 8, 0);
    case RoyalMail:
        return QMarginsF(2, 0, 2, 0);
    case DataMatrix:
        return QMarginsF(modulo, modulo, modulo, modulo);
    case QrCode:
        return QMarginsF(4 * modulo, 4 * modulo, 4 * modulo, 4 * modulo);
    default:
        return lati(10, 10);
    }
}

// Turns a symbol drawn upright in a box of `dimensione` by `rotazione` degrees counter-clockwise, and
// moves it back into the box's top-left corner.
void ruota(SimboloBarcode& s, int rotazione)
{
    const double w = s.dimensione.width();
    const double h = s.dimensione.height();
    const auto gira = [rotazione, w, h](const QRectF& r) {
        switch (rotazione) {
        case 90: // the top edge becomes the left edge
            return QRectF(r.y(), w - r.x() - r.width(), r.height(), r.width());
        case 180:
            return QRectF(w - r.x() - r.width(), h - r.y() - r.height(), r.width(), r.height());
        case 270: // the top edge becomes the right edge
            return QRectF(h - r.y() - r.height(), r.x(), r.height(), r.width());
        default:
            return r;
        }
    };
    for (QRectF& r : s.barre)
        r = gira(r);
    // The quiet zones turn as the box they surround.
    const QRectF fuori = gira(QRectF(0, 0, w, h).marginsAdded(s.zonaRispetto));
    if (rotazione == 90 || rotazione == 270)
        s.dimensione.transpose();
    s.zonaRispetto = QMarginsF(-fuori.left(), -fuori.top(), fuori.right() - s.dimensione.width(),
                               fuori.bottom() - s.dimensione.height());
}

// The data as the layout and the label gave them, for a refusal to show.
QString mostrati(const RichiestaBarcode& r)
{
    return r.testo.isEmpty() ? r.dati : r.testo;
}

// What the symbol holds, in bytes: Windows-1252 for the linear codes; ISO 8859-1 for the 2-D codes, which
// a reader takes bytes for when no ECI says otherwise; a QR Code's text beyond ISO 8859-1 as UTF-8 under
// ECI 26, which readers follow. A character the bytes cannot hold is refused: written as "?" it would
// print a symbol that reads other than its data.
struct ByteSimbolo
{
    QByteArray byte;
    int eci = 0;
};

EsitoBarcode<ByteSimbolo> byteDelSimbolo(const RichiestaBarcode& r)
{
    const bool latino = duePuntiD(r.tipo);
    bool utf8 = false;
    for (qsizetype i = 0; i < r.dati.size(); ++i) {
        const qsizetype n = r.dati.at(i).isHighSurrogate() && i + 1 < r.dati.size() ? 2 : 1;
        const QString c = r.dati.mid(i, n);
        const bool tiene = latino ? (n == 1 && c.at(0).unicode() <= 0xFF)
                                  : platform::cp1252::decode(platform::cp1252::encode(c)) == c;
        // Half a character has no UTF-8 either.
        const bool intero = n == 2 || !c.at(0).isSurrogate();
        if (!tiene && r.tipo == CodiceBarcode::QrCode && intero) {
            utf8 = true;
        } else if (!tiene) {
            return EsitoBarcode<ByteSimbolo>::fallito(
                CodiceErroreBarcode::DatiNonValidi,
                CarattereNonAmmesso(r.dati, i,
                                    latino ? QStringLiteral("i caratteri dell'alfabeto latino ISO 8859-1")
                                           : QStringLiteral("i caratteri di Windows-1252")));
        }
        i += n - 1;
    }
    if (utf8)
        return EsitoBarcode<ByteSimbolo>::riuscito({r.dati.toUtf8(), 26});
    return EsitoBarcode<ByteSimbolo>::riuscito({latino ? r.dati.toLatin1() : platform::cp1252::encode(r.dati)});
}

Esito code128UnSet(const RichiestaBarcode& r, const QByteArray& byte, float modulo)
{
    const SetCode128 set = r.tipo == CodiceBarcode::Code128A ? SetCode128::A : SetCode128::C;
    const EsitoBarcode<QList<bool>> moduli = CodificaCode128(byte, set);
    if (!moduli.ok())
        return rifiutoDati(r.tipo, mostrati(r), moduli.errore.descrizione);

    SimboloBarcode s;
    s.dati = r.dati;
    const QList<bool>& m = moduli.valore;
    s.dimensione = QSizeF(m.size() * double(modulo), r.altezza);
    for (qsizetype i = 0; i < m.size();) {
        qsizetype fine = i;
        while (fine < m.size() && m.at(fine) == m.at(i))
            ++fine;
        if (m.at(i))
            s.barre.append(QRectF(i * double(modulo), 0, (fine - i) * double(modulo), r.altezza));
        i = fine;
    }
    return Esito::riuscito(s);
}

struct CancellaZint
{
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

Esito conZint(const RichiestaBarcode& r, ByteSimbolo dati, float modulo)
{
    const SimboloZint z = simbologiaZint(r.tipo, r.barra);
    std::unique_ptr<zint_symbol, CancellaZint> sym(ZBarcode_Create());
    if (!sym)
        return Esito::fallito(CodiceErroreBarcode::ErroreInterno, nome(r.tipo) + QStringLiteral(": memoria esaurita"));
    sym->symbology = z.simbologia;
    sym->option_2 = z.opzione2;
    sym->input_mode = DATA_MODE;
    sym->eci = dati.eci;
    sym->warn_level = WARN_FAIL_ALL;
    sym->output_options = BARCODE_NO_QUIET_ZONES;
    sym->show_hrt = 0;
    sym->guard_descent = 0; // EAN and UPC guard bars end with the others, inside the given height
    sym->scale = 0.5f;      // one vector unit per module
    if (!duePuntiD(r.tipo))
        sym->height = r.altezza / modulo; // in modules

    if (r.tipo == CodiceBarcode::Gs1_128) {
        const EsitoBarcode<QString> elementi = ElementiGs1ConParentesi(r.dati);
        if (!elementi.ok())
            return rifiutoDati(r.tipo, mostrati(r), elementi.errore.descrizione);
        sym->input_mode = GS1_MODE;
        dati.byte = platform::cp1252::encode(elementi.valore);
    }

    int esito = ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char*>(dati.byte.constData()),
                                static_cast<int>(dati.byte.size()));
    if (esito < ZINT_ERROR)
        esito = ZBarcode_Buffer_Vector(sym.get(), 0);
    const QString testoZint = QString::fromUtf8(sym->errtxt);
    if (esito >= ZINT_ERROR || !sym->vector) {
        switch (esito) {
        case ZINT_ERROR_MEMORY:
        case ZINT_ERROR_ENCODING_PROBLEM:
        case ZINT_ERROR_INVALID_OPTION:
        case ZINT_ERROR_FILE_ACCESS:
        case ZINT_ERROR_FILE_WRITE:
            return Esito::fallito(
                CodiceErroreBarcode::ErroreInterno,
                QStringLiteral("%1: %2").arg(
                    nome(r.tipo), conDettaglio(QStringLiteral("errore interno del generatore di barcode"), testoZint)));
        default:
            break;
        }
        return rifiutoDati(r.tipo, mostrati(r), motivoZint(esito, testoZint, duePuntiD(r.tipo)), testoZint);
    }

    const zint_vector* v = sym->vector;
    SimboloBarcode s;
    s.dati = r.dati;
    // One unit is one module across; down, linear symbols fill the given height exactly.
    const double fx = modulo;
    const double fy = duePuntiD(r.tipo) || v->height <= 0 ? double(modulo) : double(r.altezza) / v->height;
    s.dimensione = QSizeF(v->width * fx, v->height * fy);
    for (const zint_vector_rect* q = v->rectangles; q; q = q->next) {
        if (q->colour != -1 && q->colour != 7) // only the foreground (black) draws
            continue;
        s.barre.append(QRectF(q->x * fx, q->y * fy, q->width * fx, q->height * fy));
    }
    return Esito::riuscito(s);
}

} // namespace

EsitoBarcode<SimboloBarcode> CreaSimboloBarcode(const RichiestaBarcode& r)
{
    if (r.tipo < 0 || r.tipo > CodiceBarcode::QrCode || r.tipo == CodiceBarcode::Intestazione2D)
        return Esito::fallito(CodiceErroreBarcode::TipoNonValido,
                              QStringLiteral("Tipo di barcode non valido: %1").arg(r.tipo));
    if (!(r.altezza > 0))
        return Esito::fallito(CodiceErroreBarcode::AltezzaNonValida,
                              QStringLiteral("%1: altezza non valida (%2 mm)").arg(nome(r.tipo)).arg(r.altezza));

    // The module width in single precision: width / 10 for linear codes, the 2-D basis over the
    // modules of the size that basis was meant for. For a printer, a whole number of its dots: the
    // nearest to a linear code's bar width; the most a 2-D module holds within its basis, so that the
    // symbol never outgrows the square its height gives it.
    float modulo = 0;
    if (r.tipo == CodiceBarcode::DataMatrix)
        modulo = r.altezza / 18.0f;
    else if (r.tipo == CodiceBarcode::QrCode)
        modulo = r.altezza / 21.0f;
    else
        modulo = static_cast<float>(r.barra / 10.0);
    if (r.dpi > 0) {
        const double punti = modulo * r.dpi / MmPerPollice;
        // A module a hair under a whole number of dots only from single precision is that number.
        const double interi = duePuntiD(r.tipo) ? std::floor(punti + 1e-6) : std::nearbyint(punti);
        modulo = static_cast<float>(std::max(1.0, interi) * MmPerPollice / r.dpi);
    }
    if (duePuntiD(r.tipo) ? (r.barra < 0 || r.barra > 9) : r.barra < 1)
        return Esito::fallito(
            CodiceErroreBarcode::DimensioneNonValida,
            QStringLiteral("%1: %2 non valida (%3)")
                .arg(nome(r.tipo), duePuntiD(r.tipo) ? QStringLiteral("dimensione") : QStringLiteral("larghezza barra"))
                .arg(r.barra));

    const EsitoBarcode<ByteSimbolo> byte = byteDelSimbolo(r);
    if (!byte.ok())
        return rifiutoDati(r.tipo, mostrati(r), byte.errore.descrizione);
    Esito esito = (r.tipo == CodiceBarcode::Code128A || r.tipo == CodiceBarcode::Code128C)
                      ? code128UnSet(r, byte.valore.byte, modulo)
                      : conZint(r, byte.valore, modulo);
    if (esito.ok()) {
        esito.valore.tipo = r.tipo;
        esito.valore.zonaRispetto = zonaRispetto(r.tipo, modulo);
        ruota(esito.valore, r.rotazione);
        esito.valore.dpi = std::max(0, r.dpi);
    }
    return esito;
}

namespace {

// One direction of the page for ControllaSimboloNellaPagina: across (x) or down (y).
struct AssePagina
{
    double inizio;          // where the symbol begins, from the page's edge
    double misura;          // the symbol's extent
    double zonaPrima;       // its quiet zone before it
    double zonaDopo;        // and after it
    double pagina;          // the page's extent
    const char* misuraNome; // "largo"
    const char* bordo;      // "sinistro"
    const char* dopoNome;   // "a destra"
    const char* paginaNome; // "larga"
};

// A tenth of a micrometre forgives the single precision of the layout's positions and sizes.
constexpr double Tolleranza = 1e-4;

// Two lengths that a refusal compares, `minore` short of `maggiore` by more than the tolerance, as its
// figures: each to the nearest tenth, unless that shows them alike ("a 5,0 mm ... zona di rispetto di
// 5,0 mm"); then the lesser to the tenth below and the greater to the tenth above, which differ. The
// rounding forgives less than a quarter of the tolerance, the single precision of the sizes.
std::pair<QString, QString> MillimetriConfrontati(double minore, double maggiore)
{
    std::pair<QString, QString> testi{MillimetriTesto(minore), MillimetriTesto(maggiore)};
    if (testi.first == testi.second) {
        constexpr double Perdono = Tolleranza / 4;
        testi = {MillimetriTesto(std::floor((minore + Perdono) * 10) / 10),
                 MillimetriTesto(std::ceil((maggiore - Perdono) * 10) / 10)};
    }
    return testi;
}

QString fuoriAsse(const AssePagina& a)
{
    if (a.inizio + Tolleranza < a.zonaPrima) {
        const auto [inizio, zona] = MillimetriConfrontati(a.inizio, a.zonaPrima);
        return QStringLiteral("simbolo a %1 mm dal bordo %2 della pagina, meno della sua zona di rispetto di %3 mm; "
                              "spostare il codice nell'etichetta")
            .arg(inizio, QString::fromUtf8(a.bordo), zona);
    }
    const double spazio = a.pagina - a.inizio - a.zonaDopo;
    if (a.misura > spazio + Tolleranza) {
        const auto [libero, misura] = MillimetriConfrontati(std::max(spazio, 0.0), a.misura);
        return QStringLiteral("simbolo %1 %2 mm, spazio per %3 mm (pagina %4 %5 mm, simbolo a %6 mm dal bordo %7, "
                              "zona di rispetto di %8 mm %9); accorciare i dati del codice (ad esempio il lotto) o "
                              "modificare l'etichetta")
            .arg(QString::fromUtf8(a.misuraNome), misura, libero, QString::fromUtf8(a.paginaNome),
                 MillimetriTesto(a.pagina), MillimetriTesto(a.inizio), QString::fromUtf8(a.bordo),
                 MillimetriTesto(a.zonaDopo), QString::fromUtf8(a.dopoNome));
    }
    return {};
}

} // namespace

ErroreBarcode ControllaSimboloNellaPagina(const SimboloBarcode& simbolo, const QPointF& posizione, const QSizeF& pagina)
{
    const QMarginsF& z = simbolo.zonaRispetto;
    const AssePagina assi[] = {
        {posizione.x(), simbolo.dimensione.width(), z.left(), z.right(), pagina.width(), "largo", "sinistro",
         "a destra", "larga"},
        {posizione.y(), simbolo.dimensione.height(), z.top(), z.bottom(), pagina.height(), "alto", "superiore",
         "in basso", "alta"},
    };
    for (const AssePagina& a : assi) {
        if (const QString fuori = fuoriAsse(a); !fuori.isEmpty())
            return {CodiceErroreBarcode::FuoriPagina, QStringLiteral("%1: %2").arg(nome(simbolo.tipo), fuori)};
    }
    return {};
}

QString MillimetriTesto(double mm)
{
    return QLocale().toString(mm, 'f', 1);
}

ErroreBarcode ControllaSimboloNelCampo(const SimboloBarcode& simbolo, const QSizeF& campo)
{
    if (!duePuntiD(simbolo.tipo) || !(campo.width() > 0) || !(campo.height() > 0))
        return {};
    const QSizeF& s = simbolo.dimensione;
    if (s.width() <= campo.width() + Tolleranza && s.height() <= campo.height() + Tolleranza)
        return {};
    // A side that overflows shows figures that differ; one that fits, its own.
    const auto lato = [](double simbolo, double campo) {
        return simbolo > campo + Tolleranza ? MillimetriConfrontati(campo, simbolo)
                                            : std::pair{MillimetriTesto(campo), MillimetriTesto(simbolo)};
    };
    const auto [campoLargo, simboloLargo] = lato(s.width(), campo.width());
    const auto [campoAlto, simboloAlto] = lato(s.height(), campo.height());
    return {CodiceErroreBarcode::FuoriCampo,
            QStringLiteral("%1: simbolo di %2 x %3 mm in un campo di %4 x %5 mm; scegliere una dimensione minore o "
                           "ingrandire il campo nell'etichetta")
                .arg(nome(simbolo.tipo), simboloLargo, simboloAlto, campoLargo, campoAlto)};
}

void DisegnaSimboloBarcode(QPainter& painter, const SimboloBarcode& simbolo, const QPointF& posizione,
                           double unitaPerMm)
{
    painter.save();
    // Bars keep sharp edges on a printer's raster; a vector target is exact either way.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(posizione * unitaPerMm);
    painter.scale(unitaPerMm, unitaPerMm);
    const QTransform t = painter.deviceTransform();
    // Only a target of the resolution the symbol was made for has dots its modules fit.
    const QPaintDevice* dispositivo = painter.device();
    if (simbolo.dpi <= 0 || t.type() > QTransform::TxScale || !dispositivo || dispositivo->logicalDpiX() != simbolo.dpi
        || dispositivo->logicalDpiY() != simbolo.dpi) {
        for (const QRectF& r : simbolo.barre)
            painter.fillRect(r, Qt::black);
        painter.restore();
        return;
    }
    // In device dots: the corner moved to the nearest whole dot, then every edge rounded. The edges of
    // a symbol made for this resolution are whole dots from its corner, so rounding moves none of them
    // apart from the others.
    const QPointF angolo = t.map(QPointF(0, 0));
    const QPointF spostamento(std::nearbyint(angolo.x()) - angolo.x(), std::nearbyint(angolo.y()) - angolo.y());
    painter.resetTransform();
    for (const QRectF& r : simbolo.barre) {
        const QRectF d = t.mapRect(r).translated(spostamento);
        const QPointF a(std::nearbyint(d.left()), std::nearbyint(d.top()));
        const QPointF b(std::nearbyint(d.right()), std::nearbyint(d.bottom()));
        if (b.x() > a.x() && b.y() > a.y())
            painter.fillRect(QRectF(a, b), Qt::black);
    }
    painter.restore();
}

EsitoBarcode<SimboloBarcode> SimboloDaCaption(const QString& caption, int shape,
                                              const std::function<QString(const QString&)>& espandiSegnaposto, int dpi)
{
    const EsitoBarcode<ParametriBarcode> letti = LeggiParametriBarcode(caption, shape);
    if (!letti.ok())
        return Esito::fallito(letti.errore.codice, letti.errore.descrizione);
    const ParametriBarcode& p = letti.valore;
    const QString espansi = espandiSegnaposto ? espandiSegnaposto(p.dati) : p.dati;
    const EsitoBarcode<QString> preparati = PreparaDatiBarcode(espansi, p.tipo);
    if (!preparati.ok())
        return rifiutoDati(p.tipo, espansi, preparati.errore.descrizione);
    RichiestaBarcode r;
    r.tipo = p.tipo;
    r.dati = preparati.valore;
    r.testo = espansi;
    r.altezza = p.altezza;
    r.barra = p.barra;
    r.rotazione = p.rotazione;
    r.dpi = dpi;
    return CreaSimboloBarcode(r);
}
