#pragma once
// The print form frmStampa: the pallet of one product before its labels are printed. A thin window over
// LogicaStampa; every control keeps the name the form gives it (txtCodiceITF(0) is "txtCodiceITF_0").

#include "CaselleDati.h"
#include "LogicaStampa.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace platform {
class CaselleModulo;
}

class FrmStampa : public QDialog
{
    Q_OBJECT

public:
    // The production-date dialog in its print-form use: it starts from the main window's working date
    // and answers the date confirmed, none when cancelled.
    using SceltaData = std::function<std::optional<QString>(QWidget* owner, const QString& dataMain)>;

    FrmStampa(LogicaStampa::Ambiente ambiente, SceltaData sceltaData, QWidget* parent = nullptr);

    // The main window's way in: load, fill from the product of `codice`, then modal until the operator
    // prints or cancels. Returns at once, without a message, when no product has the code.
    int apri(const QString& codice);

    // Load and fill without showing, for tests; false when no product has the code.
    bool prepara(const QString& codice);

    LogicaStampa& logica() { return logica_; }

    // The boxes as the logic holds them.
    void mostra();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The form is built in three steps: the frame's grid of boxes, the buttons, the boxes' own steps.
    void creaCaselle(QWidget* cornice);
    QHBoxLayout* creaPulsanti();
    void sorvegliaCaselle();

    QLineEdit* casella(const QString& nome, bool modificabile, int lunghezzaMassima = 0);
    void applicaFuoco();
    void stampa();
    void modificaData();
    void dopoCorsa(const EsitoCorsa& esito);

    LogicaStampa logica_;
    SceltaData sceltaData_;
    platform::CaselleModulo* sorveglianza_ = nullptr;
    CaselleDati dati_;
    QPushButton* cmdStampa_ = nullptr;
    QPushButton* cmdAnnulla_ = nullptr;
    QPushButton* cmdModificaData_ = nullptr;
    QPushButton* cmdRicalcola_ = nullptr;
};
