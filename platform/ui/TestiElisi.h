#pragma once
// Texts never cut through a letter: a caption or a closed drop-down list given less room than its text
// needs shows the text's start and "…" (a caption tells the whole text as its tool tip).

#include <QComboBox>
#include <QLabel>

namespace platform {

// A caption that asks for its whole text's room, so that a form that grows shows it whole, and lets a
// fixed form give it less.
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

// A drop-down list whose closed field shows its entry whole, or cut short with "…" when the field is
// narrower than the entry; the open list shows the entries as they are.
class Tendina : public QComboBox
{
public:
    explicit Tendina(QWidget* padre = nullptr);

    // The entry as the closed field shows it at the list's present width.
    QString testoMostrato() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// What `etichetta` shows of its text: a Didascalia's shown text, any other label's whole text.
QString TestoMostrato(const QLabel* etichetta);
// What the closed `lista` shows of its entry: a Tendina's shown text, any other list's whole entry.
QString TestoMostrato(const QComboBox* lista);

} // namespace platform
