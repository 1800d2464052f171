#pragma once
// The password change frmNewPwd ("Cambia Password"), opened from the properties dialog: a thin window
// over LogicaPassword. The old password is not asked for: the properties dialog is itself guarded.

#include "LogicaPassword.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class FrmNewPwd : public QDialog
{
    Q_OBJECT

public:
    explicit FrmNewPwd(QWidget* owner = nullptr, LogicaPassword::FunzioneHash hash = {});

    static void Cambia(QWidget* owner);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void conferma();
    void elimina();

    LogicaPassword logica_;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* newPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdElimina = nullptr;
};
