#pragma once
// The product form window frmProdo1 ("Manutenzione Tabella Prodotti"): a thin layer over LogicaProdo1.
// It holds the controls (named as the product master data names them: txtCodiceITF_0 is
// txtCodiceITF(0)), writes the operator's edits into the logic's boxes before every action and shows
// them again after it.

#include "LogicaProdo1.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class CaselleModulo;
}

class FrmProdo1 : public QDialog
{
    Q_OBJECT

public:
    // Opens the product of `codice` (or a new one) over the grid window `griglia`, whose place and size
    // it takes.
    FrmProdo1(QWidget* griglia, const QString& codice);
    ~FrmProdo1() override;

    // The form shown modally for a code; how it ended, once it has closed.
    static EsitoProdotto Apri(QWidget* griglia, const QString& codice);

    LogicaProdo1& logica() { return logica_; }
    EsitoProdotto esito() const { return esito_; }

private:
    void creaControlli();
    QLineEdit* casella(const QString& nome, int lunghezza, QString CampiProdotto::*campo);
    QLineEdit* casella(const QString& nome, int lunghezza, QString* campo);
    void leggi();
    void mostra();
    void sceltaLista(const QString& nome, int indice);

    LogicaProdo1 logica_;
    EsitoProdotto esito_ = EsitoProdotto::Chiuso;
    platform::CaselleModulo* caselle_ = nullptr;
    bool mostrando_ = false;

    // Each text box and the box of the logic that it shows.
    QList<QPair<QLineEdit*, std::function<QString&()>>> testi_;
    QHash<QString, QComboBox*> liste_;
    QHash<QString, QLabel*> etichette_;
    QCheckBox* chkFineMese = nullptr;
    std::array<QCheckBox*, 3> chkAgg{};
};
