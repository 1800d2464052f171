/*
 * Builds the fixed-size prompt for the password that guards protected functions: one masked box
 * with Ok and Annulla. PasswordAccettata is the entry point. It hands LogicaPassword::Guardia a
 * callback that shows this prompt modally, and returns whatever Guardia reports. Ok checks the
 * typed text with LogicaPassword::ConfermaPrompt. Acceptance closes the prompt; refusal keeps it
 * open with focus back in the box.
 */
#include "FrmPwd.h"

#include "platform/ui/DialogoFisso.h"
#include "platform/ui/Pulsanti.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmPwd::FrmPwd(QWidget* owner)
    : QDialog(owner, FlagDialogoFisso)
{
    setObjectName(QStringLiteral("frmPwd"));
    setWindowTitle(QStringLiteral("Funzioni protette"));

    auto* cornice = new QGroupBox(QStringLiteral("Inserisci password"), this);
    cornice->setObjectName(QStringLiteral("fraPassword"));
    auto* lblPassword = new QLabel(QStringLiteral("Password:"), cornice);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    txtPassword = new QLineEdit(cornice);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    auto* riga = new QHBoxLayout(cornice);
    riga->addWidget(lblPassword);
    riga->addWidget(txtPassword, 1);

    cmdOK = platform::Pulsante(this, QStringLiteral("cmdOK"), QStringLiteral("&Ok"),
                               QStringLiteral("Conferma la password"));
    cmdCancel = platform::Pulsante(this, QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"),
                                   QStringLiteral("Torna alla videata precedente"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(cornice);
    v->addLayout(pulsanti);

    connect(cmdOK, &QPushButton::clicked, this, &FrmPwd::conferma);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The width is fixed at 320 pixels and the height comes from the layout. setFixedSize stops
    // any resizing.
    resize(320, sizeHint().height());
    setFixedSize(size());
}

bool FrmPwd::PasswordAccettata(QWidget* owner)
{
    // Whether and when the prompt is shown is up to Guardia. exec's result is ignored here, so the
    // outcome reaches the caller only through LogicaPassword.
    return LogicaPassword::Guardia([owner] {
        FrmPwd prompt(owner);
        prompt.exec();
    });
}

void FrmPwd::showEvent(QShowEvent* e)
{
    // Centres the prompt before the base class shows it.
    CentraSulloSchermo(this);
    QDialog::showEvent(e);
}

void FrmPwd::conferma()
{
    // Every check of the text is left to ConfermaPrompt; the prompt only reacts to its boolean.
    if (LogicaPassword::ConfermaPrompt(txtPassword->text())) {
        accept();
        return;
    }
    // The refused text is not cleared; focus simply returns to the box so the operator can correct
    // it.
    txtPassword->setFocus(Qt::OtherFocusReason);
}
