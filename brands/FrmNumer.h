#pragma once
// The numerator form window frmNumer ("Numeratori"): borderless, laid over the numerator list's grid,
// a thin layer over LogicaNumer.

#include "LogicaNumer.h"

#include <QDialog>
#include <memory>

class QGridLayout;
class QHBoxLayout;

namespace platform {
class CaselleModulo;
class LegameCampi;
} // namespace platform

class FrmNumer : public QDialog
{
    Q_OBJECT

public:
    // Over `griglia`, the list's grid: its width, its height and 1000 twips more.
    explicit FrmNumer(QWidget* griglia);
    ~FrmNumer() override;

    bool apri(const QString& nome);
    static EsitoNumer Apri(QWidget* griglia, const QString& nome);

    EsitoNumer esito() const { return esito_; }

private:
    // The form is built in two steps: the boxes with the SSCC example, then the buttons.
    void creaControlli();
    QGridLayout* creaCaselle();
    QHBoxLayout* creaPulsanti();

    LogicaNumer logica_;
    EsitoNumer esito_ = EsitoNumer::Chiuso;
    platform::CaselleModulo* caselle_ = nullptr;
    std::unique_ptr<platform::LegameCampi> legame_;
};
