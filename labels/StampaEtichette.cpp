#include "StampaEtichette.h"

#include "model/ModuloFile.h"
#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "platform/ProgramFolder.h"
#include "print/ModuloStampa.h"
#include "print/barcode/CaptionBarcode.h"
#include "print/barcode/SimboloBarcode.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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

PercorsoModuloEsito PercorsoModulo(const QString& nome)
{
    PercorsoModuloEsito esito;
    const QString base = platform::ProgramFolder::path();
    const QString label = voceSenzaMaiuscole(base, QStringLiteral("Label"), QDir::Dirs | QDir::NoDotAndDotDot);
    const QString cartella = base + QLatin1Char('/') + (label.isEmpty() ? QStringLiteral("Label") : label);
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
    if (label.isEmpty())
        return esito;
    const QString file = voceSenzaMaiuscole(cartella, nome, QDir::Files);
    if (file.isEmpty())
        return esito;
    esito.percorso = cartella + QLatin1Char('/') + file;
    esito.esiste = QFileInfo(esito.percorso).isFile();
    return esito;
}

namespace {

// Adds to `slot` the slots whose placeholders "<NN>" the text holds.
void segnaSlot(const QString& c, QSet<int>& slot)
{
    for (qsizetype i = 0; i + 3 < c.size(); ++i) {
        if (c[i] == QLatin1Char('<') && c[i + 1].isDigit() && c[i + 1].unicode() < 128 && c[i + 2].isDigit()
            && c[i + 2].unicode() < 128 && c[i + 3] == QLatin1Char('>'))
            slot.insert((c[i + 1].unicode() - '0') * 10 + (c[i + 2].unicode() - '0'));
    }
}

// What decides a barcode field's symbol: its kind, its caption and every slot its filling can reach (a
// value may hold placeholders of further slots).
QString chiaveBarcode(qint16 forma, const QString& caption, const DatiEtichetta& dati)
{
    QSet<int> raggiunti;
    segnaSlot(caption, raggiunti);
    QList<int> daLeggere(raggiunti.cbegin(), raggiunti.cend());
    while (!daLeggere.isEmpty()) {
        const int slot = daLeggere.takeLast();
        QSet<int> nuovi;
        segnaSlot(dati[slot], nuovi);
        for (int n : std::as_const(nuovi)) {
            if (!raggiunti.contains(n)) {
                raggiunti.insert(n);
                daLeggere.append(n);
            }
        }
    }
    QList<int> ordinati(raggiunti.cbegin(), raggiunti.cend());
    std::sort(ordinati.begin(), ordinati.end());
    QString chiave = QString::number(forma) + QChar(0) + caption;
    for (int n : std::as_const(ordinati))
        chiave += QChar(0) + QString::number(n) + QChar(1) + dati[n];
    return chiave;
}

} // namespace

QSet<int> SlotUsati(const Modulo& modulo)
{
    QSet<int> usati;
    for (const OggettoModulo& o : modulo.Oggetti) {
        if (o.Shape == FormaModulo::Testo || o.Shape == FormaModulo::TestoVerticale)
            segnaSlot(o.Caption, usati);
    }
    return usati;
}

std::optional<BarcodeRifiutato> BarcodeNonStampabile(const Modulo& modulo, const DatiEtichetta& dati,
                                                     BarcodeVerificati* verificati)
{
    for (const OggettoModulo& o : modulo.Oggetti) {
        if (o.Shape != FormaModulo::Testo && o.Shape != FormaModulo::TestoVerticale)
            continue;
        const QString caption = TrimSpazi(o.Caption);
        if (!CaptionDiBarcode(caption))
            continue;
        QString chiave;
        if (verificati) {
            chiave = chiaveBarcode(o.Shape, caption, dati);
            if (verificati->contains(chiave))
                continue;
        }
        const EsitoBarcode<SimboloBarcode> simbolo = SimboloDaCaption(
            caption, o.Shape, [&dati](const QString& testo) { return EspandiVarEtichetta(testo, dati); });
        if (!simbolo.ok())
            return BarcodeRifiutato{caption, simbolo.errore};
        if (verificati)
            verificati->insert(chiave);
    }
    return std::nullopt;
}

void StampaRegistrata::ImpostaStampante()
{
    ++stampantiImpostate;
}

EsitoStampaEtichetta StampaRegistrata::PrintDati(const ModuloEtichetta& modulo, const DatiEtichetta& dati)
{
    if (!erroreStampa.isEmpty() && (falliscaDopo < 0 || etichette.size() >= falliscaDopo))
        return {erroreStampa};
    Etichetta e;
    e.percorsoModulo = modulo.percorso;
    e.dati = dati;
    const bool anteprima = Stato().AnteprimaStampa == QLatin1String("1");
    if (anteprima)
        e.dati[88] = QStringLiteral("1");
    const qint64 copie = ArrotondaPari(ValoreNumerico(e.dati[88]));
    e.copie = anteprima ? 1 : int(std::clamp<qint64>(copie, 0, 1 << 15));
    e.anteprima = anteprima;
    etichette.append(e);
    return {};
}
