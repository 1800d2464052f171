/*
 * Makes the designer's sample barcode pictures. CampioneDaPercorso turns a path's marker into a
 * CampioneBarcode by its index in Campioni, so that table's order must match the enum values.
 * ImmagineCampione draws a sample once through crea and keeps it. crea asks the barcode module for
 * a real symbol of the sample's family and stretches it over the sample's pixel size.
 */
#include "CampioniBarcode.h"

#include "model/ModuloFile.h"
#include "print/barcode/SimboloBarcode.h"
#include "print/barcode/TipiBarcode.h"

#include <QHash>
#include <QPainter>

#include <array>
#include <optional>

namespace {

// One sample: its path marker and its picture size in pixels.
struct Campione
{
    const char* nome;
    int larghezza;
    int altezza;
};

// Entry i belongs to the enum value i. The vertical samples sit at odd indexes, which crea relies
// on to turn them by 90 degrees.
constexpr std::array<Campione, 8> Campioni{{
    {"BC1O", 160, 14},
    {"BC1V", 14, 160},
    {"BC2O", 149, 102},
    {"BC2V", 102, 149},
    {"BC3O", 85, 85},
    {"BC3V", 85, 85},
    {"BC4O", 96, 96},
    {"BC4V", 96, 96},
}};

// 96 dots per inch in the unit QImage keeps.
constexpr int PuntiPerMetro96 = 3780;

// A symbol of the barcode module, or none when the encoder refuses (it never does for these data).
std::optional<SimboloBarcode> simbolo(int tipo, const QString& dati, int barra, int rotazione)
{
    RichiestaBarcode r;
    r.tipo = tipo;
    r.dati = dati;
    r.altezza = 10;
    r.barra = barra;
    r.rotazione = rotazione;
    const EsitoBarcode<SimboloBarcode> esito = CreaSimboloBarcode(r);
    if (!esito.ok())
        return std::nullopt;
    return esito.valore;
}

// Draws the symbol stretched over the rectangle (pixels).
void disegnaIn(QPainter& p, const SimboloBarcode& s, const QRectF& dove)
{
    // An empty symbol size would divide by zero in the scale below, so nothing is drawn.
    if (s.dimensione.isEmpty())
        return;
    p.save();
    p.translate(dove.topLeft());
    // The two axes scale independently, so the aspect ratio is not kept. For example, a symbol 80
    // units wide drawn over 160 pixels is scaled by 2 across.
    p.scale(dove.width() / s.dimensione.width(), dove.height() / s.dimensione.height());
    DisegnaSimboloBarcode(p, s, QPointF(0, 0));
    p.restore();
}

QImage crea(CampioneBarcode campione)
{
    const Campione& c = Campioni[static_cast<size_t>(campione)];
    QImage img(c.larghezza, c.altezza, QImage::Format_RGB32);
    img.setDotsPerMeterX(PuntiPerMetro96);
    img.setDotsPerMeterY(PuntiPerMetro96);
    img.fill(Qt::white);
    QPainter p(&img);
    // Odd values are the turned samples: BC1V is 1, so its symbol is asked for at 90 degrees.
    const bool verticale = static_cast<int>(campione) % 2 == 1;
    const int giro = verticale ? 90 : 0;
    const QRectF tutto(0, 0, c.larghezza, c.altezza);
    switch (campione) {
    case CampioneBarcode::LineareOrizzontale:
    case CampioneBarcode::LineareVerticale:
        if (auto s = simbolo(CodiceBarcode::Code128B, QStringLiteral("Stivora"), 2, giro))
            disegnaIn(p, *s, tutto);
        break;
    case CampioneBarcode::ImpilatoOrizzontale:
    case CampioneBarcode::ImpilatoVerticale: {
        // Stacked rows of linear symbols, the look of a stacked 2-D code.
        const QStringList righe{QStringLiteral("STIVORA-1"), QStringLiteral("STIVORA-2"), QStringLiteral("STIVORA-3"),
                                QStringLiteral("STIVORA-4")};
        const int n = int(righe.size());
        for (int i = 0; i < n; ++i) {
            auto s = simbolo(CodiceBarcode::Code128B, righe[i], 2, giro);
            // A row the encoder refuses leaves its strip white.
            if (!s)
                continue;
            // Each row takes one n-th of the height, or of the width when turned, less 2 pixels of
            // gap. For BC2O with n = 4, row i starts at 25.5 * i and is 23.5 pixels tall.
            const QRectF riga = verticale
                                    ? QRectF(c.larghezza * i / double(n), 0, c.larghezza / double(n) - 2, c.altezza)
                                    : QRectF(0, c.altezza * i / double(n), c.larghezza, c.altezza / double(n) - 2);
            disegnaIn(p, *s, riga);
        }
        break;
    }
    case CampioneBarcode::DataMatrixOrizzontale:
    case CampioneBarcode::DataMatrixVerticale:
        if (auto s = simbolo(CodiceBarcode::DataMatrix, QStringLiteral("Stivora"), 3, giro))
            disegnaIn(p, *s, tutto);
        break;
    case CampioneBarcode::QrCodeOrizzontale:
    case CampioneBarcode::QrCodeVerticale:
        if (auto s = simbolo(CodiceBarcode::QrCode, QStringLiteral("Stivora"), 0, giro))
            disegnaIn(p, *s, tutto);
        break;
    case CampioneBarcode::Nessuno:
        break;
    }
    return img;
}

} // namespace

CampioneBarcode CampioneDaPercorso(const QString& percorso)
{
    CampioneBarcode trovato = CampioneBarcode::Nessuno;
    for (size_t i = 0; i < Campioni.size(); ++i) {
        const QString marcatore = QLatin1String(Campioni[i].nome) + QLatin1Char('.');
        // A marker must follow a separator and be followed by a dot, so "/BC1O.png" matches but
        // "XBC1O.png" does not.
        if (percorso.contains(QLatin1Char('\\') + marcatore) || percorso.contains(QLatin1Char('/') + marcatore))
            trovato = static_cast<CampioneBarcode>(i);
    }
    return trovato;
}

QString NomeCampione(CampioneBarcode campione)
{
    if (campione == CampioneBarcode::Nessuno)
        return {};
    return QLatin1String(Campioni[static_cast<size_t>(campione)].nome);
}

CampioneBarcode CampionePerTipo(int tipo, int shape)
{
    // Any shape other than FormaModulo::Testo counts as vertical.
    const bool verticale = shape != FormaModulo::Testo;
    if (tipo == CodiceBarcode::DataMatrix)
        return verticale ? CampioneBarcode::DataMatrixVerticale : CampioneBarcode::DataMatrixOrizzontale;
    if (tipo == CodiceBarcode::QrCode)
        return verticale ? CampioneBarcode::QrCodeVerticale : CampioneBarcode::QrCodeOrizzontale;
    return verticale ? CampioneBarcode::LineareVerticale : CampioneBarcode::LineareOrizzontale;
}

const QImage& ImmagineCampione(CampioneBarcode campione)
{
    // The cache is keyed by the enum value and lasts for the process; each sample is drawn on its
    // first request.
    static QHash<int, QImage> fatte;
    static const QImage vuota;
    // Nessuno gets a null QImage.
    if (campione == CampioneBarcode::Nessuno)
        return vuota;
    const int chiave = static_cast<int>(campione);
    auto it = fatte.find(chiave);
    if (it == fatte.end())
        it = fatte.insert(chiave, crea(campione));
    return it.value();
}
