#pragma once
// What every benchmark's process shares: the station's way with freed memory, the offscreen platform
// unless another is given, and a messenger that prints what the station would show.

#include "platform/Memoria.h"
#include "platform/Messenger.h"

#include <QByteArray>

#include <cstdio>

namespace bench {

// Before the application object: freed heap memory kept for the next label, as the station runs, and
// no display needed unless QT_QPA_PLATFORM names one.
inline void PreparaProcesso()
{
    platform::TieniMemoriaLiberata();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Messages are written out, counted and answered Ok: a bench has no one to click.
class MessaggiSuErrore : public platform::Messenger
{
public:
    platform::MsgAnswer show(const platform::Message& m) override
    {
        std::fprintf(stderr, "  [%s] %s\n", qPrintable(m.title), qPrintable(m.text));
        ++conteggio;
        return platform::MsgAnswer::Ok;
    }
    int conteggio = 0;
};

} // namespace bench
