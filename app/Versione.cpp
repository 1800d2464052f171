#include "Versione.h"

#include "model/Impostazioni.h"
#include "model/Testo.h"

#ifndef STIVORA_VERSIONE_MAJOR
#define STIVORA_VERSIONE_MAJOR 0
#endif
#ifndef STIVORA_VERSIONE_MINOR
#define STIVORA_VERSIONE_MINOR 0
#endif
#ifndef STIVORA_VERSIONE_REVISION
#define STIVORA_VERSIONE_REVISION 0
#endif

const InfoVersione& Versione()
{
    static const InfoVersione v{
        STIVORA_VERSIONE_MAJOR,
        STIVORA_VERSIONE_MINOR,
        STIVORA_VERSIONE_REVISION,
        QStringLiteral("Stivora"),
        QStringLiteral("Copyright © Stivora. Tutti i diritti riservati."),
    };
    return v;
}

namespace {

QString dueCifre(int n)
{
    return FormatoZeri(n, 2);
}

} // namespace

QString VersioneCompleta()
{
    const InfoVersione& v = Versione();
    return dueCifre(v.Major) + QLatin1Char('.') + dueCifre(v.Minor) + QLatin1Char('.') + dueCifre(v.Revision);
}

QString TitoloMain()
{
    const InfoVersione& v = Versione();
    return TitoloApplicazione.toUpper() + QStringLiteral(" v") + dueCifre(v.Major) + QLatin1Char('.')
           + dueCifre(v.Minor);
}

QString TestoPannelloVersione()
{
    return QLatin1Char(' ') + TitoloApplicazione.toUpper() + QLatin1Char(' ') + VersioneCompleta()
           + QStringLiteral(" / ") + Versione().Azienda;
}

QString TestoVersioneSplash()
{
    const InfoVersione& v = Versione();
    return QStringLiteral("Versione ") + dueCifre(v.Major) + QLatin1Char('.') + dueCifre(v.Minor);
}
