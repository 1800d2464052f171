#pragma once
// The designer's dialogs on the desktop: the file dialogs through ShowOpenDialog/ShowSaveDialog, Qt's
// colour, font and input dialogs, the edit-label dialog frmEdit, and documents opened through the
// desktop (a URL, never a command line). The designer window holds one, owned by itself.

#include "PaginaDesigner.h"

class QWidget;

class DialoghiQt : public DialoghiDesigner
{
public:
    explicit DialoghiQt(QWidget* finestra);

    QString FileDaSalvare(const QString& cartellaIniziale, const QString& estensione, const QString& filtro,
                          const QString& titolo) override;
    QString FileDaAprire(const QString& cartellaIniziale, const QString& estensione, const QString& filtro,
                         const QString& titolo) override;
    std::optional<qint32> Colore(qint32 iniziale) override;
    // Qt's font dialog, started on the font as it is drawn; what is left as shown keeps the given font's
    // values. It has no colour: the colour dialog follows it, and cancelling that one keeps the colour
    // the font had.
    std::optional<SceltaFont> Font(const QFont& iniziale, qint32 colore) override;
    QString InputBox(const QString& prompt, const QString& titolo, const QString& proposta) override;
    void ModificaCaption(QString& captionEdit) override;
    bool ApriDocumento(const QString& percorso) override;

private:
    QWidget* finestra_;
};
