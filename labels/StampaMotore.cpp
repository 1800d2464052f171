// The print form's and the reprint form's printing through the shared print engine.
#include "StampaEtichette.h"

#include "EtichetteSospese.h"

#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "platform/DiskSpace.h"
#include "print/CodaCups.h"
#include "print/ErroreStampa.h"
#include "print/LumoPrint.h"
#include "print/MotoreStampa.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QFileInfo>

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
    // A label given to a queue that is stopped would wait there unprinted, one that rejects jobs would be
    // lost after its pallet is archived: the run does not start.
    const CodaCups::Stato coda = CodaCups::StatoCoda(nome);
    const QString messaggio = coda.messaggio.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(coda.messaggio);
    if (!coda.trovata)
        return QStringLiteral("La stampante \"%1\" non risponde").arg(nome);
    if (coda.ferma)
        return QStringLiteral("La stampante \"%1\" è ferma%2").arg(nome, messaggio);
    if (!coda.accetta)
        return QStringLiteral("La stampante \"%1\" non accetta stampe%2").arg(nome, messaggio);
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

namespace {

// The copies slot 88 asks for.
qint64 copieEtichetta(const DatiEtichetta& dati)
{
    return ArrotondaPari(ValoreNumerico(dati[88]));
}

// Why the copy the engine has just drawn is not the whole label, "" when it is. A step the engine skipped
// (a barcode its data refuse, a picture that does not load) leaves a label without it: the pallet would
// go out without, say, its SSCC symbol. A drawing member that failed has reported it and ended the layout
// early: the label must not be ended, which would send it.
QString copiaNonIntera(const LumoPrint& motore, qint64 copia, qint64 copie)
{
    if (const qint32 saltati = motore.PassiSaltati(); saltati != 0) {
        return QStringLiteral("elementi dell'etichetta non stampabili: %1 (copia %2 di %3)")
            .arg(saltati)
            .arg(copia)
            .arg(copie);
    }
    if (const qint32 errore = motore.UltimoErrore(); errore != 0)
        return QStringLiteral("errore %1 nella stampa della copia %2 di %3").arg(errore).arg(copia).arg(copie);
    return {};
}

} // namespace

EsitoStampaEtichetta StampaMotore::PreparaEtichetta(const ModuloEtichetta& modulo, const DatiEtichetta& dati,
                                                    const QString& marca)
{
    ScartaEtichetta();
    if (Impostazioni().AnteprimaStampa.value_or(false)) {
        // The preview is no document: it is drawn when the label is handed over.
        moduloAnteprima_ = modulo;
        datiAnteprima_ = dati;
        datiAnteprima_[88] = QStringLiteral("1");
        return {};
    }
    const qint64 copie = copieEtichetta(dati);
    LumoPrint& motore = MotoreStampa();
    EsitoStampaEtichetta esito;
    {
        // The engine's own reports wait until the caller holds no lock.
        platform::RecordingMessenger segnalazioni;
        // Nothing of a label that failed may stay: the copy being drawn and those made before it go.
        const auto fallita = [&](const QString& errore) {
            try {
                motore.KillDoc();
            } catch (const ErroreStampa&) {
            }
            copie_.clear();
            esito.errore = errore;
        };
        for (qint64 copia = 1; copia <= copie && esito.ok(); ++copia) {
            try {
                motore.setAnteprima(false);
                Stampanti::SiglaProssimoDocumento(SiglaEtichetta(dati[0], marca));
                motore.PrintModulo(modulo.modulo, dati);
                if (const QString errore = copiaNonIntera(motore, copia, copie); !errore.isEmpty()) {
                    fallita(errore);
                    break;
                }
                copie_.push_back(motore.TrattieniDoc());
            } catch (const ErroreStampa& e) {
                fallita(QStringLiteral("%1- %2").arg(e.numero()).arg(e.descrizione()));
            }
        }
        // A copy that opened no document leaves its sigla to none other.
        Stampanti::SiglaProssimoDocumento({});
        // The engine's questions (whether to show further errors) had their answer while it drew.
        for (const platform::Message& m : segnalazioni.messages) {
            if (m.buttons == platform::MsgButtons::Ok)
                esito.messaggi.append(m);
        }
    }
    return esito;
}

EsitoStampaEtichetta StampaMotore::ConsegnaEtichetta()
{
    if (moduloAnteprima_) {
        const ModuloEtichetta modulo = *std::exchange(moduloAnteprima_, std::nullopt);
        LumoPrint& motore = MotoreStampa();
        try {
            motore.setAnteprima(true);
            motore.PrintModulo(modulo.modulo, datiAnteprima_);
            // A preview that is not the whole label is not shown.
            if (const QString errore = copiaNonIntera(motore, 1, 1); !errore.isEmpty()) {
                motore.setAnteprima(false);
                return errore;
            }
            motore.EndDoc();
        } catch (const ErroreStampa& e) {
            try {
                motore.setAnteprima(false);
            } catch (const ErroreStampa&) {
            }
            return {QStringLiteral("%1- %2").arg(e.numero()).arg(e.descrizione())};
        }
        return {};
    }
    std::vector<Stampanti::DocumentoTrattenuto> copie = std::move(copie_);
    copie_.clear();
    for (std::size_t i = 0; i < copie.size(); ++i) {
        try {
            copie[i].Consegna();
        } catch (const ErroreStampa& e) {
            // The copies before the failed one did go out: the operator must know how many labels to look
            // for. When the failed one waits for the next start, so do those after it (each whole and
            // synced); otherwise they are dropped with `copie`.
            EsitoStampaEtichetta esito(QStringLiteral("%1- %2").arg(e.numero()).arg(e.descrizione()));
            if (i > 0)
                esito.errore +=
                    QStringLiteral("\nCopie stampate prima dell'errore: %1 di %2.").arg(i).arg(copie.size());
            esito.inAttesa = copie[i].InAttesa();
            if (esito.inAttesa) {
                for (std::size_t j = i + 1; j < copie.size(); ++j)
                    copie[j].LasciaInAttesa();
            }
            return esito;
        }
    }
    return {};
}

void StampaMotore::ScartaEtichetta()
{
    copie_.clear();
    moduloAnteprima_.reset();
}

bool StampaMotore::TrattieniEtichetta()
{
    // The preview is drawn at the hand-over: there is nothing to hold.
    if (std::exchange(moduloAnteprima_, std::nullopt))
        return false;
    std::vector<Stampanti::DocumentoTrattenuto> copie = std::move(copie_);
    copie_.clear();
    bool trattenute = true;
    for (Stampanti::DocumentoTrattenuto& copia : copie) {
        copia.LasciaInAttesa();
        trattenute = trattenute && copia.InAttesa();
    }
    // What is not held (a queue's document) is dropped with `copie`.
    return trattenute;
}
