#include "DateLotto.h"

#include "model/FormatoNumeri.h"
#include "model/Formati.h"
#include "model/Pallet.h"
#include "model/Testo.h"
#include "platform/Clock.h"

#include <QStringList>

#include <cmath>

namespace {

// Beyond these counts no best-before date stays inside the calendar; checked before any conversion
// so that an absurd count never overflows.
constexpr double MassimoGiorni = 10000.0 * 366;
constexpr double MassimoMesi = 10000.0 * 12;

const QString& testoFuoriCalendario()
{
    static const QString t = QStringLiteral("La data di scadenza calcolata è fuori dal calendario: controllare il TMC");
    return t;
}

bool nelCalendario(const QDate& d)
{
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}

} // namespace

QDate LeggiDataGMA(const QString& testo)
{
    // Day and month of one or two digits, the year of four: a two-digit year would be a guess.
    const QStringList parti = TrimSpazi(testo).split(QLatin1Char('/'));
    if (parti.size() != 3 || parti[0].isEmpty() || parti[0].size() > 2 || parti[1].isEmpty() || parti[1].size() > 2
        || parti[2].size() != 4)
        return {};
    int numeri[3];
    for (int i = 0; i < 3; ++i) {
        for (const QChar c : parti[i]) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
        }
        numeri[i] = parti[i].toInt();
    }
    return QDate(numeri[2], numeri[1], numeri[0]);
}

QString TestoAMG(const QDate& data)
{
    return data.toString(QStringLiteral("yyMMdd"));
}

QString TestoGMA(const QDate& data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

QDateTime MomentoProduzione(const QDate& dataProduzione)
{
    return QDateTime(dataProduzione, platform::Clock::now().time());
}

QString ChiaveFormato(const QString& numeroFormato)
{
    return FormatoMaschera(ValoreNumerico(numeroFormato), u"00");
}

UnitaTMC UnitaDaCodice(const QString& codice)
{
    if (codice == QLatin1String("1"))
        return UnitaTMC::Giorni;
    if (codice == QLatin1String("2"))
        return UnitaTMC::Settimane;
    if (codice == QLatin1String("3"))
        return UnitaTMC::Mesi;
    return UnitaTMC::Nessuna;
}

MomentoScadenza CalcolaMomentoScadenza(const QDateTime& base, UnitaTMC unita, double valore, bool fineMese)
{
    MomentoScadenza r;
    if (!std::isfinite(valore)) {
        r.errore = testoFuoriCalendario();
        return r;
    }
    QDateTime momento;
    switch (unita) {
    case UnitaTMC::Giorni:
    case UnitaTMC::Settimane: {
        const double giorni = unita == UnitaTMC::Settimane ? 7 * valore : valore;
        if (std::fabs(giorni) > MassimoGiorni) {
            r.errore = testoFuoriCalendario();
            return r;
        }
        momento = base.addDays(ArrotondaPari(giorni));
        break;
    }
    case UnitaTMC::Mesi: {
        // A negative count would take the month below January: the shelf life is then plainly wrong,
        // and no date is better than a date before the production.
        if (valore < -0.5) { // -0.5 still rounds to 0 months
            r.errore = QStringLiteral("Il TMC in mesi non può essere negativo: data di scadenza non calcolabile");
            return r;
        }
        if (valore > MassimoMesi) {
            r.errore = testoFuoriCalendario();
            return r;
        }
        const QDate d = base.date();
        const qint64 mesi = d.month() - 1 + ArrotondaPari(valore);
        const qint64 anno = d.year() + mesi / 12;
        const int mese = static_cast<int>(mesi % 12) + 1;
        if (anno > 9999) {
            r.errore = testoFuoriCalendario();
            return r;
        }
        // The day stays, brought back to the last day of a shorter month.
        const QDate primo(static_cast<int>(anno), mese, 1);
        momento = QDateTime(QDate(primo.year(), mese, qMin(d.day(), primo.daysInMonth())), QTime(0, 0));
        break;
    }
    case UnitaTMC::Nessuna:
        momento = QDateTime(base.date(), QTime(0, 0));
        break;
    }
    if (!nelCalendario(momento.date())) {
        r.errore = testoFuoriCalendario();
        return r;
    }
    if (fineMese) {
        const QDate d = momento.date();
        momento = QDateTime(QDate(d.year(), d.month(), d.daysInMonth()), QTime(0, 0));
    }
    r.momento = momento;
    return r;
}

DateScadenza CalcolaScadenza(const QDateTime& base, const QString& codiceTipoTMC, const QString& valoreTMC,
                             const QString& fineMese, const QString& formatoScadenza)
{
    DateScadenza r;
    const MomentoScadenza m = CalcolaMomentoScadenza(base, UnitaDaCodice(codiceTipoTMC), ValoreNumerico(valoreTMC),
                                                     fineMese == QLatin1String("S"));
    if (!m.ok()) {
        r.errore = m.errore;
        return r;
    }
    r.momento = m.momento;
    r.ScadenzaAMG = TestoAMG(m.momento.date());
    r.Scadenza = TestoGMA(m.momento.date());
    if (!TrimSpazi(formatoScadenza).isEmpty())
        r.ScadenzaGMA = EspandiFormato(formatoScadenza, m.momento);
    return r;
}

std::optional<QString> CalcolaDataProduzione(const QString& formatoProduzione, const QDateTime& momentoProduzione)
{
    if (TrimSpazi(formatoProduzione).isEmpty())
        return std::nullopt;
    return EspandiFormato(formatoProduzione, momentoProduzione);
}

std::optional<QString> CalcolaLotto(const QString& formatoLotto, const QDateTime& momentoProduzione,
                                    const QString& dataProduzioneStampata)
{
    if (TrimSpazi(formatoLotto).isEmpty())
        return std::nullopt;
    return EspandiFormato(formatoLotto, momentoProduzione, dataProduzioneStampata);
}

QString CalcolaPezzi(const QString& cartoni, const QString& pezzi)
{
    return FormatoMaschera(ValoreNumerico(cartoni) * ValoreNumerico(pezzi), u"###,##0");
}

QString TestoCartoni(const QString& cartoni)
{
    return ConFrazione(cartoni) ? cartoni : FormatoMaschera(ValoreNumerico(cartoni), u"###0");
}

DateLotto RicalcolaDateLotto(const Pallet& pallet, bool lottoAutomatico)
{
    DateLotto r;
    const QDate data = LeggiDataGMA(pallet.DataProd);
    if (!data.isValid()) {
        r.errore = QStringLiteral("Data Produzione non valida");
        return r;
    }
    const QDateTime momento = MomentoProduzione(data);
    r.ProduzioneAMG = TestoAMG(data);
    r.ProduzioneGMA = TestoGMA(data);
    r.DataProduzione = CalcolaDataProduzione(pallet.FormatoProduzione, momento);

    const DateScadenza s = CalcolaScadenza(momento, pallet.CodiceTipoTMC, pallet.ValoreTMC, pallet.FineMese,
                                           pallet.FormatoScadenza);
    r.errore = s.errore;
    r.ScadenzaAMG = s.ScadenzaAMG;
    r.Scadenza = s.Scadenza;
    r.ScadenzaGMA = s.ScadenzaGMA;

    // «DDD» takes the printed production date as the box holds it: empty when its format is blank,
    // since a pallet's box starts empty.
    if (lottoAutomatico)
        r.Lotto = CalcolaLotto(pallet.FormatoLotto, momento, r.DataProduzione.value_or(QString()));
    return r;
}
