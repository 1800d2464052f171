#include "PercorsoModulo.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The entry of `cartella` named `nome` without regard to case: the exact name when it exists, else the
// first entry (in name order) that matches; "" when none does.
QString voceSenzaMaiuscole(const QString& cartella, const QString& nome, QDir::Filters filtro)
{
    const QDir dir(cartella);
    if (QFileInfo::exists(dir.filePath(nome)))
        return nome;
    const QStringList voci = dir.entryList(filtro | QDir::Hidden, QDir::Name);
    for (const QString& voce : voci) {
        if (voce.compare(nome, Qt::CaseInsensitive) == 0)
            return voce;
    }
    return {};
}

} // namespace

QString CartellaModuli()
{
    const QString base = platform::ProgramFolder::path();
    const QString label = voceSenzaMaiuscole(base, QStringLiteral("Label"), QDir::Dirs | QDir::NoDotAndDotDot);
    return base + QLatin1Char('/') + (label.isEmpty() ? QStringLiteral("Label") : label);
}

PercorsoModuloEsito PercorsoModulo(const QString& nome)
{
    PercorsoModuloEsito esito;
    const QString cartella = CartellaModuli();
    esito.percorso = cartella + QLatin1Char('/') + nome;
    if (nome.isEmpty())
        return esito; // no layout named: a file that is not there
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome == QLatin1String(".")
        || nome == QLatin1String("..") || nome.contains(QChar(0))) {
        esito.errore = QStringLiteral(
                           "Nome del modulo etichetta non valido: \"%1\" (deve essere un file della cartella Label)")
                           .arg(nome);
        return esito;
    }
    if (!QFileInfo(cartella).isDir())
        return esito;
    const QString file = voceSenzaMaiuscole(cartella, nome, QDir::Files);
    if (file.isEmpty())
        return esito;
    esito.percorso = cartella + QLatin1Char('/') + file;
    esito.esiste = QFileInfo(esito.percorso).isFile();
    return esito;
}
