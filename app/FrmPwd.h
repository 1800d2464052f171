#pragma once
// The password prompt frmPwd ("Funzioni protette"), shown before the guarded commands while a password
// is set: a thin window over LogicaPassword, modal in the middle of the screen.

#include "LogicaPassword.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class FrmPwd : public QDialog
{
    Q_OBJECT

public:
    explicit FrmPwd(QWidget* owner = nullptr);

    // The guard of the main window's guarded commands: true when the command may open its window.
    static bool PasswordAccettata(QWidget* owner);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void conferma();

    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
