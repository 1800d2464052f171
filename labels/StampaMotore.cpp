// The print form's and the reprint form's printing through the shared print engine.
#include "StampaEtichette.h"

#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "print/ErroreStampa.h"
#include "print/LumoPrint.h"
#include "print/Mod_Funzioni.h"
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
            return QStringLiteral("La stampante \"%1\" non può scrivere nella cartella %2").arg(nome, QDir::toNativeSeparators(cartella));
        return {};
    }
    if (QPrinterInfo::printerInfo(nome).state() == QPrinter::Error)
        return QStringLiteral("La stampante \"%1\" segnala un errore").arg(nome);
    return {};
}

EsitoStampaEtichetta StampaMotore::PrintDati(const QString& percorsoModulo)
{
    if (!FileExists(percorsoModulo))
        return {QStringLiteral("File non trovato: %1").arg(QDir::toNativeSeparators(percorsoModulo))};
    StatoCondiviso& stato = Stato();
    const bool anteprima = stato.AnteprimaStampa == QLatin1String("1");
    if (anteprima)
        stato.Dati[88] = QStringLiteral("1");
    const qint64 copie = ArrotondaPari(ValoreNumerico(stato.Dati[88]));
    LumoPrint& motore = MotoreStampa();
    for (qint64 copia = 1; copia <= copie; ++copia) {
        try {
            motore.setAnteprima(anteprima);
            motore.PrintModuloDaFileCfg(percorsoModulo);
            // A drawing member that failed has shown its own message and ended the layout early:
            // the label is not whole.
            const qint32 errore = motore.UltimoErrore();
            motore.EndDoc();
            if (errore != 0)
                return {QStringLiteral("errore %1 nella stampa della copia %2 di %3").arg(errore).arg(copia).arg(copie)};
        } catch (const ErroreStampa& e) {
            // Nothing of a label that failed may reach the printer or stay in the preview.
            try {
                motore.KillDoc();
                if (anteprima)
                    motore.setAnteprima(false);
            } catch (const ErroreStampa&) {
            }
            return {QStringLiteral("%1- %2").arg(e.numero()).arg(e.descrizione())};
        }
    }
    return {};
}
