#include "DialoghiQt.h"

#include "FrmEdit.h"
#include "print/ColoreRgb.h"
#include "print/Mod_Funzioni.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>

#include <algorithm>

namespace {

// The dialog's colour as layouts keep it, &H00BBGGRR.
qint32 bgr(const QColor& c)
{
    return static_cast<qint32>(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

// The font dialog's start for an object's font: the family it is drawn with (a layout's "Arial" is not
// installed: the dialog would fall on some other family and style), that family's style for its bold and
// italic, by name, since families name their styles differently ("Regular", "Book", "Oblique"), and its
// size as the dialog shows sizes, whole points.
QFont inizioDialogoFont(const QFont& oggetto)
{
    const QFontInfo disegnato(oggetto);
    QFont inizio(disegnato.family());
    inizio.setStyleName(disegnato.styleName());
    inizio.setBold(oggetto.bold());
    inizio.setItalic(oggetto.italic());
    inizio.setPointSize(std::max(1, oggetto.pointSize()));
    inizio.setUnderline(oggetto.underline());
    inizio.setStrikeOut(oggetto.strikeOut());
    return inizio;
}

// The font chosen in the dialog, as the object takes it: each of family, size, bold, italic, underline and
// strikethrough that was left as the dialog showed it stays the object's own, so OK without a change
// changes nothing ("Arial" stays Arial, 8.25 points stay 8.25).
QFont fontScelto(const QFont& oggetto, const QFont& mostrato, const QFont& scelto)
{
    QFont font = oggetto;
    if (scelto.family() != mostrato.family())
        font.setFamily(scelto.family());
    if (scelto.pointSize() != mostrato.pointSize())
        font.setPointSizeF(scelto.pointSizeF());
    if (scelto.bold() != mostrato.bold())
        font.setBold(scelto.bold());
    if (scelto.italic() != mostrato.italic())
        font.setItalic(scelto.italic());
    if (scelto.underline() != mostrato.underline())
        font.setUnderline(scelto.underline());
    if (scelto.strikeOut() != mostrato.strikeOut())
        font.setStrikeOut(scelto.strikeOut());
    return font;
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
    // Qt's own dialog on every desktop, so that it starts where it is told to.
    QFontDialog dialogo(finestra_);
    dialogo.setOption(QFontDialog::DontUseNativeDialog);
    dialogo.setCurrentFont(inizioDialogoFont(iniziale));
    const QFont mostrato = dialogo.currentFont();
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    SceltaFont scelta{fontScelto(iniziale, mostrato, dialogo.selectedFont()), coloreIniziale};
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
