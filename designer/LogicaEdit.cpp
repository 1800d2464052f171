/*
 * Implements the edit-label dialog's logic on plain fields. carica takes a caption apart, using
 * the shared caption reader when it succeeds and fixed positions otherwise. Choices then flow down
 * a chain: sceltaTipo sets txtBC, setTxtBC derives the class, and setTxtTipo refills the bar list
 * and selects the matching bar. Each setter returns early when its value is unchanged, which stops
 * the chain. ok validates the fields, reports the first failure with a message box and the box to
 * focus, and builds the result.
 */
#include "LogicaEdit.h"

#include "model/Testo.h"
#include "platform/Messenger.h"
#include "print/barcode/CaptionBarcode.h"
#include "print/barcode/TipiBarcode.h"

namespace {

const QString TitoloControllo = QStringLiteral("Controllo label");

QString formato00(const QString& testo)
{
    // The text's numeric value is rounded by ArrotondaPari and zero-padded to two digits.
    return FormatoZeri(ArrotondaPari(ValoreNumerico(testo)), 2);
}

const QStringList& VociLarghezza()
{
    // The widths start at 2, so list index i stands for bar width i + 2, as setTxtTipo and
    // sceltaBarra convert.
    static const QStringList voci{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                  QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")};
    return voci;
}

const QStringList& VociRotazione()
{
    static const QStringList voci{QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("180°"),
                                  QStringLiteral("270°")};
    return voci;
}

// Runs parallel to VociRotazione: the same index gives the stored rotation without the degree
// sign.
const QStringList Rotazioni{QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")};

} // namespace

LogicaEdit::LogicaEdit() = default;

QString LogicaEdit::Classe(const QString& tipo)
{
    // For example, "21" rounds to 21, which is class "2".
    const qint64 valore = ArrotondaPari(ValoreNumerico(tipo));
    if (valore == CodiceBarcode::Intestazione2D || valore == CodiceBarcode::DataMatrix)
        return QStringLiteral("2");
    if (valore == CodiceBarcode::QrCode)
        return QStringLiteral("3");
    return QStringLiteral("1");
}

void LogicaEdit::carica(const QString& captionEdit)
{
    vociTipo = VociTipoBarcode();
    indiceTipo = -1;
    // A caption that is not a barcode becomes the text content whole, cut by setDati to
    // LunghezzaDati characters.
    if (!CaptionDiBarcode(captionEdit)) {
        setDati(captionEdit);
        barcode = false;
        riempiRotazione();
        return;
    }
    sceltaModo(true);

    // The header by position, as it has always been read; the rotation and the data only when the
    // caption has its ">" where a header can end, otherwise it reads as having neither rotation nor,
    // without a ">", data.
    const EsitoBarcode<CaptionBarcode> letta = LeggiCaptionBarcode(captionEdit);
    // When the reader fails, the header is taken by position: characters 4-5 are the type, 6-7 the
    // height and 8 the bar.
    const QString tipo = letta.ok() ? letta.valore.TipoBarcode : captionEdit.mid(3, 2);
    const QString altezza = letta.ok() ? letta.valore.AltezzaBarcode : captionEdit.mid(5, 2);
    const QString barra = letta.ok() ? letta.valore.BarraBarcode : captionEdit.mid(7, 1);

    // txtBarra must be set before setTxtBC, because setTxtTipo reads it to choose the bar list
    // index.
    txtBarra = QString::number(ArrotondaPari(ValoreNumerico(barra)));
    setTxtBC(tipo);
    const qint64 valoreTipo = ArrotondaPari(ValoreNumerico(txtBC));
    // A type code outside the list keeps txtBC as read but selects no list entry.
    if (valoreTipo >= 0 && valoreTipo < vociTipo.size())
        sceltaTipo(static_cast<int>(valoreTipo));
    txtAltezza = formato00(altezza);

    QString rotazione;
    QString dati;
    if (letta.ok()) {
        // A rotation one character long reads as "0"; longer ones are formatted to two digits.
        rotazione = letta.valore.RotazioneBarcode.size() == 1 ? QStringLiteral("0")
                                                              : formato00(letta.valore.RotazioneBarcode);
        dati = letta.valore.DatiBarcode;
    } else {
        const qsizetype fine = captionEdit.indexOf(QLatin1Char('>'));
        // With an unread caption, the data is whatever follows the first ">", and the rotation
        // stays empty.
        dati = fine >= 0 ? captionEdit.mid(fine + 1) : QString();
    }
    txtRotazione = rotazione;
    riempiRotazione();
    const qsizetype r = Rotazioni.indexOf(txtRotazione);
    // Any rotation not found in Rotazioni, empty included, selects index 0 and so ends as "0".
    sceltaRotazione(r > 0 ? static_cast<int>(r) : 0);
    setDati(dati);
}

void LogicaEdit::riempiRotazione()
{
    vociRotazione = VociRotazione();
    indiceRotazione = -1;
}

void LogicaEdit::sceltaModo(bool b)
{
    barcode = b;
}

void LogicaEdit::sceltaTipo(int indice)
{
    if (indice < 0 || indice >= vociTipo.size())
        return;
    if (indice == CodiceBarcode::Intestazione2D)
        indice = CodiceBarcode::DataMatrix;
    indiceTipo = indice;
    setTxtBC(FormatoZeri(indice, 2));
}

void LogicaEdit::setTxtBC(const QString& valore)
{
    if (valore == txtBC)
        return;
    txtBC = valore;
    setTxtTipo(Classe(txtBC));
}

void LogicaEdit::setTxtTipo(const QString& valore)
{
    if (valore == txtTipo)
        return;
    txtTipo = valore;
    const qint64 barra = ArrotondaPari(ValoreNumerico(txtBarra));
    qint64 indice;
    if (txtTipo == QLatin1String("1")) {
        lblBarra = QStringLiteral("Larghezza Barra");
        vociBarra = VociLarghezza();
        // For example, a linear bar width of 5 gives index 3, and a width of 0 or 1 falls back to
        // index 0, which is width 2.
        indice = barra > 1 ? barra - 2 : 0;
    } else {
        lblBarra = QStringLiteral("Scala Misura");
        vociBarra = txtTipo == QLatin1String("2") ? VociDimensioneDataMatrix() : VociDimensioneQrCode();
        // For 2-D classes the bar value is the list index itself.
        indice = barra;
    }
    // The selection is cleared first, so an index outside the new list leaves no selection and
    // keeps txtBarra as it was.
    indiceBarra = -1;
    if (indice >= 0 && indice < vociBarra.size())
        sceltaBarra(static_cast<int>(indice));
}

void LogicaEdit::sceltaBarra(int indice)
{
    if (indice < 0 || indice >= vociBarra.size())
        return;
    indiceBarra = indice;
    // This is the inverse of setTxtTipo's mapping: linear index 3 stores "5".
    txtBarra = QString::number(txtTipo == QLatin1String("1") ? indice + 2 : indice);
}

void LogicaEdit::sceltaRotazione(int indice)
{
    if (indice >= vociRotazione.size())
        return;
    indiceRotazione = indice;
    // A negative index is kept as the selection but gives the rotation "0".
    txtRotazione = Rotazioni.value(indice < 0 ? 0 : indice);
}

void LogicaEdit::altezzaLasciata()
{
    txtAltezza = formato00(txtAltezza);
}

bool LogicaEdit::rifiuta(const QString& testo, const QString& casella)
{
    platform::msgBox(platform::MsgIcon::Information, TitoloControllo, testo);
    fuoco_ = casella;
    // Returning false lets each check in ok() refuse with a single return statement.
    return false;
}

bool LogicaEdit::ok()
{
    // The focus is cleared first, so an accepted OK names no box.
    fuoco_.clear();
    const QString dati = TrimSpazi(txtDati);
    if (dati.isEmpty())
        return rifiuta(QStringLiteral("Inserire contenuto campo"), QStringLiteral("txtDati"));
    if (!barcode) {
        // In text mode the result is the trimmed content, with no other check.
        risultato_ = dati;
        return true;
    }
    // A height below 1 would either print at the default height or, negative, shift every later part of
    // the caption by its sign.
    if (ValoreNumerico(txtAltezza) < 1)
        return rifiuta(QStringLiteral("Inserire valore Altezza Barcode"), QStringLiteral("txtAltezza"));
    // The height is formatted to two digits before the caption is built.
    altezzaLasciata();
    CaptionBarcode parti;
    parti.TipoBarcode = txtBC;
    parti.AltezzaBarcode = txtAltezza;
    parti.BarraBarcode = txtBarra;
    parti.RotazioneBarcode = txtRotazione;
    parti.DatiBarcode = dati;
    // Without a type the caption would lose its type and width, and every reader would take it apart
    // at the wrong places.
    const EsitoBarcode<QString> caption = ComponiCaptionBarcode(parti);
    if (!caption.ok())
        return rifiuta(QStringLiteral("Selezionare il Tipo Barcode"), QStringLiteral("cboTipo"));
    risultato_ = caption.valore;
    return true;
}
