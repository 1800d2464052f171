#pragma once
// The brand form window frmBrand1 ("Manutenzione Tabella Brand"): a thin layer over LogicaBrand1. It
// holds the controls (named as the brand form names them: txtAgg_0 is txtAgg(0)), writes the
// operator's edits into the logic's boxes before every action and shows them again after it.

#include "LogicaBrand1.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace platform {
class CaselleModulo;
}

class FrmBrand1 : public QDialog
{
    Q_OBJECT

public:
    // Over the grid window `griglia`, whose place and size it takes.
    explicit FrmBrand1(QWidget* griglia);
    ~FrmBrand1() override;

    // Reads the brand of `codice`; false when it could not be read (the form must not be shown).
    bool apri(const QString& codice);

    // The form shown modally for a code; how it ended, once it has closed.
    static EsitoBrand Apri(QWidget* griglia, const QString& codice);

    LogicaBrand1& logica() { return logica_; }
    EsitoBrand esito() const { return esito_; }

    // The layout dialog of "...": the chosen file's path, "" when cancelled. Tests replace it.
    std::function<QString(QWidget* padre)> sceltaLayout;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void creaControlli();
    QLineEdit* casella(const QString& nome, int lunghezza, QString* campo);
    void leggi();
    void mostra();
    void sceltaLista(const QString& nome, int indice);

    LogicaBrand1 logica_;
    EsitoBrand esito_ = EsitoBrand::Chiuso;
    platform::CaselleModulo* caselle_ = nullptr;
    bool mostrando_ = false;

    QList<QPair<QLineEdit*, QString*>> testi_;
    QHash<QString, QComboBox*> liste_;
    QHash<QString, QLabel*> etichette_;
    QHash<QString, QCheckBox*> spunte_;
};
