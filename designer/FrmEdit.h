#pragma once
// The edit-label dialog frmEdit ("Edit label"): a thin window over LogicaEdit. The designer hands it the
// caption of the text field being edited and takes the new one back:
//
//     QString caption = oggetto->Caption();      // "" for a new field
//     FrmEdit::Modifica(designer, caption);       // changed only by OK
//
// Controls keep the dialog's names (opt1(0) is opt1_0) and their places in twips at 15 to the pixel.

#include "LogicaEdit.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace platform {
class CaselleModulo;
}

class FrmEdit : public QDialog
{
    Q_OBJECT

public:
    FrmEdit(QWidget* owner, const QString& captionEdit);
    ~FrmEdit() override;

    // Shows the dialog modally over `owner` on `captionEdit`; OK writes the new caption into it, Annulla,
    // Esc and closing the window leave it as it was. True after OK.
    static bool Modifica(QWidget* owner, QString& captionEdit);

    // The caption built by OK ("" until then).
    QString risultato() const { return accettato_ ? logica_.risultato() : QString(); }

private:
    // The dialog is built in the steps below, in the Tab order of its controls, each at its place.
    void creaControlli();
    void creaModo();     // text field or barcode
    void creaDati();     // the field's contents
    void creaBarcode();  // fraBarcode: type, height, bar width, rotation
    void creaPulsanti(); // Ok, Annulla
    void mostra();
    void premutoOk();

    LogicaEdit logica_;
    bool accettato_ = false;
    bool mostrando_ = false;
    platform::CaselleModulo* caselle_ = nullptr;
    QRadioButton* optTesto_ = nullptr;
    QRadioButton* optBarcode_ = nullptr;
    QLineEdit* txtDati_ = nullptr;
    QWidget* fraBarcode_ = nullptr;
    QComboBox* cboTipo_ = nullptr;
    QLineEdit* txtAltezza_ = nullptr;
    QLabel* lblBarra_ = nullptr;
    QComboBox* cboBarra_ = nullptr;
    QComboBox* cboRotazione_ = nullptr;
};
