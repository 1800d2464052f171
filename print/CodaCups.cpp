#include "CodaCups.h"

#include <cups/cups.h>

#include <algorithm>
#include <cmath>

namespace {

// The destination of that name (a queue, or a queue and instance "coda/istanza"); freed on leaving.
class Destinazione
{
public:
    explicit Destinazione(const QString& coda)
        : dest_(coda.isEmpty() ? nullptr : cupsGetNamedDest(CUPS_HTTP_DEFAULT, coda.toLocal8Bit().constData(), nullptr))
    {
    }
    ~Destinazione()
    {
        if (dest_)
            cupsFreeDests(1, dest_);
    }
    Destinazione(const Destinazione&) = delete;
    Destinazione& operator=(const Destinazione&) = delete;

    cups_dest_t* get() const { return dest_; }
    QString opzione(const char* nome) const
    {
        const char* valore = dest_ ? cupsGetOption(nome, dest_->num_options, dest_->options) : nullptr;
        return valore ? QString::fromUtf8(valore) : QString();
    }

private:
    cups_dest_t* dest_;
};

} // namespace

int CodaCups::Risoluzione(const QString& coda)
{
    const Destinazione dest(coda);
    if (!dest.get())
        return 0;
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get());
    if (!info)
        return 0;
    int risoluzione = 0;
    ipp_attribute_t* predefinita = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info, "printer-resolution");
    if (predefinita && ippGetValueTag(predefinita) == IPP_TAG_RESOLUTION) {
        int lungo = 0;
        ipp_res_t unita = IPP_RES_PER_INCH;
        const int attraverso = ippGetResolution(predefinita, 0, &lungo, &unita);
        risoluzione = RisoluzioneInDpi(attraverso, lungo, unita == IPP_RES_PER_CM);
    }
    cupsFreeDestInfo(info);
    return risoluzione;
}

int CodaCups::RisoluzioneInDpi(int attraverso, int lungo, bool perCentimetro)
{
    if (attraverso <= 0 || lungo <= 0)
        return 0;
    const int minima = std::min(attraverso, lungo);
    return perCentimetro ? static_cast<int>(std::lround(minima * 2.54)) : minima;
}

CodaCups::Stato CodaCups::StatoCoda(const QString& coda)
{
    const Destinazione dest(coda);
    Stato stato;
    if (!dest.get())
        return stato;
    stato.trovata = true;
    // printer-state: 3 idle, 4 processing, 5 stopped.
    stato.ferma = dest.opzione("printer-state") == QLatin1String("5");
    stato.accetta = dest.opzione("printer-is-accepting-jobs") != QLatin1String("false");
    stato.messaggio = dest.opzione("printer-state-message").trimmed();
    return stato;
}

QString CodaCups::RifiutoUltimoInvio()
{
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    return QString::fromUtf8(cupsLastErrorString());
}
