#pragma once
// The page surface shared by the print preview and the layout designer: a picture of the printer's
// page, sized from its printable area, its non-printable margins and the zoom, on a dark area with a
// two-step shadow, with scroll bars, panning by dragging the page, and two millimetre rulers in framed
// strips whose cursors set whole-millimetre print offsets through a dotted guide, and a 5 mm dotted grid.
//
// The host (a window) places the surface between its toolbar and its status bar and chooses:
//  - setRighelliVisibili: the preview collapses the ruler strips to nothing (its offsets then stay as the
//    host sets them); the designer shows them;
//  - setPanAbilitato: the preview pans by dragging the page; the designer leaves the page's mouse to the
//    objects that lie on it;
//  - setZoom: percent, 100 in the designer.
// Children of PicPrinter() lie on the page and move with it; place them with pxDaStampabile(), which maps
// the replay's printable millimetres (0..W across, 0..H down) to the page's pixels at the current zoom.
// The page's picture, superficiePagina(), is the print engine's target while the page is drawn; it keeps
// its drawing (scrolling and panning move it without redrawing) and PulisciPagina() clears it back to the
// grid, when the grid is on.
//
// The layout steps keep the names the rest of the station knows (LayOut, ImpostaPosBasePicPrinter,
// GestioneLimitiScroll, MuoviPicPrinter, MuoviOmbra, DisegnaScalaMillimetri, DisegnaGriglia).

#include "GeometriaPagina.h"
#include "print/Superficie.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

class LumoPrint;
class QScrollBar;
class QFrame;

namespace preview_detail {
class Striscia;
class Righello;
class PaginaWidget;
} // namespace preview_detail

// The page's picture: resized with the page, the same object for the engine throughout.
class SuperficiePagina : public SuperficieDispositivo
{
public:
    SuperficiePagina();
    void ridimensiona(int larghezza, int altezza, int dpi);
    // White, then the background picture (the grid) when there is one.
    void Cls();
    const QImage& immagine() const { return immagine_; }
    void setSfondo(const QImage& sfondo) { sfondo_ = sfondo; }
    const QImage& sfondo() const { return sfondo_; }

private:
    QImage immagine_;
    QImage sfondo_;
};

class PaginaConRighelli : public QWidget
{
    Q_OBJECT

public:
    explicit PaginaConRighelli(QWidget* parent = nullptr);
    ~PaginaConRighelli() override;

    // ---- Host choices ------------------------------------------------------------------------------
    void setRighelliVisibili(bool visibili);
    void setPanAbilitato(bool abilitato) { panAbilitato_ = abilitato; }
    // Colours of the area, strips, rulers, guides, cursors and grid, from the engine's properties.
    void ImpostaColori(const LumoPrint& motore);
    // The printer's printable size and absolute non-printable offsets; then ImpostaPosBasePicPrinter and
    // GestioneLimitiScroll re-lay the page for it.
    void setStampabile(const GeometriaPagina::Stampabile& stampabile);
    // The zoom in percent; callers re-lay the page after it (the preview's GestioneZoom).
    void setZoom(int percento) { zoom_ = percento; }

    // ---- Layout ------------------------------------------------------------------------------------
    void LayOut();
    void ImpostaPosBasePicPrinter();
    void MuoviOmbra();
    void GestioneLimitiScroll();
    void MuoviPicPrinter();
    void ReimpostaValueScroll();

    // ---- The page ----------------------------------------------------------------------------------
    QWidget* PicPrinter() const;
    QWidget* PicContainer() const { return container_; }
    QScrollBar* VScroll1() const { return vScroll_; }
    QScrollBar* HScroll1() const { return hScroll_; }
    SuperficiePagina& superficiePagina() { return pagina_; }
    void PulisciPagina();
    void setPaginaVisibile(bool visibile);
    // Screen pixels per millimetre, and the page's place and size in its area (screen mm).
    double pxPerMm() const;
    QPoint posizioneBase() const { return {int(posBaseLeft_), int(posBaseTop_)}; }
    double larghezzaPaginaMm() const;
    double altezzaPaginaMm() const;
    double larghezzaAreaMm() const;
    double altezzaAreaMm() const;
    // Printable millimetres of the replay <-> pixels of the page picture.
    QPointF pxDaStampabile(const QPointF& mm) const;
    QPointF stampabileDaPx(const QPointF& px) const;

    // ---- Rulers, offsets, grid ---------------------------------------------------------------------
    void DisegnaScalaMillimetri();
    // A ruler's numbers (indice 0 vertical, 1 horizontal) as it draws them: each text and the box it
    // takes in the ruler's pixels, all inside the ruler.
    struct NumeroRighello
    {
        QString testo;
        QRectF riquadro;
    };
    QList<NumeroRighello> NumeriRighello(int indice) const;
    qint32 OffsetX() const { return offsetX_; }
    qint32 OffsetY() const { return offsetY_; }
    // Sets both offsets and puts the cursors at their readings.
    void setOffset(qint32 x, qint32 y);
    // One step of a guide drag: indice 0 the vertical ruler (Y), 1 the horizontal one (X); the reading in
    // ruler units. Press, move and release as the mouse does them; the release stores the offset.
    void PremiRighello(int indice, double lettura);
    void MuoviRigheOffset(int indice, double lettura);
    void RilasciaRighello(int indice, double lettura);
    void DisegnaGriglia();
    void RimuoviGriglia();
    bool griglia() const { return !pagina_.sfondo().isNull(); }

    // ---- Panning (the page's mouse, in screen pixels) --------------------------------------------------
    void IniziaPan(const QPoint& schermo);
    void MuoviPan(const QPoint& schermo);
    void FinePan();
    bool trascinamentoPagina() const { return trascinamentoPagina_; }

Q_SIGNALS:
    // While a guide is dragged: the value the status bar shows (the reading less the margin, whole mm).
    void offsetInTrascinamento(int indice, qint32 valore);
    // A guide released: the offset stored; the host redraws its page.
    void offsetRilasciato(int indice, qint32 offset);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class preview_detail::Righello;
    friend class preview_detail::Striscia;
    friend class preview_detail::PaginaWidget;

    int spessoreStriscia() const;
    void posizionaCursori();

    bool righelliVisibili_ = true;
    bool panAbilitato_ = true;
    int zoom_ = 100;
    GeometriaPagina::Stampabile stampabile_;
    qint64 posBaseLeft_ = 10;
    qint64 posBaseTop_ = 10;
    qint32 offsetX_ = 0;
    qint32 offsetY_ = 0;
    bool trascinamentoRighello_ = false;
    bool trascinamentoPagina_ = false;
    QPoint puntoInizio_;
    qint64 scrollInizioX_ = 0;
    qint64 scrollInizioY_ = 0;
    // The guides while dragged, as readings; NaN when hidden.
    double guidaX_;
    double guidaY_;

    QColor coloreArea_, coloreStriscia_, coloreRighello_, coloreFontRighelli_, coloreTacche_, coloreBordo_,
        coloreGuide_, coloreCursori_, coloreGriglia_;
    int bordoRighelli_ = 0;

    SuperficiePagina pagina_;
    preview_detail::Striscia* striscia_[2];
    preview_detail::Righello* righello_[2];
    QWidget* cursore_[2];
    QWidget* container_;
    preview_detail::PaginaWidget* picPrinter_;
    QFrame* ombra_[2];
    QScrollBar* vScroll_;
    QScrollBar* hScroll_;
};
