#pragma once
// The maintenance password without widgets: the guard of the main window's three guarded commands, the
// prompt frmPwd and the change frmNewPwd.
//
// The per-user store (application "Stivora", section "Properties", key "Password") holds only a libsodium
// password hash of it, never the typed text; an empty or missing value means that no password is set.
// The text typed is never shown in a message.

#include <QString>
#include <functional>

class LogicaPassword
{
public:
    static inline const QString Sezione = QStringLiteral("Properties");
    static inline const QString Chiave = QStringLiteral("Password");

    // The stored value (the hash), "" when none.
    static QString Memorizzata();
    static bool Impostata() { return !Memorizzata().isEmpty(); }

    // The guard: true at once when no password is set; otherwise PasswordOk is cleared, `prompt` shows
    // the prompt modally, and the command may go on only when the prompt accepted the password.
    static bool Guardia(const std::function<void()>& prompt);

    // ---- Prompt (frmPwd) -----------------------------------------------------------------------------
    // "&Ok": true, with PasswordOk set, when the text matches the stored password exactly (case and
    // blanks count); otherwise "Password non valida" and the box keeps the text.
    static bool ConfermaPrompt(const QString& txtPassword);

    // ---- Change (frmNewPwd) --------------------------------------------------------------------------
    // How the hash is made; tests put one that fails. Empty text: no hash could be made.
    using FunzioneHash = std::function<QString(const QString&)>;
    explicit LogicaPassword(FunzioneHash hash = {});

    // "&Ok": the checks in order (new password, confirmation, equal), the first failure shown and its box
    // named in fuoco(); then the new password's hash is stored. True when the window closes.
    bool cambia(const QString& txtPassword, const QString& newPassword);
    // "&Elimina": no password from now on. True when the window closes (false: the store refused).
    bool elimina();

    // The box that the last command asked to take the focus ("txtPassword", "newPassword"), "" for none.
    const QString& fuoco() const { return fuoco_; }

private:
    bool ferma(const QString& testo, const QString& casella);

    FunzioneHash hash_;
    QString fuoco_;
};
