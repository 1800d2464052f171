/*
 * Builds the fixed-size password change dialog, with two masked boxes for the new password and its
 * repetition, and Elimina, Ok and Annulla buttons. Every decision is left to the LogicaPassword
 * member. Ok hands it both texts and closes the dialog as accepted only when it agrees; otherwise
 * focus goes to the control the logic names through fuoco(). Elimina asks the same logic to remove
 * the password and closes only on success. Cambia is the entry point, running the dialog modally
 * with no hash function given.
 */
#include "FrmNewPwd.h"

#include "platform/ui/DialogoFisso.h"
#include "platform/ui/Fuoco.h"
#include "platform/ui/Pulsanti.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both boxes are built here so they mask their input the same way. The object name is set here
// too, because conferma moves focus by object name.
QLineEdit* casellaPassword(QWidget* padre, const QString& nome)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nome);
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    return e;
}

} // namespace

FrmNewPwd::FrmNewPwd(QWidget* owner, LogicaPassword::FunzioneHash hash)
    : QDialog(owner, FlagDialogoFisso)
    , logica_(std::move(hash))
{
    setObjectName(QStringLiteral("frmNewPwd"));
    setWindowTitle(QStringLiteral("Cambia Password"));

    auto* cornice = new QGroupBox(QStringLiteral("Imposta nuova password"), this);
    cornice->setObjectName(QStringLiteral("fraPassword"));
    txtPassword = casellaPassword(cornice, QStringLiteral("txtPassword"));
    newPassword = casellaPassword(cornice, QStringLiteral("newPassword"));
    auto* g = new QVBoxLayout(cornice);
    g->addWidget(new QLabel(QStringLiteral("Nuova password:"), cornice));
    g->addWidget(txtPassword);
    g->addWidget(new QLabel(QStringLiteral("Controllo password:"), cornice));
    g->addWidget(newPassword);

    cmdOK = platform::Pulsante(this, QStringLiteral("cmdOK"), QStringLiteral("&Ok"),
                               QStringLiteral("Conferma la modifica della password"));
    cmdCancel = platform::Pulsante(
        this, QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"),
        QStringLiteral("Torna alla videata precedente e annulla la modifica della password"));
    cmdElimina = platform::Pulsante(this, QStringLiteral("cmdElimina"), QStringLiteral("&Elimina"),
                                    QStringLiteral("Elimina la password"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdElimina);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(cornice);
    v->addLayout(pulsanti);

    connect(cmdOK, &QPushButton::clicked, this, &FrmNewPwd::conferma);
    connect(cmdElimina, &QPushButton::clicked, this, &FrmNewPwd::elimina);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The width is fixed at 340 pixels and the height comes from the layout's preferred height.
    // setFixedSize then freezes that size, so the dialog cannot be resized.
    resize(340, sizeHint().height());
    setFixedSize(size());
}

void FrmNewPwd::Cambia(QWidget* owner)
{
    // The hash argument is left at its default `{}`. The dialog lives on the stack and is
    // destroyed when exec returns, whatever button closed it.
    FrmNewPwd d(owner);
    d.exec();
}

void FrmNewPwd::showEvent(QShowEvent* e)
{
    // Centres the dialog before the base class shows it, so it appears straight at its final
    // position.
    CentraSulloSchermo(this);
    QDialog::showEvent(e);
}

void FrmNewPwd::conferma()
{
    // The dialog never compares the two texts itself; the boolean from cambia alone decides
    // whether it closes.
    if (logica_.cambia(txtPassword->text(), newPassword->text())) {
        accept();
        return;
    }
    // On refusal the dialog stays open and focus goes to the box whose object name the logic
    // reports, so the operator can retype there.
    platform::DaiFuocoPerNome(this, logica_.fuoco());
}

void FrmNewPwd::elimina()
{
    // A false result leaves the dialog open with nothing changed on screen.
    if (logica_.elimina())
        accept();
}
