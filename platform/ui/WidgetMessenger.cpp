#include "WidgetMessenger.h"

#include "Pulsanti.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

struct ButtonSpec
{
    QMessageBox::StandardButton button;
    MsgAnswer answer;
};

QList<ButtonSpec> buttonsOf(MsgButtons b)
{
    switch (b) {
    case MsgButtons::Ok:
        return {{QMessageBox::Ok, MsgAnswer::Ok}};
    case MsgButtons::OkCancel:
        return {{QMessageBox::Ok, MsgAnswer::Ok}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::YesNo:
        return {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
    case MsgButtons::YesNoCancel:
        return {{QMessageBox::Yes, MsgAnswer::Yes},
                {QMessageBox::No, MsgAnswer::No},
                {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::RetryCancel:
        return {{QMessageBox::Retry, MsgAnswer::Retry}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, MsgAnswer::Abort},
                {QMessageBox::Retry, MsgAnswer::Retry},
                {QMessageBox::Ignore, MsgAnswer::Ignore}};
    }
    return {{QMessageBox::Ok, MsgAnswer::Ok}};
}

QMessageBox::Icon iconOf(MsgIcon i)
{
    switch (i) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A break the text may take without showing one: U+200B, zero width space.
constexpr char16_t PuntoDiRottura = u'\u200B';
// Runs of this many characters without a blank are codes or data, not words: they may break anywhere.
constexpr qsizetype LunghezzaParola = 24;

// The text as the box shows it: a long run without blanks (a barcode's data, a path) gets a possible
// break after each of its characters, so that the box wraps it within the screen like any other line.
// Qt's box wraps text at blanks only: such a run would make it as wide as the run, past the screen.
QString conRotture(const QString& testo)
{
    QString risultato;
    risultato.reserve(testo.size());
    qsizetype inizio = 0;
    const auto chiudiParola = [&](qsizetype fine) {
        const QStringView parola = QStringView(testo).mid(inizio, fine - inizio);
        if (parola.size() <= LunghezzaParola) {
            risultato += parola;
            return;
        }
        for (qsizetype i = 0; i < parola.size(); ++i) {
            risultato += parola.at(i);
            // Never between the two halves of a character beyond the basic plane.
            if (i + 1 < parola.size() && !parola.at(i).isHighSurrogate())
                risultato += QChar(PuntoDiRottura);
        }
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo.at(i).isSpace()) {
            chiudiParola(i);
            risultato += testo.at(i);
            inizio = i + 1;
        }
    }
    chiudiParola(testo.size());
    return risultato;
}

// The box answers at once to a button's letter, alone (the box's own keys) or with Alt (the button's
// access key), as a Windows message box does: Qt's box shows an animated click and answers 100 ms later.
class RispostaAllaLettera : public QObject
{
public:
    explicit RispostaAllaLettera(QMessageBox& box)
        : QObject(&box)
        , box_(box)
    {
        box.installEventFilter(this);
        for (QAbstractButton* b : box.buttons())
            b->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* e) override
    {
        if (auto* b = qobject_cast<QAbstractButton*>(oggetto))
            return PremiAllaLettera(b, e);
        if (oggetto != &box_ || e->type() != QEvent::KeyPress)
            return false;
        const auto* tasto = static_cast<QKeyEvent*>(e);
        if (tasto->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return false;
        for (QAbstractButton* b : box_.buttons()) {
            const QKeySequence lettera = b->shortcut();
            if (!lettera.isEmpty() && lettera[0].key() == tasto->key()) {
                if (!tasto->isAutoRepeat())
                    b->click();
                return true;
            }
        }
        return false;
    }

private:
    QMessageBox& box_;
};

} // namespace

MsgAnswer WidgetMessenger::show(const Message& message)
{
    QMessageBox box(iconOf(message.icon), message.title, conRotture(message.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    const QList<ButtonSpec> specs = buttonsOf(message.buttons);
    // Italian captions on the buttons, as the station's users expect, with the access letters of a
    // Windows message box: the letter alone answers (the box takes it), and so does Alt with it.
    static const QHash<int, QString> captions{
        {QMessageBox::Ok, QStringLiteral("OK")},          {QMessageBox::Cancel, QStringLiteral("&Annulla")},
        {QMessageBox::Yes, QStringLiteral("&Sì")},        {QMessageBox::No, QStringLiteral("&No")},
        {QMessageBox::Retry, QStringLiteral("&Riprova")}, {QMessageBox::Abort, QStringLiteral("&Interrompi")},
        {QMessageBox::Ignore, QStringLiteral("I&gnora")}};
    for (int i = 0; i < specs.size(); ++i) {
        QPushButton* b = box.addButton(specs[i].button);
        b->setText(captions.value(specs[i].button));
        if (i == message.defaultButton)
            box.setDefaultButton(b);
    }
    new RispostaAllaLettera(box);
    // A text copied from the box (its text selected with the mouse) is the message as given, without the
    // breaks it was shown with.
    if (QClipboard* appunti = QGuiApplication::clipboard()) {
        QObject::connect(appunti, &QClipboard::dataChanged, &box, [appunti] {
            if (const QString copiato = appunti->text(); copiato.contains(QChar(PuntoDiRottura)))
                appunti->setText(QString(copiato).remove(QChar(PuntoDiRottura)));
        });
    }
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonSpec& s : specs)
        if (s.button == clicked)
            return s.answer;
    // Closed with Esc or the title bar: the cancel-like answer when there is one.
    for (const ButtonSpec& s : specs)
        if (s.answer == MsgAnswer::Cancel || s.answer == MsgAnswer::No)
            return s.answer;
    return specs.first().answer;
}

} // namespace platform
