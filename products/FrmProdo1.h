#pragma once
// The product form window frmProdo1 ("Manutenzione Tabella Prodotti"): a thin layer over LogicaProdo1.
// It holds the controls (named as the product master data names them: txtCodiceITF_0 is
// txtCodiceITF(0)), writes the operator's edits into the logic's boxes before every action and shows
// them again after it.

#include "LogicaProdo1.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace platform {
class CaselleModulo;
class LegameCampi;
} // namespace platform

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

    EsitoProdotto esito() const { return esito_; }

private:
    // The form is built in the steps below, top to bottom; those that fill rows of the grid take the row
    // to start at and return the next one.
    void creaControlli();
    int creaTesti(QGridLayout* griglia);                  // code, descriptions, brand, codes, format
    int creaDate(QGridLayout* griglia, int riga);         // best-before, date and lot formats
    int creaMisure(QGridLayout* griglia, int riga);       // counts, and the boxes the brand may hide
    void creaDisponibili(QGridLayout* griglia, int riga); // extra and free fields, last use
    void stileAnteprime(QGridLayout* griglia);
    QHBoxLayout* creaPulsanti();

    // The form's controls, bound to the logic's fields.
    QLabel* etichetta(const QString& nome, const QString& testo, const QString* campo = nullptr);
    QLineEdit* casella(const QString& nome, int lunghezza, QString* campo);
    QLineEdit* casellaDiSerie(const QString& nome, int lunghezza, QString* campo);
    QComboBox* lista(const QString& nome, const QStringList* voci, int* scelta, std::function<void()> poi);
    QComboBox* formato(const QString& nome, ListaScelta& l);
    static void metti(QGridLayout* griglia, int riga, QLabel* l, QWidget* w, int colonna = 0);

    LogicaProdo1 logica_;
    EsitoProdotto esito_ = EsitoProdotto::Chiuso;
    platform::CaselleModulo* caselle_ = nullptr;
    std::unique_ptr<platform::LegameCampi> legame_;
};
