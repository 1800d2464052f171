#pragma once
// What every benchmark's process shares: the station's way with freed memory, the offscreen platform
// unless another is given, and a messenger that prints what the station would show.

#include "platform/Memoria.h"
#include "platform/Messenger.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// The targets a benchmark checks: each target line takes its word from here, and the closing
// "Obiettivo" line is the verdict over every one of them, naming those missed, so that no line above
// it can say "NON raggiunto" while it says "raggiunto".
class Obiettivi
{
public:
    // Notes the verdict of the target line `cosa` and returns the word the line prints.
    const char* esito(const QString& cosa, bool raggiunto)
    {
        ++contati_;
        if (!raggiunto)
            mancati_.append(cosa);
        return parola(raggiunto);
    }
    static const char* parola(bool raggiunto) { return raggiunto ? "raggiunto" : "NON raggiunto"; }
    bool tutti() const { return contati_ > 0 && mancati_.isEmpty(); }
    // "raggiunto (N di N)", or "NON raggiunto (mancati M di N: ...)".
    QString verdetto() const
    {
        if (tutti())
            return QStringLiteral("raggiunto (%1 di %1)").arg(contati_);
        if (contati_ == 0)
            return QStringLiteral("NON raggiunto (nessuna misura)");
        return QStringLiteral("NON raggiunto (mancati %1 di %2: %3)")
            .arg(mancati_.size())
            .arg(contati_)
            .arg(mancati_.join(QStringLiteral("; ")));
    }

private:
    int contati_ = 0;
    QStringList mancati_;
};

} // namespace bench
