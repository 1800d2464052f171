#pragma once
// LbShape: one object of a label layout on the designer's page - a rectangle, circle, rounded rectangle,
// text, vertical text, picture, horizontal or vertical line, or a text whose caption is a barcode
// caption (shown as a sample symbol). It holds the object's kind, caption, picture path, border, font
// and selection (Evidenziato), draws itself from them, and records at every press the drag action
// (AzioneSuTrascinamento) that the designer applies.
//
// Geometry. The object's box (Left, Top, Width, Height) is kept here, in float millimetres of the page,
// and only ever written by the designer or by the object's own sizing rules: it is never read back from
// the widget's geometry, so a layout opened and saved again keeps its values to the bit. The widget is
// placed from the box through the page's mapping (setScala: pixels per millimetre and the pixel origin
// of the page's top-left corner inside the parent), at any zoom. Inside, the object measures as the
// layout's objects always have: in twips of the page at 100 % (1 mm = 1440 / 25.4 twips, a screen pixel
// 15 twips). Pen widths and handle sizes are such pixels, so a line of width 2 is 30 twips thick and
// looks twice as thick at a zoom of 200 %.
//
// Events. Presses, moves and releases on the object's body, its picture and its three handles all come
// out of one object, as MouseDown/MouseMove/MouseUp with the codes of the layout's events (Button 1 left,
// 2 right, 4 middle; Shift 1 shift, 2 ctrl, 4 alt) and X, Y in twips from the pressed element's corner.
// A press has already set AzioneSuTrascinamento when MouseDown is heard; a release has set it back to 1.

#include "ZoneLbShape.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

#include <array>
#include <optional>

class ManigliaLb;

// The persisted property set: (name, value) pairs in the order they are written, defaults left out.
using ProprietaLb = QList<QPair<QString, QVariant>>;

class LbShape : public QWidget
{
    Q_OBJECT

public:
    // Colours as &H00BBGGRR; &H8000000F and &H80000012 are the system's button face and button text.
    static constexpr quint32 ColoreFacciaPulsante = 0x8000000Fu;
    static constexpr quint32 ColoreTestoPulsante = 0x80000012u;
    static constexpr quint32 Giallo = 0x0000FFFFu; // a barcode object whose size the designer sets
    // Pixels per millimetre at 100 %: 1440 / 25.4 twips over 15 twips a pixel (96 dots per inch).
    static const double PixelPerMm100;

    explicit LbShape(QWidget* parent = nullptr);
    ~LbShape() override;

    // ---- Box, in millimetres of the page ---------------------------------------------------------------
    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void setLeft(float mm);
    void setTop(float mm);
    void setWidth(float mm);
    void setHeight(float mm);
    void setBox(float left, float top, float width, float height);

    // ---- Mapping onto the parent -----------------------------------------------------------------------
    // `pixelPerMm` screen pixels to the page's millimetre (PixelPerMm100 at 100 %), the page's corner at
    // `origine` in the parent's pixels. The box does not change; only the widget moves and scales.
    void setScala(double pixelPerMm, QPointF origine = {});
    void setZoom(int percento, QPointF origine = {}) { setScala(PixelPerMm100 * percento / 100.0, origine); }
    double pixelPerMm() const { return pixelPerMm_; }
    QPointF origine() const { return origine_; }
    // The box in the parent's pixels, as the widget is placed.
    QRect rettangoloPixel() const;

    // ---- The layout object's members, in their order ---------------------------------------------------
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 colore);
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 colore);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool abilitato);
    // The caption's font (size in points). Setting it does not redraw the caption: writing Caption does.
    QFont Font() const { return font_; }
    void setFont(const QFont& font);
    // The font's size as a layout stores it. Shapes and lines may carry a size no font can take (0):
    // it is kept as written, while Font() keeps a size it can draw. Setting the font sets the size too.
    float FontSize() const;
    void setFontSize(float punti);
    qint16 BackStyle() const { return backStyle_; } // 0 transparent, 1 opaque
    void setBackStyle(qint16 stile);
    void Refresh();
    QPixmap MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QPixmap& icona);
    qint16 MousePointer() const { return mousePointer_; }
    void setMousePointer(qint16 puntatore);
    void setNonCambiareIconaMouse(bool v) { nonCambiareIconaMouse_ = v; }
    bool NonCambiareIconaMouse() const { return nonCambiareIconaMouse_; }
    WId hwnd() { return winId(); }
    qint16 AzioneSuTrascinamento() const { return azione_; }
    qint32 Shape() const { return shape_; }
    void setShape(qint32 shape);
    void setHandleVisible(bool visibile);
    bool Evidenziato() const { return evidenziato_; }
    void setEvidenziato(bool evidenziato);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    void setShapeContornoVisible(bool visibile);
    qint32 BorderWidth() const { return borderWidth_; }
    void setBorderWidth(qint32 pixel);
    qint32 BorderColor() const { return borderColor_; }
    void setBorderColor(qint32 colore);
    QString PathImmagine() const { return pathImmagine_; }
    void setPathImmagine(const QString& percorso);
    void LoadImmagine();
    void GestioneCaption();
    qint32 BorderStyle() const { return borderStyle_; }
    void setBorderStyle(qint32 stile);

    // ---- Persistence of the property set ------------------------------------------------------------
    // The 14 stored values that differ from their defaults, in their order (BackColor ... BorderStyle).
    ProprietaLb ScriviProprieta() const;
    // Takes a stored set back: each value set without its setter, then the look applied in one pass.
    void LeggiProprieta(const ProprietaLb& proprieta);

    // ---- What the object shows, for the page and the tests --------------------------------------------
    bool ManigliaVisibile(int i) const;
    bool ContornoVisibile() const { return contornoVisibile_; }
    QColor ColoreContorno() const { return coloreContorno_; } // the selection outline (Shape2)
    QColor ColoreLinea() const { return coloreLinea_; }       // the line of kinds 98 and 99 (Line1)
    bool ImmagineVisibile() const { return immagineVisibile_; }
    const QImage& Immagine() const { return immagine_; }
    bool AdattamentoImmagine() const { return adattamentoImmagine_; }
    // Handle i (0-2), a child widget named "LabHandle_<i>"; its place and size in twips of the object.
    QWidget* Maniglia(int i) const;
    QRectF ManigliaTwips(int i) const;
    // The object's size in its own twips.
    float LarghezzaTwips() const;
    float AltezzaTwips() const;

Q_SIGNALS:
    void Click();
    void DblClick();
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    // `globale` is the pointer on the screen in pixels, which the designer's drag measures by.
    void MouseDown(int Button, int Shift, float X, float Y, QPointF globale);
    void MouseMove(int Button, int Shift, float X, float Y, QPointF globale);
    void MouseUp(int Button, int Shift, float X, float Y, QPointF globale);
    // A persisted value was written, under its property name.
    void ProprietaCambiata(const QString& nome);
    // The box changed, by the designer or by the object's own sizing (caption, picture, line width).
    void RiquadroCambiato();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    friend class ManigliaLb;

    // The inside of the object.
    void DisponiControlli();
    void ApplicaShape();
    void ApplicaEvidenziato();
    void ApplicaBorderWidth();
    void ApplicaBorderStyle();
    void ApplicaBorderColor();
    void CalcolaAzioneTrascinamento(float x, float y);
    void ImpostaPuntatore(float x, float y);
    void CancellaImmagine();

    // Events of a handle, relayed as the object's own.
    void premutaManiglia(int indice, QMouseEvent* evento);
    void mossaSuManiglia(int indice, QMouseEvent* evento);
    void rilasciataManiglia(int indice, QMouseEvent* evento);

    void cambiata(const char* nome);
    void riposiziona();
    void dimensioniTwips(float larghezza, float altezza); // the object's own sizing, in twips
    void impostaRiquadro(float left, float top, float width, float height);
    QPointF inTwips(QPointF pixel) const;
    double zoom() const;
    int spessorePenna() const; // the border width as drawn: at least one pixel
    int latoManiglia() const;  // pixels at 100 %
    QColor colore(quint32 colore) const;
    QFont fontDisegno(const QFont& font) const;
    void aggiornaCursore();

    // The box and its mapping.
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    double pixelPerMm_;
    QPointF origine_;

    // The stored values.
    qint32 shape_ = 0;
    QString caption_;
    QString pathImmagine_;
    qint32 borderColor_ = 0;
    qint32 borderStyle_ = 0;
    qint32 borderWidth_ = 1;
    bool evidenziato_ = false;
    qint16 azione_ = AzioneLb::Sposta;
    bool nonCambiareIconaMouse_ = false;
    bool adattamentoImmagine_ = false;
    quint32 backColor_ = ColoreFacciaPulsante;
    quint32 foreColor_ = ColoreTestoPulsante;
    QFont font_;
    std::optional<float> dimensioneFontScritta_; // a stored size the font cannot take
    bool fontAmbiente_ = true;                   // still the container's font
    qint16 backStyle_ = 1;
    QPixmap mouseIcon_;
    qint16 mousePointer_ = 0;

    // The inner elements' state.
    bool formaVisibile_ = false;     // Shape1
    qint32 formaShape1_ = 0;         // 0 rectangle, 3 circle, 4 rounded rectangle
    bool lineaVisibile_ = false;     // Line1
    int pennaElementi_ = 1;          // Shape1 and Line1 pen width, pixels
    qint32 stileElementi_ = 1;       // Shape1 and Line1 style: 0 none, 1 solid ... 5 dash-dot-dot, 6 inside solid
    QColor coloreForma_ = Qt::black; // Shape1
    QColor coloreLinea_ = Qt::black; // Line1
    QColor coloreContorno_;          // Shape2, grey until a selection look is applied
    bool contornoVisibile_ = false;
    std::array<ManigliaLb*, 3> maniglie_{};
    std::array<QPointF, 3> posizioneManiglie_{}; // twips
    float latoManigliaTwips_ = 105;
    QImage immagine_;
    bool immagineVisibile_ = false;
    bool immagineAdattata_ = false; // Image1 stretches from its first picture on
    // The caption as last drawn (the surface keeps its drawing until the next GestioneCaption).
    QString captionDisegnata_;
    QFont fontCaption_;
    QColor coloreCaption_;
    bool captionPresente_ = false;
    bool doppioClic_ = false;
};
