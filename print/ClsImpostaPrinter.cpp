#include "ClsImpostaPrinter.h"

#include "ErroreStampa.h"
#include "LumoPrint.h"
#include "Stampanti.h"
#include "platform/Messenger.h"

ClsImpostaPrinter::ClsImpostaPrinter(LumoPrint& motore, ProprietarioStampante& proprietario)
    : motore_(motore)
    , proprietario_(proprietario)
{
}

void ClsImpostaPrinter::MemImpParamPrinter(bool bMemorizza)
{
    try {
        if (bMemorizza) {
            param_.Orientation = Stampanti::Orientation();
            param_.PaperSize = Stampanti::PaperSize();
            param_.Copies = Stampanti::Copies();
            param_.PrintQuality = Stampanti::PrintQuality();
            param_.ColorMode = Stampanti::ColorMode();
            return;
        }
        motore_.setOrientation(param_.Orientation);
        if (param_.Copies > 0)
            motore_.setCopies(param_.Copies);
        if (param_.PrintQuality >= -4 && param_.PrintQuality <= -1)
            motore_.setPrintQuality(param_.PrintQuality);
        if (param_.ColorMode == 1 || param_.ColorMode == 2)
            motore_.setColorMode(param_.ColorMode);
        ImpostaPaperSize(param_.PaperSize);
    } catch (const ErroreStampa& e) {
        MostraErroreRoutine(QStringLiteral("F_Anteprima.MemImpParamPrinter"), e);
    }
}

void ClsImpostaPrinter::ImpostaPaperSize(qint16 nPaperSize)
{
    try {
        motore_.setPaperSize(nPaperSize);
    } catch (const ErroreStampa&) {
        platform::msgBox(platform::MsgIcon::Exclamation, proprietario_.Caption(),
                         QStringLiteral("Impossibile impostare il formato di carta codice ")
                             + QString::number(nPaperSize) + QStringLiteral(" su ") + Stampanti::NomeCorrente());
    }
}

void ClsImpostaPrinter::SelezionaPrinter()
{
    MemImpParamPrinter(true);
    const QString nome = proprietario_.TestoListaStampanti();
    if (Stampanti::Esiste(nome))
        motore_.ImpostaStampanteCorrente(nome);
    MemImpParamPrinter(false);
    proprietario_.ReimpostaPrinter();
}
