#include "DialoghiQt.h"

#include "FrmEdit.h"
#include "print/ColoreRgb.h"
#include "print/Mod_Funzioni.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>

namespace {

// The dialog's colour as layouts keep it, &H00BBGGRR.
qint32 bgr(const QColor& c)
{
    return static_cast<qint32>(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

} // namespace

DialoghiQt::DialoghiQt(QWidget* finestra)
    : finestra_(finestra)
{
}

QString DialoghiQt::FileDaSalvare(const QString& cartellaIniziale, const QString& estensione, const QString& filtro,
                                  const QString& titolo)
{
    QFileDialog dialogo(finestra_);
    QString cartella = cartellaIniziale;
    return ShowSaveDialog(dialogo, cartella, estensione, QString(), filtro, titolo);
}

QString DialoghiQt::FileDaAprire(const QString& cartellaIniziale, const QString& estensione, const QString& filtro,
                                 const QString& titolo)
{
    QFileDialog dialogo(finestra_);
    QString cartella = cartellaIniziale;
    return ShowOpenDialog(dialogo, cartella, estensione, QString(), filtro, titolo);
}

std::optional<qint32> DialoghiQt::Colore(qint32 iniziale)
{
    const QColor scelto = QColorDialog::getColor(ColoreRgb(iniziale), finestra_);
    if (!scelto.isValid())
        return std::nullopt;
    return bgr(scelto);
}

std::optional<SceltaFont> DialoghiQt::Font(const QFont& iniziale, qint32 coloreIniziale)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, iniziale, finestra_);
    if (!ok)
        return std::nullopt;
    SceltaFont scelta{font, coloreIniziale};
    if (const std::optional<qint32> c = Colore(coloreIniziale))
        scelta.colore = *c;
    return scelta;
}

QString DialoghiQt::InputBox(const QString& prompt, const QString& titolo, const QString& proposta)
{
    bool ok = false;
    const QString risposta = QInputDialog::getText(finestra_, titolo, prompt, QLineEdit::Normal, proposta, &ok);
    return ok ? risposta : QString();
}

void DialoghiQt::ModificaCaption(QString& captionEdit)
{
    FrmEdit::Modifica(finestra_, captionEdit);
}

bool DialoghiQt::ApriDocumento(const QString& percorso)
{
    qint32 codice = 0;
    return OpenWithAssociatedProgram(percorso, codice);
}
