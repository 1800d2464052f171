#pragma once
// The layout designer's code export, over the window's seam PaginaDesigner: the page's layout as the
// text of a procedure that draws it through the print engine's members, written to a file in the
// program folder and handed to the viewer. The window owns one instance per opening.
//
// The export's files are kept while the instance lives (a viewer reads them after the export) and
// removed when it goes.

#include "PaginaDesigner.h"

#include <QList>
#include <QString>
#include <QStringList>

class FileDesigner;

class EsportazioneCodice
{
public:
    // The layout exported is the page's as `file` reads it.
    EsportazioneCodice(PaginaDesigner& pagina, const FileDesigner& file);
    ~EsportazioneCodice();
    EsportazioneCodice(const EsportazioneCodice&) = delete;
    EsportazioneCodice& operator=(const EsportazioneCodice&) = delete;

    void ExpCode();
    // The export's text for a layout's objects in ruler units.
    static QString CodiceModulo(const QList<OggettoModulo>& oggetti);
    // The export files written so far and still kept.
    const QStringList& FileEsportati() const { return fileEsportati_; }

private:
    PaginaDesigner& pagina_;
    const FileDesigner& file_;
    QStringList fileEsportati_;
};
