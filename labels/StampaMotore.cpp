// The print form's and the reprint form's printing through the shared print engine.
#include "StampaEtichette.h"

#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "platform/DiskSpace.h"
#include "print/ErroreStampa.h"
#include "print/LumoPrint.h"
#include "print/MotoreStampa.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

void StampaMotore::ImpostaStampante()
{
    MotoreStampa().LoadComboPrinters();
}

QString StampaMotore::ControllaStampante()
{
    const QString nome = Stampanti::NomeCorrente();
    if (!Stampanti::Esiste(nome))
        return QStringLiteral("La stampante \"%1\" non è installata").arg(nome);
    if (Stampanti::StampantePdf(nome)) {
        const QString cartella = Stampanti::CartellaPdf();
        if (!QDir().mkpath(cartella) || !QFileInfo(cartella).isWritable())
            return QStringLiteral("La stampante \"%1\" non può scrivere nella cartella %2")
                .arg(nome, QDir::toNativeSeparators(cartella));
        return ControllaSpazio();
    }
    if (QPrinterInfo::printerInfo(nome).state() == QPrinter::Error)
        return QStringLiteral("La stampante \"%1\" segnala un errore").arg(nome);
    return {};
}

QString StampaMotore::ControllaSpazio()
{
    const QString nome = Stampanti::NomeCorrente();
    if (Impostazioni().AnteprimaStampa.value_or(false) || !Stampanti::StampantePdf(nome))
        return {};
    // A label document that found no room would fail after its pallet is archived.
    const QString cartella = Stampanti::CartellaPdf();
    qint64 libero = 0;
    if (!platform::DiskSpace::belowMargin(cartella, platform::DiskSpace::MinimumFreeBytes, &libero))
        return {};
    return QStringLiteral("La stampante \"%1\" non può scrivere nella cartella %2: il disco è pieno.\nSpazio libero: "
                          "%3, ne servono almeno %4.")
        .arg(nome, QDir::toNativeSeparators(cartella), platform::DiskSpace::formatSize(libero),
             platform::DiskSpace::formatSize(platform::DiskSpace::MinimumFreeBytes));
}

EsitoStampaEtichetta StampaMotore::PrintDati(const ModuloEtichetta& modulo, const DatiEtichetta& dati)
{
    const bool anteprima = Impostazioni().AnteprimaStampa.value_or(false);
    DatiEtichetta copia;
    if (anteprima) {
        copia = dati;
        copia[88] = QStringLiteral("1");
    }
    const DatiEtichetta& etichetta = anteprima ? copia : dati;
    const qint64 copie = ArrotondaPari(ValoreNumerico(etichetta[88]));
    LumoPrint& motore = MotoreStampa();
    // Nothing of a label that failed may reach the printer or stay in the preview.
    const auto annulla = [&] {
        try {
            motore.KillDoc();
            if (anteprima)
                motore.setAnteprima(false);
        } catch (const ErroreStampa&) {
        }
    };
    // The copies before the failed one did go out: the operator must know how many labels to look for.
    const auto copiePrecedenti = [&](qint64 copia) {
        return copia > 1 ? QStringLiteral("\nCopie stampate prima dell'errore: %1 di %2.").arg(copia - 1).arg(copie)
                         : QString();
    };
    for (qint64 copia = 1; copia <= copie; ++copia) {
        try {
            motore.setAnteprima(anteprima);
            motore.PrintModulo(modulo.modulo, etichetta);
            // A step the engine skipped (a barcode its data refuse, a picture that does not load) leaves a
            // label without it: the pallet would go out without, say, its SSCC symbol.
            if (const qint32 saltati = motore.PassiSaltati(); saltati != 0) {
                annulla();
                return {QStringLiteral("elementi dell'etichetta non stampabili: %1 (copia %2 di %3)")
                            .arg(saltati)
                            .arg(copia)
                            .arg(copie)
                        + copiePrecedenti(copia)};
            }
            // A drawing member that failed has shown its own message and ended the layout early: the
            // label is not whole, so it must not be ended, which would send it.
            if (const qint32 errore = motore.UltimoErrore(); errore != 0) {
                annulla();
                return {QStringLiteral("errore %1 nella stampa della copia %2 di %3").arg(errore).arg(copia).arg(copie)
                        + copiePrecedenti(copia)};
            }
            motore.EndDoc();
        } catch (const ErroreStampa& e) {
            annulla();
            return {QStringLiteral("%1- %2").arg(e.numero()).arg(e.descrizione()) + copiePrecedenti(copia)};
        }
    }
    return {};
}
