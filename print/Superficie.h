#pragma once
// A drawing surface of the print engine: the printer, or a picture (the preview's page). The engine
// sets fonts, colour and pen on it and draws texts, lines, boxes, arcs and pictures at positions in the
// surface's scale, so the same drawing code serves the printer and the preview.
//
// Scale: by default millimetres from the surface's origin (on the printer, the corner of its printable
// area); a user scale stretches a given width and height in millimetres over the whole surface, whatever
// its pixel size. Fonts are sized in points on the device (the preview scales them by its zoom itself).
// Pen widths are device pixels.
//
// Setting a value the surface cannot take (a font size of 0, a line style outside 0-6, a colour that is
// no RGB value) raises ErroreStampa 380 and keeps the old value; a drawing that cannot start raises 482.

#include <QFont>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class OggettoImmagine;
class QImage;
class QPaintDevice;
class QPainter;

// The line style that draws nothing: a shape or line drawn in it leaves no ink.
inline constexpr qint32 StileTrasparente = 5;

class Superficie
{
public:
    virtual ~Superficie();

    // ---- Scale ---------------------------------------------------------------------------------------
    void ScalaMillimetri();
    // The whole surface stands for `larghezza` x `altezza` millimetres, origin at the top-left corner.
    void ScalaUtente(float larghezza, float altezza);
    float ScaleWidth() const;
    float ScaleHeight() const;

    // ---- Current position, in scale units ------------------------------------------------------------
    float CurrentX() const { return x_; }
    void setCurrentX(float x) { x_ = x; }
    float CurrentY() const { return y_; }
    void setCurrentY(float y) { y_ = y; }

    // ---- Font, colour, pen ---------------------------------------------------------------------------
    QString FontName() const { return fontName_; }
    void setFontName(const QString& nome);
    float FontSize() const { return fontSize_; }
    void setFontSize(float punti);
    bool FontBold() const { return bold_; }
    void setFontBold(bool v) { bold_ = v; }
    bool FontItalic() const { return italic_; }
    void setFontItalic(bool v) { italic_ = v; }
    bool FontUnderline() const { return underline_; }
    void setFontUnderline(bool v) { underline_ = v; }
    // Colours as &H00BBGGRR.
    qint32 ForeColor() const { return foreColor_; }
    void setForeColor(qint32 colore);
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 transparent (StileTrasparente), 6 inside solid.
    qint32 DrawStyle() const { return drawStyle_; }
    void setDrawStyle(qint32 stile);
    qint16 DrawWidth() const { return drawWidth_; }
    void setDrawWidth(qint16 pixel);
    QFont font() const;
    int FontCount() const;
    QString Fonts(int indice) const;

    // ---- Output --------------------------------------------------------------------------------------
    // The text with the top-left corner of its cell at the current position; afterwards the current
    // position is at the scale's left edge, one text line lower.
    void Print(const QString& testo);
    float TextWidth(const QString& testo) const;
    float TextHeight(const QString& testo) const;
    // A line in the fore colour, or in `colore`; the current position moves to its end.
    void Line(float x1, float y1, float x2, float y2);
    void Line(float x1, float y1, float x2, float y2, qint32 colore);
    // The outline of the box with these opposite corners; the current position moves to (x2, y2).
    void Box(float x1, float y1, float x2, float y2);
    // An arc of radius r about (cx, cy), counter-clockwise as seen on the page from angle `inizio` to
    // angle `fine` (radians from the positive x axis); the current position moves to the centre.
    void Arc(float cx, float cy, float r, double inizio, double fine);
    // The object's picture stretched over w x h from (x, y). ErroreStampa 481 for an empty picture.
    void PaintPicture(const OggettoImmagine& immagine, float x, float y, float w, float h);
    // Runs `disegno` with a painter that carries the surface's font (in real points), fore colour and pen,
    // and a transform in which one unit is one unit of the surface's scale.
    void DisegnaInScala(const std::function<void(QPainter&)>& disegno);

    // ---- Document: a printer has pages; a picture has one and ignores the rest -------------------------
    virtual qint16 Page() const { return 1; }
    virtual void NewPage() {}
    virtual void EndDoc() {}
    virtual void KillDoc() {}

    // Device pixels per scale unit.
    double pixelPerUnitaX() const;
    double pixelPerUnitaY() const;

protected:
    virtual QPaintDevice* dispositivo() const = 0;
    // A painter ready to draw on the device (raises ErroreStampa 482 when it cannot start), and its
    // release after each drawing.
    virtual QPainter& iniziaDisegno() = 0;
    virtual void fineDisegno(QPainter& painter) = 0;

private:
    void disegna(const std::function<void(QPainter&)>& disegno, bool conPenna = true);

    bool scalaUtente_ = false;
    float larghezzaUtente_ = 0.0f;
    float altezzaUtente_ = 0.0f;
    float x_ = 0.0f;
    float y_ = 0.0f;
    QString fontName_ = QStringLiteral("Arial");
    float fontSize_ = 10.0f;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    qint32 foreColor_ = 0;
    qint32 drawStyle_ = 0;
    qint16 drawWidth_ = 1;
};

// Any paint device (a picture, or a test's recording device); a painter is opened for each drawing.
class SuperficieDispositivo : public Superficie
{
public:
    explicit SuperficieDispositivo(QPaintDevice* dispositivo);
    ~SuperficieDispositivo() override;
    SuperficieDispositivo(const SuperficieDispositivo&) = delete;
    SuperficieDispositivo& operator=(const SuperficieDispositivo&) = delete;

protected:
    void setDispositivo(QPaintDevice* dispositivo) { device_ = dispositivo; }
    QPaintDevice* dispositivo() const override { return device_; }
    QPainter& iniziaDisegno() override;
    void fineDisegno(QPainter& painter) override;

private:
    QPaintDevice* device_;
    QPainter* painter_ = nullptr;
};

// A picture of its own, such as the preview's page: white until drawn on.
class SuperficieImmagine : public SuperficieDispositivo
{
public:
    // Size in pixels and resolution in dots per inch.
    SuperficieImmagine(int larghezza, int altezza, int dpi = 96);
    ~SuperficieImmagine() override;
    const QImage& immagine() const;
    // Clears the picture to white.
    void Cls();

private:
    std::unique_ptr<QImage> immagine_;
};

// The process-wide current printer (Stampanti): its document opens with the first drawing.
class SuperficieStampante : public Superficie
{
public:
    qint16 Page() const override;
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;

protected:
    QPaintDevice* dispositivo() const override;
    QPainter& iniziaDisegno() override;
    void fineDisegno(QPainter& painter) override;
};
