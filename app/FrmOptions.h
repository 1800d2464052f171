#pragma once
// The properties dialog frmOptions ("Proprietà"): a thin window over LogicaOpzioni. Four tabs, each with
// its frame ("Opzioni", "Stampante", "Manutenzioni", "Numeratori"), and OK, Apply and Annulla under them.
// Control arrays keep their member number after an underscore: txtPrefisso_0 is txtPrefisso(0).
//
// The fourth tab's frame is empty until the numerator list is put into it (impostaListaNumeratori); while
// that list's numerator form lies over the tab, the list hides the dialog's three buttons through
// nascondiPulsanti.

#include "LogicaOpzioni.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class CaselleModulo;
}

class FrmOptions : public QDialog
{
    Q_OBJECT

public:
    // `stampanti`: the installed printers (Stampanti::Elenco() in the program, a fixed list in tests).
    FrmOptions(QWidget* owner, const QStringList& stampanti);

    // The dialog of the main window's menu "&Proprietà", shown modally over `owner`.
    static void Apri(QWidget* owner);

    // The base-layout browse: the chosen file's path, "" when cancelled. Tests put a chooser of their own.
    std::function<QString(QWidget* padre)> scegliEtichetta;

    // Puts `lista` (the numerator list) into the fourth tab's frame, which takes it over.
    void impostaListaNumeratori(QWidget* lista);
    QGroupBox* cornice(int scheda) const { return cornici_.at(scheda); }

public Q_SLOTS:
    // True while the numerator form lies over the fourth tab: OK, Apply and Annulla are hidden, and
    // shown again with false.
    void nascondiPulsanti(bool nascondi);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void creaSchede();
    QWidget* creaOpzioni();
    QWidget* creaStampante();
    QWidget* creaManutenzioni();
    QLineEdit* casella(QWidget* padre, const QString& nome, int lunghezza);
    QCheckBox* spunta(QWidget* padre, const QString& nome, const QString& testo);

    void leggi();
    void mostra();
    void lasciata(const std::function<void()>& passo);
    bool salva();
    void sfogliaEtichetta();
    void apriFormati(int tipo);

    LogicaOpzioni logica_;
    platform::CaselleModulo* caselle_ = nullptr;
    bool posizionato_ = false;

    QTabWidget* schede_ = nullptr;
    std::array<QGroupBox*, 4> cornici_{};
    QLineEdit* cdNazione = nullptr;
    QLineEdit* cdAzienda = nullptr;
    QComboBox* cmbCopieA = nullptr;
    QComboBox* cmbCopieR = nullptr;
    std::array<QLineEdit*, 4> txtPrefisso{};
    std::array<QLineEdit*, 4> txtSuffisso{};
    std::array<QLineEdit*, 5> txtDisp{};
    QLineEdit* txtEtich = nullptr;
    QPushButton* btnEtich = nullptr;
    QComboBox* cboPrinter = nullptr;
    QCheckBox* chkAnteprima = nullptr;
    QPushButton* btnEtichetta = nullptr;
    QCheckBox* chkProdotti = nullptr;
    QCheckBox* chkAttivita = nullptr;
    QLineEdit* txtMesi = nullptr;
    std::array<QLineEdit*, 5> txtAzienda{};
    QCheckBox* chkLotto = nullptr;
    QCheckBox* chkProduzione = nullptr;
    std::array<QPushButton*, 3> btnFormatta{};
    QPushButton* cmdPwd = nullptr;
    QLineEdit* txtFormatta = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
};
