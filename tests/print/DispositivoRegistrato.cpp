#include "DispositivoRegistrato.h"

#include <QPaintEngineState>
#include <QPainter>

namespace {

class MotoreRegistrato : public QPaintEngine
{
public:
    explicit MotoreRegistrato(DispositivoRegistrato* d)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , d_(d)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& stato) override
    {
        if (stato.state() & DirtyTransform)
            trasformazione_ = stato.transform();
        if (stato.state() & DirtyPen)
            penna_ = stato.pen();
    }

    void drawLines(const QLineF* linee, int n) override
    {
        for (int i = 0; i < n; ++i) {
            Tratto t = nuovo(Tratto::Linea);
            t.linea = trasformazione_.map(linee[i]);
            d_->tratti.append(t);
        }
    }
    void drawRects(const QRectF* rettangoli, int n) override
    {
        for (int i = 0; i < n; ++i) {
            Tratto t = nuovo(Tratto::Rettangolo);
            t.rettangolo = trasformazione_.mapRect(rettangoli[i]);
            d_->tratti.append(t);
        }
    }
    void drawPath(const QPainterPath& percorso) override
    {
        Tratto t = nuovo(Tratto::Percorso);
        t.percorso = trasformazione_.map(percorso);
        d_->tratti.append(t);
    }
    void drawPolygon(const QPointF* punti, int n, PolygonDrawMode) override
    {
        QPainterPath p;
        p.addPolygon(QPolygonF(QList<QPointF>(punti, punti + n)));
        drawPath(p);
    }
    void drawTextItem(const QPointF& punto, const QTextItem& testo) override
    {
        Tratto t = nuovo(Tratto::Testo);
        t.testo = testo.text();
        t.base = trasformazione_.map(punto);
        d_->tratti.append(t);
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { immagine(r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { immagine(r); }

private:
    Tratto nuovo(Tratto::Tipo tipo) const
    {
        Tratto t;
        t.tipo = tipo;
        t.trasformazione = trasformazione_;
        t.colore = penna_.color();
        t.larghezzaPenna = penna_.widthF();
        t.stile = penna_.style();
        return t;
    }
    void immagine(const QRectF& r)
    {
        Tratto t = nuovo(Tratto::Immagine);
        t.rettangolo = trasformazione_.mapRect(r);
        d_->tratti.append(t);
    }

    DispositivoRegistrato* d_;
    QTransform trasformazione_;
    QPen penna_;
};

} // namespace

DispositivoRegistrato::DispositivoRegistrato(int larghezzaPx, int altezzaPx, int dpi)
    : larghezza_(larghezzaPx)
    , altezza_(altezzaPx)
    , dpi_(dpi)
    , engine_(std::make_unique<MotoreRegistrato>(this))
{
}

DispositivoRegistrato::~DispositivoRegistrato() = default;

QPaintEngine* DispositivoRegistrato::paintEngine() const
{
    return engine_.get();
}

QList<Tratto> DispositivoRegistrato::di(Tratto::Tipo tipo) const
{
    QList<Tratto> scelti;
    for (const Tratto& t : tratti) {
        if (t.tipo == tipo)
            scelti.append(t);
    }
    return scelti;
}

int DispositivoRegistrato::metric(PaintDeviceMetric metrica) const
{
    switch (metrica) {
    case PdmWidth:
        return larghezza_;
    case PdmHeight:
        return altezza_;
    case PdmWidthMM:
        return static_cast<int>(larghezza_ * 25.4 / dpi_);
    case PdmHeightMM:
        return static_cast<int>(altezza_ * 25.4 / dpi_);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi_;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}
