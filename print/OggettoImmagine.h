#pragma once
// A picture-holding object, as the engine's PrintPicture takes it: a layout's image element, or a picture
// box that holds a barcode. A recorded page keeps a shared reference to the object, never a copy of its
// picture, so a page replayed later draws whatever the object holds at that time.
//
// Its own size is the picture's natural size in millimetres (pixels at the picture's resolution, 96 dots
// per inch when the picture carries none). Subclasses may hold other kinds of pictures (a vector drawing)
// by overriding the three virtual members.

#include <QImage>
#include <QRectF>

class QPainter;

class OggettoImmagine
{
public:
    OggettoImmagine() = default;
    explicit OggettoImmagine(const QImage& picture)
        : picture_(picture)
    {
    }
    virtual ~OggettoImmagine() = default;

    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture) { picture_ = picture; }

    // True when there is nothing to draw.
    virtual bool vuota() const;
    // Own height and width in millimetres; 0 for an empty object.
    virtual float Height() const;
    virtual float Width() const;
    // Draws the picture stretched over the rectangle, in the painter's coordinates.
    virtual void disegna(QPainter& painter, const QRectF& rettangolo) const;

private:
    QImage picture_;
};
