#pragma once
// The splash's "Caricamento" text: one more dot each second (every fifth 200 ms tick), back to none
// after five.

#include <QString>

class AnimazioneCaricamento
{
public:
    static inline const QString TestoIniziale = QStringLiteral("Caricamento");

    void inizia();
    // One 200 ms tick; true when the text changed.
    bool tick();

    const QString& testo() const { return testo_; }
    void setTesto(const QString& testo) { testo_ = testo; }

private:
    int contatore_ = 0;
    QString testo_ = TestoIniziale;
};
