#pragma once
// The reprint form frmRistampa: one printed pallet, found by its SSCC, printed again or deleted. A thin
// window over LogicaRistampa; every control keeps the name the form gives it (txtCodiceITF(0) is
// "txtCodiceITF_0", cmdTrova(0) "cmdTrova_0").

#include "LogicaRistampa.h"
#include "labels/CaselleDati.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace platform {
class CaselleModulo;
}

class FrmRistampa : public QDialog
{
    Q_OBJECT

public:
    // Opens the archive grid over the reprint form, modally; CodiceScelto holds its choice afterwards.
    using ApriArchivio = std::function<void(QWidget* ristampa)>;

    FrmRistampa(LogicaRistampa::Ambiente ambiente, ApriArchivio apriArchivio, QWidget* parent = nullptr);

    // The boxes and buttons as the logic holds them.
    void mostra();

protected:
    void changeEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // The form is built in three steps: the frame's grid of boxes, the buttons, the boxes' own steps.
    void creaCaselle(QWidget* cornice);
    QHBoxLayout* creaPulsanti();
    void sorvegliaCaselle();

    QLineEdit* casella(const QString& nome, int lunghezzaMassima = 0);
    void dopo(const LogicaRistampa::Dopo& azione);
    // After the leaving rule of `casella`: false when it refused the entry.
    bool accettata(const QString& casella, const LogicaRistampa::Dopo& azione);
    bool cerca(); // the look-up: false when the code is refused or not found
    void trova();

    LogicaRistampa logica_;
    ApriArchivio apriArchivio_;
    platform::CaselleModulo* sorveglianza_ = nullptr;
    CaselleDati dati_;
    QPushButton* cmdTrova_ = nullptr;
    QPushButton* cmdStampa_ = nullptr;
    QPushButton* cmdAnnulla_ = nullptr;
    QPushButton* cmdElimina_ = nullptr;
};
