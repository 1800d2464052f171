#pragma once
// A whole label document held back in the PDF printer's folder of documents in progress, as a stop
// between its sync to the disk and its pallet's archive commit leaves it: "<sigla>_<its name in PDF/>".

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

namespace testsupport {

inline QString CartellaTrattenute()
{
    return platform::ProgramFolder::file(QStringLiteral("PDF/.in-corso"));
}

// Writes the document held under `sigla`, meant for `nome` in PDF/; its path.
inline QString EtichettaTrattenuta(const QString& sigla,
                                   const QString& nome = QStringLiteral("20240305-090730-001.pdf"))
{
    QDir().mkpath(CartellaTrattenute());
    const QString percorso = CartellaTrattenute() + QLatin1Char('/') + sigla + QLatin1Char('_') + nome;
    QPdfWriter pdf(percorso);
    QPainter pittore(&pdf);
    pittore.drawText(100, 100, QStringLiteral("SSCC ") + sigla);
    pittore.end();
    return percorso;
}

} // namespace testsupport
