/*
 * Decides, from plain numbers, the drag action a press on a layout object starts and the pointer
 * shown over it. The bande function classifies the position against the object's edges once.
 * AzioneZona and PuntatoreZona then read the same bands in the same order, so a corner action
 * pairs with the matching diagonal pointer. Texts always move, lines resize only at their two
 * ends, and other kinds pick an edge or a corner. The handle functions map a line's end handles
 * the same way.
 */
#include "ZoneLbShape.h"

#include "model/ModuloFile.h"
#include "model/Unita.h"

namespace {

struct Bande
{
    bool sinistra, destra, alto, basso;                         // within 1 mm of the edge
    bool vicinoSinistra, vicinoDestra, vicinoAlto, vicinoBasso; // within 2 mm
};

Bande bande(float x, float y, float w, float h)
{
    // TwipsPerMm is about 56.7, so on a 1000-twip box x = 50 lies in the left band and x = 100
    // only within the left reach.
    const float mm = static_cast<float>(TwipsPerMm);
    const float dueMm = 2.0f * mm;
    Bande b{};
    // Every test requires the position to be at least 0, so a negative x or y falls in no band and
    // the caller's action is kept.
    b.sinistra = x >= 0.0f && x <= mm;
    b.destra = x >= w - mm && x <= w;
    b.alto = y >= 0.0f && y <= mm;
    b.basso = y >= h - mm && y <= h;
    b.vicinoSinistra = x >= 0.0f && x <= dueMm;
    b.vicinoDestra = x >= w - dueMm && x <= w;
    b.vicinoAlto = y >= 0.0f && y <= dueMm;
    b.vicinoBasso = y >= h - dueMm && y <= h;
    return b;
}

bool testo(qint32 shape)
{
    return shape == FormaModulo::Testo || shape == FormaModulo::TestoVerticale;
}

} // namespace

qint16 AzioneZona(qint32 shape, float x, float y, float w, float h, qint16 attuale)
{
    // Texts are never resized by dragging: a press anywhere on them moves them.
    if (testo(shape))
        return AzioneLb::Sposta;
    const Bande b = bande(x, y, w, h);
    if (shape == FormaModulo::LineaOrizzontale) {
        if (b.sinistra)
            return AzioneLb::BordoSinistro;
        if (b.destra)
            return AzioneLb::BordoDestro;
        // Away from its ends a horizontal line keeps the action held so far rather than switching
        // to a move; the vertical case below does the same.
        return attuale;
    }
    if (shape == FormaModulo::LineaVerticale) {
        if (b.alto)
            return AzioneLb::BordoAlto;
        if (b.basso)
            return AzioneLb::BordoBasso;
        return attuale;
    }
    // Left before right and top before bottom: that order decides on objects under 2 mm.
    qint16 azione = attuale;
    // On an 80-twip-wide object, x = 40 lies in both the left band and the right band; this
    // else-if picks the left one.
    if (b.sinistra)
        azione = b.vicinoAlto ? AzioneLb::AngoloAltoSinistra
                              : (b.vicinoBasso ? AzioneLb::AngoloBassoSinistra : AzioneLb::BordoSinistro);
    else if (b.destra)
        azione = b.vicinoAlto ? AzioneLb::AngoloAltoDestra
                              : (b.vicinoBasso ? AzioneLb::AngoloBassoDestra : AzioneLb::BordoDestro);
    // The vertical test runs second and overwrites the horizontal result, so a press near both
    // edges ends as a corner either way. On a 1000 x 1000 box, (30, 90) becomes top-left through
    // the left band, and (90, 30) becomes top-left through the top band.
    if (b.alto)
        azione = b.vicinoSinistra ? AzioneLb::AngoloAltoSinistra
                                  : (b.vicinoDestra ? AzioneLb::AngoloAltoDestra : AzioneLb::BordoAlto);
    else if (b.basso)
        azione = b.vicinoSinistra ? AzioneLb::AngoloBassoSinistra
                                  : (b.vicinoDestra ? AzioneLb::AngoloBassoDestra : AzioneLb::BordoBasso);
    return azione;
}

qint16 PuntatoreZona(qint32 shape, float x, float y, float w, float h)
{
    if (testo(shape))
        return PuntatoreLb::Freccia;
    const Bande b = bande(x, y, w, h);
    if (shape == FormaModulo::LineaOrizzontale)
        return (b.sinistra || b.destra) ? PuntatoreLb::OvestEst : PuntatoreLb::NordSud;
    if (shape == FormaModulo::LineaVerticale)
        return (b.alto || b.basso) ? PuntatoreLb::NordSud : PuntatoreLb::OvestEst;
    qint16 puntatore = PuntatoreLb::Freccia;
    if (b.sinistra)
        puntatore = b.vicinoAlto ? PuntatoreLb::DiagonaleNoSe
                                 : (b.vicinoBasso ? PuntatoreLb::DiagonaleNeSo : PuntatoreLb::OvestEst);
    else if (b.destra)
        puntatore = b.vicinoAlto ? PuntatoreLb::DiagonaleNeSo
                                 : (b.vicinoBasso ? PuntatoreLb::DiagonaleNoSe : PuntatoreLb::OvestEst);
    if (b.alto)
        puntatore = b.vicinoSinistra ? PuntatoreLb::DiagonaleNoSe
                                     : (b.vicinoDestra ? PuntatoreLb::DiagonaleNeSo : PuntatoreLb::NordSud);
    else if (b.basso)
        puntatore = b.vicinoSinistra ? PuntatoreLb::DiagonaleNeSo
                                     : (b.vicinoDestra ? PuntatoreLb::DiagonaleNoSe : PuntatoreLb::NordSud);
    return puntatore;
}

qint16 AzioneManiglia(qint32 shape, int indice)
{
    // Handle 1 moves a line; handle 0 is the left or top end, and any other index is treated as
    // the right or bottom end. Every handle of any other kind moves the object.
    if (shape == FormaModulo::LineaOrizzontale && indice != 1)
        return indice == 0 ? AzioneLb::BordoSinistro : AzioneLb::BordoDestro;
    if (shape == FormaModulo::LineaVerticale && indice != 1)
        return indice == 0 ? AzioneLb::BordoAlto : AzioneLb::BordoBasso;
    return AzioneLb::Sposta;
}

qint16 PuntatoreManiglia(qint32 shape, int indice)
{
    if (indice == 1)
        return PuntatoreLb::Freccia;
    if (shape == FormaModulo::LineaOrizzontale)
        return PuntatoreLb::OvestEst;
    if (shape == FormaModulo::LineaVerticale)
        return PuntatoreLb::NordSud;
    return PuntatoreLb::Freccia;
}
