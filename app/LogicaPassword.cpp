#include "LogicaPassword.h"

#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "platform/Messenger.h"
#include "platform/PasswordHash.h"
#include "platform/UserSettings.h"

namespace {

const QString TitoloCambio = QStringLiteral("Cambio Password");

} // namespace

QString LogicaPassword::Memorizzata()
{
    return platform::UserSettings::read(Sezione, Chiave);
}

bool LogicaPassword::Guardia(const std::function<void()>& prompt)
{
    // Read afresh at every command: a change or a removal applies to the next one at once.
    if (!Impostata())
        return true;
    Passaggio().PasswordOk = false;
    prompt();
    return Passaggio().PasswordOk;
}

bool LogicaPassword::ConfermaPrompt(const QString& txtPassword)
{
    if (platform::password::verify(Memorizzata(), txtPassword)) {
        Passaggio().PasswordOk = true;
        return true;
    }
    platform::msgBox(platform::MsgIcon::None, QStringLiteral("Richiesta Password"),
                     QStringLiteral("Password non valida"));
    return false;
}

LogicaPassword::LogicaPassword(FunzioneHash hash)
    : hash_(hash ? std::move(hash) : FunzioneHash(&platform::password::hash))
{
}

bool LogicaPassword::ferma(const QString& testo, const QString& casella)
{
    platform::msgBox(platform::MsgIcon::None, TitoloCambio, testo);
    fuoco_ = casella;
    return false;
}

bool LogicaPassword::cambia(const QString& txtPassword, const QString& newPassword)
{
    fuoco_.clear();
    if (txtPassword.isEmpty())
        return ferma(QStringLiteral("Immettere nuova password"), QStringLiteral("txtPassword"));
    if (newPassword.isEmpty())
        return ferma(QStringLiteral("Immettere conferma password"), QStringLiteral("newPassword"));
    if (txtPassword != newPassword)
        return ferma(QStringLiteral("Ripetere immissioni"), QStringLiteral("txtPassword"));

    // A password that cannot be hashed is never stored some other way: an empty value would remove it.
    const QString impronta = hash_(txtPassword);
    if (impronta.isEmpty()) {
        platform::msgBox(platform::MsgIcon::Critical, TitoloCambio,
                         QStringLiteral("Impossibile cifrare la nuova password: la password non è stata cambiata"));
        return false;
    }
    if (!platform::UserSettings::write(Sezione, Chiave, impronta)) {
        platform::msgBox(platform::MsgIcon::Critical, TitoloCambio,
                         QStringLiteral("Impossibile memorizzare la nuova password: la password non è stata cambiata"));
        return false;
    }
    return true;
}

bool LogicaPassword::elimina()
{
    fuoco_.clear();
    if (!platform::UserSettings::write(Sezione, Chiave, QString())) {
        platform::msgBox(platform::MsgIcon::Critical, TitoloCambio,
                         QStringLiteral("Impossibile eliminare la password: la password non è stata cambiata"));
        return false;
    }
    return true;
}
