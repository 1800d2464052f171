#pragma once
// What the preview window F_Anteprima decides, without widgets: the current page, the offsets, which
// commands are open, the page box, the deletion of a page and the printing of pages from the preview.
// Pages are printed through the engine's replay onto the current printer, the same path as direct
// printing: to a CUPS printer or to a PDF printer, which then writes exactly these pages.

#include <QList>
#include <QString>
#include <QtGlobal>

class LumoPrint;

// Prints the pages, in the order given, as one document on the current printer, with a page break
// between them. A page that could not be drawn whole, or a document that could not be ended, is shown
// to the operator and the document is taken back: True only when the document went out whole.
bool StampaPagineAnteprima(LumoPrint& motore, const QList<qint32>& pagine, qint32 offsetX, qint32 offsetY,
                           const QString& titoloErrore);

class LogicaAnteprima
{
public:
    // Which controls are enabled, by page count and current page.
    struct Abilitazioni
    {
        bool Indietro = false;
        bool Avanti = false;
        bool PrimaUltima = false; // "Prima", "Ultima" and the page box
        bool Comandi = false;     // "Stampa", "Elimina", "Griglia", "Margini", "Adatta", "Zoom", "ShowPrinter",
                                  // the lists, the scroll bars and the page picture
    };

    explicit LogicaAnteprima(LumoPrint& motore);

    qint32 PaginaCorrente() const { return pagina_; }
    void setPaginaCorrente(qint32 pagina) { pagina_ = pagina; }
    qint32 PagineTot() const;
    qint32 OffsetX() const { return offsetX_; }
    qint32 OffsetY() const { return offsetY_; }
    void setOffset(qint32 x, qint32 y);

    // Navigation: the enabling keeps these within 1 to the page count.
    void Prima() { pagina_ = 1; }
    void Indietro() { --pagina_; }
    void Avanti() { ++pagina_; }
    void Ultima() { pagina_ = PagineTot(); }
    // Enter in the page box: True when the value is a page (it becomes current); else "Numero di pagina non
    // valido" and nothing changes.
    bool VaiAPagina(const QString& testo);
    // Asks, then deletes the current page; True when a page was deleted (the window shows the new current one).
    bool EliminaPagina();
    // The current page alone, as a document of its own.
    bool StampaPagCorrente();

    Abilitazioni AbilitaPulsanti() const;
    // Status panels 2 to 6 and the page box.
    QString Pannello2() const;
    QString Pannello3() const;
    QString Pannello4() const;
    QString Pannello5() const;
    QString Pannello6() const;
    QString TestoPagina() const;

private:
    LumoPrint& motore_;
    qint32 pagina_ = 0;
    qint32 offsetX_ = 0;
    qint32 offsetY_ = 0;
};
