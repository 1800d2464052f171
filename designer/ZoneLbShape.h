#pragma once
// Where a press on a layout object lands: the drag action it starts and the mouse pointer shown there.
// Plain functions of the object's kind, its size and the position, all in twips from the object's
// top-left corner, so the designer's table of zones is decided in one place and tested without widgets.
//
// Edge bands are 1 mm and corner reaches 2 mm, converted exactly (1440 / 25.4 twips to the mm) and
// compared in single precision, limits included; a position below 0 lies in no zone.

#include <QtGlobal>

// The drag actions (AzioneSuTrascinamento): what the designer does while the pressed object is dragged.
namespace AzioneLb {
constexpr qint16 Sposta = 1;
constexpr qint16 AngoloAltoSinistra = 2;
constexpr qint16 AngoloBassoSinistra = 3;
constexpr qint16 AngoloAltoDestra = 4;
constexpr qint16 AngoloBassoDestra = 5;
constexpr qint16 BordoSinistro = 6;
constexpr qint16 BordoDestro = 7;
constexpr qint16 BordoAlto = 8;
constexpr qint16 BordoBasso = 9;
} // namespace AzioneLb

// The platform's numbered pointer shapes (MousePointer).
namespace PuntatoreLb {
constexpr qint16 Predefinito = 0;
constexpr qint16 Freccia = 1;
constexpr qint16 DiagonaleNeSo = 6; // north-east / south-west
constexpr qint16 NordSud = 7;
constexpr qint16 DiagonaleNoSe = 8; // north-west / south-east
constexpr qint16 OvestEst = 9;
constexpr qint16 Personalizzato = 99; // the MouseIcon picture
} // namespace PuntatoreLb

// The action a press at (x, y) starts on an object of kind `shape`, w x h twips; `attuale` is the
// action held so far, kept where the position falls in no zone that the kind knows.
qint16 AzioneZona(qint32 shape, float x, float y, float w, float h, qint16 attuale);

// The pointer over (x, y): the arrow where no zone applies.
qint16 PuntatoreZona(qint32 shape, float x, float y, float w, float h);

// The action of a press on handle `indice` (0-2) and the pointer over it: the end handles of a line
// resize it, everything else moves.
qint16 AzioneManiglia(qint32 shape, int indice);
qint16 PuntatoreManiglia(qint32 shape, int indice);
