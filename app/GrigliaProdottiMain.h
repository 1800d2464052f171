#pragma once
// The columns of the main window's product grid: captions, widths kept in init.set section Prodotti
// (twips), number formats, the three hidden columns, and what a column resize shows and writes.
// Widths stay in twips here; the grid turns them into pixels only to show them.

#include <QList>
#include <QString>
#include <QVariant>

struct ColonnaProdotti
{
    QString Campo;
    QString Riga1; // first caption line ("" for none)
    QString Riga2;
    QString LarghezzaPredefinita; // twips, as text: what the settings read falls back to
    QString Formato;              // number mask, "" for none
    bool Nascosta = false;        // width 0 whatever the settings say
};

class GrigliaProdottiMain
{
public:
    static inline const QString Titolo = QStringLiteral("Archivio Anagrafica Prodotti");
    static inline const QString Sezione = QStringLiteral("Prodotti");
    static constexpr int NumeroColonne = 30;
    static constexpr int ColonneScritte = 13;    // Col0 to Col12: the ones this grid writes
    static constexpr double LarghezzaSelettore = 300; // record selector strip, twips

    static const QList<ColonnaProdotti>& Colonne();
    // "Col" + the column number.
    static QString Chiave(int colonna);
    // The two caption lines joined by a line break (an empty first line leaves the break first, so the
    // last word always stands on the second header line).
    static QString Intestazione(int colonna);
    // A stored value as the column shows it: numbers through the column's mask, other values as text.
    static QString Formatta(int colonna, const QVariant& valore);

    // The column set-up: every width from init.set (the number the trimmed text begins with, 0 when
    // none; the hidden columns 0).
    void leggiLarghezze(const QString& fileIni);
    double larghezza(int colonna) const { return larghezze_.value(colonna); }
    const QList<double>& larghezze() const { return larghezze_; }

    // The width box shown while a column is resized: its place in the main window (twips) and text.
    struct BoxLarghezza
    {
        double Left = 0;
        double Top = 0;
        QString Testo;
    };

    // The operator resized `colonna` to `twips`: the widths and the box as they become. The widths of
    // columns 0 to 12 then go to init.set with scriviLarghezze().
    BoxLarghezza ridimensiona(int colonna, double twips, double larghezzaFinestra);
    // Col0 to Col12, in this order; a failed write is not reported.
    void scriviLarghezze(const QString& fileIni) const;

private:
    QList<double> larghezze_ = QList<double>(NumeroColonne, 0.0);
};
