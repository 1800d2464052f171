#pragma once
// A paint device that draws nothing and records what reaches its paint engine: lines, rectangles, paths
// (arcs), texts and pictures, each in device pixels with the pen it was drawn with.

#include <QColor>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <memory>

struct Tratto
{
    enum Tipo { Linea, Rettangolo, Percorso, Testo, Immagine };
    Tipo tipo = Linea;
    QLineF linea;          // Linea
    QRectF rettangolo;     // Rettangolo; Immagine: target rectangle
    QPainterPath percorso; // Percorso, in device pixels
    QString testo;         // Testo
    QPointF base;          // Testo: baseline start, in device pixels
    QTransform trasformazione;
    QColor colore;
    qreal larghezzaPenna = 0;
    Qt::PenStyle stile = Qt::SolidLine;
};

class DispositivoRegistrato : public QPaintDevice
{
public:
    DispositivoRegistrato(int larghezzaPx, int altezzaPx, int dpi);
    ~DispositivoRegistrato() override;
    QPaintEngine* paintEngine() const override;
    QList<Tratto> tratti;
    QList<Tratto> di(Tratto::Tipo tipo) const;

protected:
    int metric(PaintDeviceMetric metrica) const override;

private:
    int larghezza_;
    int altezza_;
    int dpi_;
    std::unique_ptr<QPaintEngine> engine_;
};
