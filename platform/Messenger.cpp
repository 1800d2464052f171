#include "Messenger.h"

#include <QScopedValueRollback>

#include <vector>

namespace platform {

namespace {

MsgAnswer firstButton(MsgButtons b)
{
    switch (b) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Yes;
    case MsgButtons::RetryCancel:
        return MsgAnswer::Retry;
    case MsgButtons::AbortRetryIgnore:
        return MsgAnswer::Abort;
    }
    return MsgAnswer::Ok;
}

class SilentMessenger : public Messenger
{
public:
    MsgAnswer show(const Message& m) override { return firstButton(m.buttons); }
};

Messenger*& currentPtr()
{
    static Messenger* p = nullptr;
    return p;
}

} // namespace

Messenger& Messenger::current()
{
    static SilentMessenger silent;
    return currentPtr() ? *currentPtr() : silent;
}

void Messenger::setCurrent(Messenger* messenger)
{
    currentPtr() = messenger;
}

namespace {

// The thread's PrimaDeiMessaggi, the outermost first, and whether they are running.
thread_local std::vector<PrimaDeiMessaggi*> primaDeiMessaggi;
thread_local bool inCorso = false;

} // namespace

PrimaDeiMessaggi::PrimaDeiMessaggi(std::function<void()> azione)
    : azione_(std::move(azione))
{
    primaDeiMessaggi.push_back(this);
}

PrimaDeiMessaggi::~PrimaDeiMessaggi()
{
    std::erase(primaDeiMessaggi, this);
}

MsgAnswer msgBox(const Message& message)
{
    if (!inCorso && !primaDeiMessaggi.empty()) {
        const QScopedValueRollback<bool> inCorsoFinoAllaFine(inCorso, true);
        for (PrimaDeiMessaggi* p : std::vector<PrimaDeiMessaggi*>(primaDeiMessaggi))
            p->azione_();
    }
    return Messenger::current().show(message);
}

MsgAnswer msgBox(MsgIcon icon, const QString& title, const QString& text, MsgButtons buttons, int defaultButton)
{
    return msgBox(Message{icon, title, text, buttons, defaultButton});
}

RecordingMessenger::RecordingMessenger()
    : previous_(currentPtr())
{
    Messenger::setCurrent(this);
}

RecordingMessenger::~RecordingMessenger()
{
    if (currentPtr() == this)
        Messenger::setCurrent(previous_);
}

MsgAnswer RecordingMessenger::show(const Message& message)
{
    messages.append(message);
    if (!answers.isEmpty())
        return answers.takeFirst();
    return answerFirstButton ? firstButton(message.buttons) : defaultAnswer;
}

} // namespace platform
