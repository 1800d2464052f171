#pragma once
// The messages a test's recording messenger was shown, as one line for a failure's report.

#include "platform/Messenger.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// Every message shown, "title: text", joined by " | "; empty when none was.
inline QString TestiMessaggi(const platform::RecordingMessenger& messaggi)
{
    QStringList testi;
    for (const platform::Message& m : messaggi.messages)
        testi.append(m.title + QStringLiteral(": ") + m.text);
    return testi.join(QStringLiteral(" | "));
}

} // namespace testsupport
