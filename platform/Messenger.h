#pragma once
// Every message box of the program goes through the current Messenger: icon, title, text and buttons in,
// the pressed button out. The widget implementation lives in platform/ui; tests install a recording one.

#include <QList>
#include <QString>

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

// Shortcut for the common call.
MsgAnswer msgBox(MsgIcon icon, const QString& title, const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 int defaultButton = 0);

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
