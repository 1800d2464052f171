#pragma once
// A stand-in for the designer window: real LbShape objects on a plain widget, the template at index 0,
// the window state in plain members, a fixed page and printer, and dialogs that answer from queues and
// record what they were asked. The designer's commands run on it exactly as on the window.

#include "designer/LbShape.h"
#include "designer/PaginaDesigner.h"
#include "model/DatiEtichetta.h"

#include <QFont>
#include <QMap>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <optional>

class LumoPrint;

class DialoghiFinti : public DialoghiDesigner
{
public:
    struct Richiesta
    {
        QString tipo; // "salva", "apri", "colore", "font", "input", "edit", "documento"
        QString cartella, estensione, filtro, titolo, testo;
    };

    QString FileDaSalvare(const QString& cartella, const QString& estensione, const QString& filtro,
                          const QString& titolo) override
    {
        richieste.append({QStringLiteral("salva"), cartella, estensione, filtro, titolo, {}});
        return file.isEmpty() ? QString() : file.takeFirst();
    }
    QString FileDaAprire(const QString& cartella, const QString& estensione, const QString& filtro,
                         const QString& titolo) override
    {
        richieste.append({QStringLiteral("apri"), cartella, estensione, filtro, titolo, {}});
        return file.isEmpty() ? QString() : file.takeFirst();
    }
    std::optional<qint32> Colore(qint32 iniziale) override
    {
        richieste.append({QStringLiteral("colore"), {}, {}, {}, {}, QString::number(iniziale)});
        return colore;
    }
    std::optional<SceltaFont> Font(const QFont& iniziale, qint32 colore) override
    {
        richieste.append({QStringLiteral("font"), {}, {}, {}, iniziale.family(), QString::number(colore)});
        return font;
    }
    QString InputBox(const QString& prompt, const QString& titolo, const QString& proposta) override
    {
        richieste.append({QStringLiteral("input"), {}, {}, prompt, titolo, proposta});
        return risposta;
    }
    void ModificaCaption(QString& captionEdit) override
    {
        richieste.append({QStringLiteral("edit"), {}, {}, {}, {}, captionEdit});
        if (caption)
            captionEdit = *caption;
    }
    bool ApriDocumento(const QString& percorso) override
    {
        richieste.append({QStringLiteral("documento"), {}, {}, {}, {}, percorso});
        return apreDocumenti;
    }

    QStringList file;               // answers of the file dialogs, first to last; "" when empty
    std::optional<qint32> colore;   // nullopt: cancelled
    std::optional<SceltaFont> font; // nullopt: cancelled
    QString risposta;               // the input box's answer
    std::optional<QString> caption; // the edit dialog's OK; nullopt: Annulla
    bool apreDocumenti = true;
    QList<Richiesta> richieste;
};

class PaginaFinta : public PaginaDesigner
{
public:
    // A page of `larghezza` x `altezza` printable millimetres and the given margins (0 or negative).
    explicit PaginaFinta(float larghezza = 100, float altezza = 150, float margineX = 0, float margineY = 0)
    {
        area.LarghezzaStampabile = larghezza;
        area.AltezzaStampabile = altezza;
        area.AreaNonStampabileX = margineX;
        area.AreaNonStampabileY = margineY;
        pagina.resize(800, 800);
        auto* modello = new LbShape(&pagina);
        ImpostaModello(*modello);
        oggetti.insert(0, modello);
    }
    ~PaginaFinta() override = default;

    LbShape* LbShape1(int indice) const override { return oggetti.value(indice, nullptr); }
    QList<int> IndiciLbShape1() const override { return oggetti.keys(); }
    LbShape* CaricaLbShape1() override
    {
        auto* nuovo = new LbShape(&pagina);
        PreparaDaModello(*nuovo, *oggetti.value(0));
        oggetti.insert(IndiceMassimo() + 1, nuovo);
        return nuovo;
    }
    void ScaricaLbShape1(int indice) override
    {
        if (indice != 0 && oggetti.contains(indice))
            delete oggetti.take(indice);
    }
    void ScaricaObj() override
    {
        for (int indice : IndiciLbShape1())
            ScaricaLbShape1(indice);
        ++svuotamenti;
    }
    QWidget* PicPrinter() const override { return const_cast<QWidget*>(&pagina); }
    LbShape* ObjMenu() const override { return objMenu; }

    bool Modificato() const override { return modificato; }
    void ImpostaModificato(bool m) override { modificato = m; }
    QString FileModuloCorrente() const override { return fileCorrente; }
    void ImpostaFileModuloCorrente(const QString& percorso) override { fileCorrente = percorso; }
    void ImpostaCaption(const QString& c) override { caption = c; }
    QPoint ValoriScroll() const override { return scroll; }

    AreaPagina Area() const override { return area; }
    TestataModulo TestataStampante() const override { return stampante; }
    void ImpostaStampante(const TestataModulo& testata) override
    {
        stampante.Orientation = testata.Orientation;
        if (stampante.PaperSize == 256) {
            stampante.Width = testata.Width;
            stampante.Height = testata.Height;
        }
    }
    void ReimpostaPrinter() override { ++reimpostazioni; }

    LumoPrint& Motore() override { return *motore; }
    const DatiEtichetta& DatiProva() const override { return dati; }
    DialoghiDesigner& Dialoghi() override { return dialoghi; }

    // Adds an object of `shape` with a box, visible, as the toolbar would.
    LbShape* aggiungi(qint32 shape, float left, float top, float width, float height, bool selezionato = false)
    {
        LbShape* o = CaricaLbShape1();
        o->setShape(shape);
        o->setBox(left, top, width, height);
        o->setEvidenziato(selezionato);
        o->show();
        return o;
    }

    QWidget pagina;
    QMap<int, LbShape*> oggetti; // children of `pagina`, which deletes them
    LbShape* objMenu = nullptr;
    bool modificato = false;
    QString fileCorrente;
    QString caption;
    QPoint scroll;
    AreaPagina area;
    TestataModulo stampante{QStringLiteral("LUMOPRINTPREVIEW"), 0, 1, 9, 5953, 8391};
    int reimpostazioni = 0;
    int svuotamenti = 0;
    LumoPrint* motore = nullptr;
    DatiEtichetta dati;
    DialoghiFinti dialoghi;
};
