#include "Traduzioni.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform::ui {

bool CaricaTraduzioniQt(QCoreApplication& applicazione)
{
    // Owned by the application: the translations stay for as long as it runs.
    auto* traduzioni = new QTranslator(&applicazione);
    if (!traduzioni->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduzioni;
        return false;
    }
    return QCoreApplication::installTranslator(traduzioni);
}

} // namespace platform::ui
