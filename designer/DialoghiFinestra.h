#pragma once
// The designer's modal dialogs on the desktop: Qt's file, colour, font and input dialogs, the edit-label
// dialog frmEdit, and the desktop's own program for a document. Modal over the designer window.

#include "PaginaDesigner.h"

class DialoghiFinestra : public DialoghiDesigner
{
public:
    explicit DialoghiFinestra(QWidget* padre)
        : padre_(padre)
    {
    }

    QString FileDaSalvare(const QString& cartellaIniziale, const QString& estensione, const QString& filtro,
                          const QString& titolo) override;
    QString FileDaAprire(const QString& cartellaIniziale, const QString& estensione, const QString& filtro,
                         const QString& titolo) override;
    std::optional<qint32> Colore(qint32 iniziale) override;
    std::optional<SceltaFont> Font(const QFont& iniziale, qint32 colore) override;
    QString InputBox(const QString& prompt, const QString& titolo, const QString& proposta) override;
    void ModificaCaption(QString& captionEdit) override;
    bool ApriDocumento(const QString& percorso) override;

private:
    QWidget* padre_;
};
