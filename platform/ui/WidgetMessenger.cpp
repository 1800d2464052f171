#include "WidgetMessenger.h"

#include "Pulsanti.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>
#include <QWindow>

#include <algorithm>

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

// A label's text wrapped at blanks, and within a run without blanks (a barcode's data, a long code) where
// it must. QLabel lays the document of its selectable text out again, at blanks alone, whenever it is
// resized or its text or wrapping change: asked for a height first, it does so now, and the wrapping is
// set after it. Nothing when the label keeps no document or does not wrap.
void aCapoOvunque(QLabel& etichetta)
{
    auto* documento = etichetta.findChild<QTextDocument*>();
    if (!documento || !etichetta.wordWrap())
        return;
    (void)etichetta.heightForWidth(etichetta.width());
    QTextOption opzioni = documento->defaultTextOption();
    if (opzioni.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere)
        return;
    opzioni.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    documento->setDefaultTextOption(opzioni);
}

// Qt's message box, kept within the screen with its frame, its text whole. Qt chooses the box's width
// each time it shows it or lays it out again: a text with a run wider than the screen is given the whole
// screen without its frame, so the frame passes the screen's edge, and the run wraps at blanks only, so
// it is cut at the box's edge. After Qt, the box is narrowed to the screen with its frame and its text
// wraps within it. The text itself stays the message as given: the box's text, and what is copied from
// it, is the message to the character; Ctrl+C copies all of it when none of it is selected, as an
// operator expects of a message box.
//
// A box may wait for hours on a station left alone, and costs nothing meanwhile: the label's text is laid
// out again (which asks for one more paint) only at the first paint after something that makes QLabel
// lay it out at blanks again (a new size, font or style), never at every paint.
class ScatolaMessaggio : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override
    {
        if (QLabel* testo = etichetta())
            testo->installEventFilter(this);
        QMessageBox::showEvent(e);
        entroLoSchermo();
    }
    bool event(QEvent* e) override
    {
        const bool esito = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest)
            entroLoSchermo();
        return esito;
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->matches(QKeySequence::Copy)) {
            copiaTutto();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    bool eventFilter(QObject* oggetto, QEvent* e) override
    {
        QLabel* testo = etichetta();
        if (oggetto != testo)
            return QMessageBox::eventFilter(oggetto, e);
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ContentsRectChange:
            daRiavvolgere_ = true;
            break;
        case QEvent::Paint:
            if (daRiavvolgere_) {
                daRiavvolgere_ = false;
                aCapoOvunque(*testo);
            }
            break;
        case QEvent::KeyPress:
            // The label takes Ctrl+C itself, and copies nothing when nothing is selected.
            if (static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy) && !testo->hasSelectedText()) {
                copiaTutto();
                return true;
            }
            break;
        default:
            break;
        }
        return QMessageBox::eventFilter(oggetto, e);
    }

private:
    QLabel* etichetta() const { return findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }

    void entroLoSchermo()
    {
        QLabel* testo = etichetta();
        if (!isVisible() || !testo || !testo->wordWrap() || !layout())
            return;
        aCapoOvunque(*testo);
        int cornice = 0;
        if (const QWindow* finestra = windowHandle())
            cornice = finestra->frameMargins().left() + finestra->frameMargins().right();
        const int larghezza = std::min(width(), screen()->availableGeometry().width() - cornice);
        // The heights the layout keeps were taken with the text wrapped at blanks alone.
        testo->updateGeometry();
        layout()->invalidate();
        setFixedSize(larghezza, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(larghezza) : height());
        // As Qt does after its own sizing: the size set asks for no new layout.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    void copiaTutto() const
    {
        if (QClipboard* appunti = QGuiApplication::clipboard())
            appunti->setText(text());
    }

    bool daRiavvolgere_ = true;
};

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
    ScatolaMessaggio box(iconOf(message.icon), message.title, message.text, QMessageBox::NoButton,
                         QApplication::activeWindow());
    // The message as given, shown as it is and selectable, so that it can be copied whole (a path).
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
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
