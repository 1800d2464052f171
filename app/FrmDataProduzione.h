#pragma once
// The production-date dialog frmData: a thin window over DataProduzione. Its callers use the two
// static entries; the main window applies the main-window result to its working production date
// (FrmMain::impostaDataProduzione), the print form takes the date into its own box.

#include "DataProduzione.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace platform {
class CaselleModulo;
}

class FrmDataProduzione : public QDialog
{
    Q_OBJECT

public:
    FrmDataProduzione(DataProduzione::Uso uso, const QString& dataMain, QWidget* owner = nullptr);

    // The main window's menu item "Modifica &Data Produzione": the date and day of the year confirmed
    // (after the question when the date is not today's), none on Annulla.
    static std::optional<RisultatoDataProduzione> ChiediPerMain(QWidget* owner, const QString& dataMain);
    // The print form's "&Data": the date confirmed, none on Annulla. Nothing else changes.
    static std::optional<QString> ChiediPerModuloStampa(QWidget* owner, const QString& dataMain);

    const std::optional<RisultatoDataProduzione>& risultato() const { return risultato_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostra();
    void leggi();
    void applicaFuoco();
    void conferma();
    void oggi();
    bool esci(bool data); // leaving a box: false when its entry is refused (the box keeps the focus)

    DataProduzione logica_;
    std::optional<RisultatoDataProduzione> risultato_;
    platform::CaselleModulo* sorveglianza_ = nullptr;
    QLineEdit* txtData = nullptr;
    QLineEdit* txtDataJ = nullptr;
    QPushButton* cmdOggi = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QCheckBox* chkTemp = nullptr;
};
