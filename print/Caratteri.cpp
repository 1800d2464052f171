#include "Caratteri.h"

#include <QFont>

const QList<SostituzioneCarattere>& SostituzioniCaratteri()
{
    static const QList<SostituzioneCarattere> tabella = {
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
    };
    return tabella;
}

void InstallaSostituzioniCaratteri()
{
    static bool installata = false;
    if (installata)
        return;
    installata = true;
    for (const SostituzioneCarattere& s : SostituzioniCaratteri()) {
        // Replaces whatever list the family had, so the answer does not depend on earlier calls.
        QFont::removeSubstitutions(s.nome);
        QFont::insertSubstitution(s.nome, s.sostituto);
    }
}
