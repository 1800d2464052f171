#pragma once
// A caption that is never cut through a letter: given less room than its text needs, it shows the text's
// start and "…", and the whole text as its tool tip. It asks for its whole text's room, so a form that
// grows shows it whole, and it lets a fixed form give it less.

#include <QLabel>

namespace platform {

class Didascalia : public QLabel
{
public:
    explicit Didascalia(const QString& testo = {}, QWidget* padre = nullptr);

    // The text as shown at the caption's present width.
    QString testoMostrato() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

// What `etichetta` shows of its text: a Didascalia's shown text, any other label's whole text.
QString TestoMostrato(const QLabel* etichetta);

} // namespace platform
