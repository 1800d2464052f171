#pragma once
// What the page selection dialog F_SelPagine decides, without widgets: the page list's entries, the
// checks of a range or of ticked pages, and the printing of the chosen pages as one document.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class LumoPrint;

class LogicaSelPagine
{
public:
    static inline const QString Caption = QStringLiteral("Seleziona pagine da stampare");

    LogicaSelPagine(LumoPrint& motore, qint32 nOffX, qint32 nOffY);

    // "Pagina " and the page number right-aligned in seven characters, one entry per page.
    QStringList VociPagine() const;
    static QString TestoConteggio(int spuntate);

    // The checks in the order the operator reads them; the first that fails is shown and gives False.
    bool VerificaRange(const QString& da, const QString& a) const;
    bool VerificaNumeri(const QList<bool>& spunte) const;
    // Print the range, or the ticked pages in list order; True when the pages went out.
    bool StampaRange(const QString& da, const QString& a);
    bool StampaConNumeri(const QList<bool>& spunte);

private:
    bool messaggio(const QString& testo) const;

    LumoPrint& motore_;
    qint32 offX_;
    qint32 offY_;
};
