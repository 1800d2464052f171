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
    // Layout printing is not in the engine yet: nothing can be put on the label.
    return {QStringLiteral("La stampa dei moduli etichetta non è disponibile in questa versione")};
}
