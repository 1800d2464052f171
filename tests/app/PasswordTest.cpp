// The maintenance password on a scratch per-user store: the guard of the three guarded commands, the
// prompt frmPwd (exact match, refusal message, Esc), the change frmNewPwd (its checks in order, the
// stored hash, Elimina, a hash that cannot be made) and the about box.
#include "app/FinestreCollegate.h"
#include "app/FrmAbout.h"
#include "app/FrmNewPwd.h"
#include "app/FrmPwd.h"
#include "app/LogicaPassword.h"
#include "model/StatoCondiviso.h"
#include "platform/Messenger.h"
#include "platform/PasswordHash.h"
#include "platform/UserSettings.h"

#include "common/Modale.h"
#include "common/StampaQString.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class PasswordTest : public ::testing::Test
{
protected:
    PasswordTest() { platform::UserSettings::setStoreFile(cartella.file(QStringLiteral("utente.ini"))); }

    static void imposta(const QString& password)
    {
        platform::UserSettings::write(QStringLiteral("Properties"), QStringLiteral("Password"),
                                      platform::password::hash(password));
    }
    static QString memorizzata()
    {
        return platform::UserSettings::read(QStringLiteral("Properties"), QStringLiteral("Password"),
                                            QStringLiteral("<manca>"));
    }
    QStringList testi() const
    {
        QStringList t;
        for (const platform::Message& m : messaggi.messages)
            t.append(m.title + QStringLiteral(": ") + m.text);
        return t;
    }

    // Acts on the modal window once it is up, as the operator would.
    static void quandoAperta(std::function<void(QWidget*)> azione) { testsupport::AllaModale(std::move(azione)); }
    static void scrivi(QWidget* w, const char* casella, const QString& testo)
    {
        w->findChild<QLineEdit*>(QString::fromLatin1(casella))->setText(testo);
    }
    static void premi(QWidget* w, const char* pulsante)
    {
        w->findChild<QPushButton*>(QString::fromLatin1(pulsante))->click();
    }

    testsupport::ProgramFolderFixture cartella;
    platform::RecordingMessenger messaggi;
    FinestreMenuCollegate finestre;
};

TEST_F(PasswordTest, WithoutAPasswordTheGuardPassesWithoutThePrompt)
{
    int prompt = 0;
    EXPECT_TRUE(LogicaPassword::Guardia([&] { ++prompt; }));
    // An empty stored value is no password either.
    platform::UserSettings::write(QStringLiteral("Properties"), QStringLiteral("Password"), QString());
    EXPECT_TRUE(LogicaPassword::Guardia([&] { ++prompt; }));
    EXPECT_EQ(prompt, 0);
    // The main window's three guarded commands go through this guard.
    EXPECT_TRUE(finestre.passwordAccettata(nullptr));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PasswordTest, ThePromptAcceptsOnlyTheExactPassword)
{
    imposta(QStringLiteral("Magazzino 1"));
    for (const char* sbagliata : {"magazzino 1", "Magazzino1", "Magazzino 1 ", ""}) {
        SCOPED_TRACE(sbagliata);
        messaggi.messages.clear();
        Passaggio().PasswordOk = true;
        EXPECT_FALSE(LogicaPassword::ConfermaPrompt(QString::fromLatin1(sbagliata)));
        EXPECT_EQ(testi(), QStringList({"Richiesta Password: Password non valida"}));
    }
    EXPECT_TRUE(LogicaPassword::ConfermaPrompt(QStringLiteral("Magazzino 1")));
    EXPECT_TRUE(Passaggio().PasswordOk);
}

// Through the window: a wrong case is refused and the text stays in the box for a second try; the
// right text opens the command. Esc opens nothing.
TEST_F(PasswordTest, TheGuardShowsThePromptWhileAPasswordIsSet)
{
    imposta(QStringLiteral("Segreta"));
    QString rimasto;
    quandoAperta([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), "frmPwd");
        EXPECT_EQ(w->windowTitle(), "Funzioni protette");
        auto* casella = w->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        EXPECT_EQ(casella->echoMode(), QLineEdit::Password);
        scrivi(w, "txtPassword", QStringLiteral("segreta"));
        premi(w, "cmdOK");
        EXPECT_TRUE(w->isVisible());
        rimasto = casella->text();
        EXPECT_EQ(w->focusWidget(), casella);
        scrivi(w, "txtPassword", QStringLiteral("Segreta"));
        premi(w, "cmdOK");
    });
    EXPECT_TRUE(finestre.passwordAccettata(nullptr));
    EXPECT_EQ(rimasto, "segreta");
    EXPECT_EQ(testi(), QStringList({"Richiesta Password: Password non valida"}));

    // Esc: the prompt closes and the command opens nothing, even after an earlier acceptance.
    quandoAperta([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_FALSE(finestre.passwordAccettata(nullptr));
    EXPECT_FALSE(Passaggio().PasswordOk);
}

TEST_F(PasswordTest, TheChangeChecksInOrderAndStoresNothingUntilTheyPass)
{
    imposta(QStringLiteral("Vecchia"));
    const QString prima = memorizzata();
    struct Caso
    {
        const char* nuova;
        const char* conferma;
        const char* messaggio;
        const char* fuoco;
    } casi[] = {
        {"", "", "Immettere nuova password", "txtPassword"},
        {"", "abc", "Immettere nuova password", "txtPassword"},
        {"abc", "", "Immettere conferma password", "newPassword"},
        {"Nuova", "nuova", "Ripetere immissioni", "txtPassword"},
        {"Nuova", "Nuova ", "Ripetere immissioni", "txtPassword"},
    };
    LogicaPassword l;
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.messaggio);
        messaggi.messages.clear();
        EXPECT_FALSE(l.cambia(QString::fromLatin1(k.nuova), QString::fromLatin1(k.conferma)));
        EXPECT_EQ(testi(), QStringList({QStringLiteral("Cambio Password: ") + QString::fromLatin1(k.messaggio)}));
        EXPECT_EQ(l.fuoco(), k.fuoco);
        EXPECT_EQ(memorizzata(), prima);
    }
}

// The store holds a hash that verifies, never the typed text; the prompt then takes the new password and
// refuses the old one.
TEST_F(PasswordTest, TheNewPasswordIsStoredAsAHash)
{
    imposta(QStringLiteral("Vecchia"));
    quandoAperta([](QWidget* w) {
        EXPECT_EQ(w->objectName(), "frmNewPwd");
        scrivi(w, "txtPassword", QStringLiteral("Nuova è"));
        scrivi(w, "newPassword", QStringLiteral("Nuova è"));
        premi(w, "cmdOK");
    });
    FrmNewPwd::Cambia(nullptr);
    EXPECT_TRUE(messaggi.messages.isEmpty());
    const QString valore = memorizzata();
    EXPECT_TRUE(valore.startsWith(QStringLiteral("$argon2id$"))) << valore.toStdString();
    EXPECT_FALSE(valore.contains(QStringLiteral("Nuova")));
    EXPECT_FALSE(testsupport::readAll(cartella.file(QStringLiteral("utente.ini"))).contains("Nuova"));
    EXPECT_TRUE(platform::password::verify(valore, QStringLiteral("Nuova è")));
    EXPECT_TRUE(LogicaPassword::ConfermaPrompt(QStringLiteral("Nuova è")));
    EXPECT_FALSE(LogicaPassword::ConfermaPrompt(QStringLiteral("Vecchia")));

    // Annulla changes nothing.
    quandoAperta([](QWidget* w) {
        scrivi(w, "txtPassword", QStringLiteral("Altra"));
        scrivi(w, "newPassword", QStringLiteral("Altra"));
        premi(w, "cmdCancel");
    });
    FrmNewPwd::Cambia(nullptr);
    EXPECT_EQ(memorizzata(), valore);
}

TEST_F(PasswordTest, EliminaRemovesThePasswordAndTheGuardThenPasses)
{
    imposta(QStringLiteral("Segreta"));
    quandoAperta([](QWidget* w) { premi(w, "cmdElimina"); });
    FrmNewPwd::Cambia(nullptr);
    EXPECT_TRUE(messaggi.messages.isEmpty());
    EXPECT_FALSE(LogicaPassword::Impostata());
    int prompt = 0;
    EXPECT_TRUE(LogicaPassword::Guardia([&] { ++prompt; }));
    EXPECT_EQ(prompt, 0);
}

// A hash that cannot be made is reported and stores nothing: an empty value would mean no password.
TEST_F(PasswordTest, AHashThatCannotBeMadeKeepsTheOldPassword)
{
    imposta(QStringLiteral("Vecchia"));
    const QString prima = memorizzata();
    LogicaPassword l([](const QString&) { return QString(); });
    EXPECT_FALSE(l.cambia(QStringLiteral("Nuova"), QStringLiteral("Nuova")));
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_FALSE(messaggi.messages[0].text.contains(QStringLiteral("Nuova")));
    EXPECT_EQ(memorizzata(), prima);
    EXPECT_TRUE(LogicaPassword::Impostata());
}

TEST_F(PasswordTest, TheAboutBoxShowsTitleVersionAndMaker)
{
    const TestiInformazioni t = TestiInformazioni::Da({1, 2, 3, QStringLiteral("Ditta Esempio"), {}});
    EXPECT_EQ(t.lblTitle, "STIVORA");
    EXPECT_EQ(t.lblVersion, "Versione 01.02.03");
    EXPECT_EQ(t.lblDescription, "Programma prodotto da\nDitta Esempio");

    // Chiudi is pressed by Enter and by Esc.
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Escape}) {
        quandoAperta([tasto](QWidget* w) {
            EXPECT_EQ(w->objectName(), "frmAbout");
            EXPECT_EQ(w->windowTitle(), "Informazioni sul programma");
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), "STIVORA");
            QTest::keyClick(w, tasto);
            EXPECT_FALSE(w->isVisible());
        });
        finestre.informazioni(nullptr);
    }
}

} // namespace
