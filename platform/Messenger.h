#pragma once
// Every message box of the program goes through the current Messenger: icon, title, text and buttons in,
// the pressed button out. The widget implementation lives in platform/ui; tests install a recording one.

#include <QList>
#include <QString>

#include <functional>

namespace platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct Message
{
    MsgIcon icon = MsgIcon::None;
    QString title;
    QString text;
    MsgButtons buttons = MsgButtons::Ok;
    int defaultButton = 0; // 0 = first button, 1 = second, 2 = third
};

class Messenger
{
public:
    virtual ~Messenger() = default;
    virtual MsgAnswer show(const Message& message) = 0;

    static Messenger& current();
    static void setCurrent(Messenger* messenger); // nullptr: back to the default (answers the first button)
};

// Shows a message through the current Messenger, once what must come before any message on this thread is
// done (PrimaDeiMessaggi).
MsgAnswer msgBox(const Message& message);
// Shortcut for the common call.
MsgAnswer msgBox(MsgIcon icon, const QString& title, const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 int defaultButton = 0);

// Something that must be done before the operator reads any message, for as long as this object lives: run
// before every message box shown on the thread that made it (an operation's writes put into their files
// before he reads anything, its end included). Several nest, the outer ones first; a message that one of them
// shows itself is not preceded by them again.
class PrimaDeiMessaggi
{
public:
    explicit PrimaDeiMessaggi(std::function<void()> azione);
    ~PrimaDeiMessaggi();
    PrimaDeiMessaggi(const PrimaDeiMessaggi&) = delete;
    PrimaDeiMessaggi& operator=(const PrimaDeiMessaggi&) = delete;

private:
    friend MsgAnswer msgBox(const Message& message);
    std::function<void()> azione_;
};

// A messenger that records every message and answers from a queue (then with a fixed answer).
// Installs itself as the current messenger for its lifetime.
class RecordingMessenger : public Messenger
{
public:
    RecordingMessenger();
    ~RecordingMessenger() override;
    MsgAnswer show(const Message& message) override;

    QList<Message> messages;
    QList<MsgAnswer> answers;                // consumed first to last
    MsgAnswer defaultAnswer = MsgAnswer::Ok; // when the queue is empty: Ok, or the first button offered
    bool answerFirstButton = true;           // when the queue is empty, answer the message's first button

private:
    Messenger* previous_ = nullptr;
};

} // namespace platform
