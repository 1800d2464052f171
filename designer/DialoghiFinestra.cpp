/*
 * Implements the designer's dialogs with Qt's file, colour, font and input dialogs, each parented
 * to `padre_` so it stays modal over that widget. Each file dialog turns the designer's
 * "description|pattern" filter into Qt's form through `filtroQt`. Colours cross the interface as
 * 0x00BBGGRR integers, converted by `daRgb` and `versoRgb`. A cancelled dialog gives an empty
 * string or `std::nullopt`, and callers read that as "nothing chosen".
 */
#include "DialoghiFinestra.h"

#include "FrmEdit.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QUrl>

namespace {

// "description|pattern|description|pattern" as Qt's ";;"-separated "description (pattern)" list.
QString filtroQt(const QString& filtro)
{
    // Pairs are taken in order. For example, "Moduli (*.lpp)|*.lpp" becomes "Moduli (*.lpp)", and
    // an empty filter gives an empty string.
    const QStringList parti = filtro.split(QLatin1Char('|'));
    QStringList voci;
    // The loop stops when fewer than two parts remain, so a trailing description with no pattern
    // is dropped.
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        QString descrizione = parti[i];
        QString modelli = parti[i + 1];
        // Qt separates patterns with spaces, so "*.a;*.b" becomes "*.a *.b".
        modelli.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The description already shows the pattern; Qt reads the last parenthesis as the pattern.
        const qsizetype aperta = descrizione.lastIndexOf(QLatin1Char('('));
        if (aperta >= 0)
            descrizione = descrizione.left(aperta).trimmed();
        voci.append(descrizione + QStringLiteral(" (") + modelli + QLatin1Char(')'));
    }
    return voci.join(QStringLiteral(";;"));
}

QColor daRgb(qint32 c)
{
    // Red comes from the low byte, then green, then blue. For example, 0x00FF8040 gives red 0x40,
    // green 0x80 and blue 0xFF, and the top byte is ignored.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

qint32 versoRgb(const QColor& c)
{
    // This is the inverse of `daRgb`, and the colour's alpha is dropped.
    return qint32(c.red()) | (qint32(c.green()) << 8) | (qint32(c.blue()) << 16);
}

} // namespace

QString DialoghiFinestra::FileDaSalvare(const QString& cartellaIniziale, const QString& estensione,
                                        const QString& filtro, const QString& titolo)
{
    QFileDialog dialogo(padre_, titolo, cartellaIniziale, filtroQt(filtro));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // An extension such as ".lpp" becomes the default suffix "lpp", added to a name typed without
    // one; ".*" or an extension without a dot sets none.
    if (estensione.startsWith(QLatin1Char('.')) && estensione != QLatin1String(".*"))
        dialogo.setDefaultSuffix(estensione.mid(1));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().first();
}

QString DialoghiFinestra::FileDaAprire(const QString& cartellaIniziale, const QString& estensione,
                                       const QString& filtro, const QString& titolo)
{
    QFileDialog dialogo(padre_, titolo, cartellaIniziale, filtroQt(filtro));
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that already exists can be accepted.
    dialogo.setFileMode(QFileDialog::ExistingFile);
    if (estensione.startsWith(QLatin1Char('.')) && estensione != QLatin1String(".*"))
        dialogo.setDefaultSuffix(estensione.mid(1));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().first();
}

std::optional<qint32> DialoghiFinestra::Colore(qint32 iniziale)
{
    const QColor scelto = QColorDialog::getColor(daRgb(iniziale), padre_);
    // Cancelling the colour dialog returns an invalid colour.
    if (!scelto.isValid())
        return std::nullopt;
    return versoRgb(scelto);
}

std::optional<SceltaFont> DialoghiFinestra::Font(const QFont& iniziale, qint32 colore)
{
    // Qt's font dialog has no colour: the colour stays as it was.
    bool ok = false;
    const QFont scelto = QFontDialog::getFont(&ok, iniziale, padre_);
    if (!ok)
        return std::nullopt;
    return SceltaFont{scelto, colore};
}

QString DialoghiFinestra::InputBox(const QString& prompt, const QString& titolo, const QString& proposta)
{
    bool ok = false;
    const QString risposta = QInputDialog::getText(padre_, titolo, prompt, QLineEdit::Normal, proposta, &ok);
    // Cancelling returns a null string whatever the user typed.
    return ok ? risposta : QString();
}

void DialoghiFinestra::ModificaCaption(QString& captionEdit)
{
    FrmEdit::Modifica(padre_, captionEdit);
}

bool DialoghiFinestra::ApriDocumento(const QString& percorso)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
}
