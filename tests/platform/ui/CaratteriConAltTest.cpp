// Keys with Alt held type nothing into a box, as on Windows, whatever box has the focus: Qt typed the
// letter of an Alt key that is no access letter over the box's selected text. AltGr still types.

#include "platform/ui/CaratteriConAlt.h"
#include "platform/ui/Pulsanti.h"

#include "common/StampaQString.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A key press as the platform gives it: its key, modifiers and the text it would type.
void premi(QWidget* w, Qt::Key tasto, Qt::KeyboardModifiers modificatori, const QString& testo)
{
    QKeyEvent pressione(QEvent::KeyPress, tasto, modificatori, testo);
    QApplication::sendEvent(w, &pressione);
    QKeyEvent rilascio(QEvent::KeyRelease, tasto, modificatori, testo);
    QApplication::sendEvent(w, &rilascio);
}

TEST(CaratteriConAlt, NoBoxTakesACharacterFromAKeyWithAltHeldButAltGrStillTypes)
{
    platform::IgnoraCaratteriConAlt(); // as the station's start does (the tests' start too)
    QWidget modulo;
    auto* v = new QVBoxLayout(&modulo);
    auto* riga = new QLineEdit(&modulo);
    auto* testo = new QTextEdit(&modulo);
    auto* semplice = new QPlainTextEdit(&modulo);
    auto* numero = new QSpinBox(&modulo);
    auto* lista = new QComboBox(&modulo);
    lista->setEditable(true);
    for (QWidget* w : std::initializer_list<QWidget*>{riga, testo, semplice, numero, lista})
        v->addWidget(w);
    modulo.show();
    QApplication::setActiveWindow(&modulo);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modulo, testsupport::AttesaMassimaMs));

    const auto contenuto = [&](QWidget* w) -> QString {
        if (w == riga)
            return riga->text();
        if (w == testo)
            return testo->toPlainText();
        if (w == semplice)
            return semplice->toPlainText();
        if (w == numero)
            return numero->text();
        return lista->currentText();
    };
    struct Caso
    {
        const char* nome;
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori;
        const char* testo;
        bool scritto;
    } casi[] = {
        {"Alt+G", Qt::Key_G, Qt::AltModifier, "g", false},
        {"Alt+Shift+G", Qt::Key_G, Qt::AltModifier | Qt::ShiftModifier, "G", false},
        {"Alt+5", Qt::Key_5, Qt::AltModifier, "5", false},
        // AltGr is Ctrl+Alt on Windows, a modifier of its own on X11: "@" and "[" on an Italian keyboard.
        {"AltGr+ò (Windows)", Qt::Key_At, Qt::AltModifier | Qt::ControlModifier, "@", true},
        {"AltGr+è (X11)", Qt::Key_BracketLeft, Qt::GroupSwitchModifier, "[", true},
        {"AltGr+E (X11)", Qt::Key_E, Qt::GroupSwitchModifier, "\u20AC", true},
        {"5", Qt::Key_5, Qt::NoModifier, "5", true},
    };
    for (QWidget* w : std::initializer_list<QWidget*>{riga, testo, semplice, numero, lista}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(w->metaObject()->className()) + " " + c.nome);
            w->setFocus(Qt::OtherFocusReason);
            if (w == riga)
                riga->setText(QStringLiteral("40"));
            else if (w == testo)
                testo->setPlainText(QStringLiteral("40"));
            else if (w == semplice)
                semplice->setPlainText(QStringLiteral("40"));
            else if (w == numero)
                numero->setValue(40);
            else
                lista->setEditText(QStringLiteral("40"));
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier); // the whole text selected
            const QString digitato = QString::fromUtf8(c.testo);
            premi(w, c.tasto, c.modificatori, digitato);
            if (w == numero && !digitato.at(0).isDigit())
                continue; // a number box takes digits alone in any case
            EXPECT_EQ(contenuto(w), c.scritto ? digitato : QStringLiteral("40"));
        }
    }
}

// The access letters of the buttons still press them, the box keeps its text.
TEST(CaratteriConAlt, AnAccessLetterStillPressesItsButton)
{
    platform::IgnoraCaratteriConAlt();
    QWidget modulo;
    auto* v = new QVBoxLayout(&modulo);
    auto* riga = new QLineEdit(QStringLiteral("40"), &modulo);
    QPushButton* stampa = platform::Pulsante(&modulo, QStringLiteral("cmdStampa"), QStringLiteral("&Stampa"));
    v->addWidget(riga);
    v->addWidget(stampa);
    int premuto = 0;
    QObject::connect(stampa, &QPushButton::clicked, [&] { ++premuto; });
    modulo.show();
    QApplication::setActiveWindow(&modulo);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modulo, testsupport::AttesaMassimaMs));
    riga->setFocus(Qt::OtherFocusReason);
    riga->selectAll();
    QTest::keyClick(riga, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(premuto, 1);
    QTest::keyClick(riga, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(riga->text(), "40");
}

} // namespace
