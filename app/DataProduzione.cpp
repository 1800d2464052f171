#include "DataProduzione.h"

#include "OrologioMain.h"
#include "model/DateLotto.h"
#include "model/Impostazioni.h"
#include "model/Testo.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"

namespace {

const QString& testoNonValida()
{
    static const QString t = QStringLiteral("Data non valida, controllare digitazione");
    return t;
}

const QString& testoFutura()
{
    static const QString t = QStringLiteral("Data non valida, superiore a data odierna");
    return t;
}

bool soloPrompt(const QString& testo)
{
    for (const QChar c : testo) {
        if (c != QLatin1Char('_') && c != QLatin1Char('/') && c != QLatin1Char(' '))
            return false;
    }
    return true;
}

} // namespace

QString DataProduzione::TestoGiornoAnno(const QDate& data)
{
    return OrologioMain::GiornoAnno(data) + QLatin1Char('/') + data.toString(QStringLiteral("yy"));
}

DataProduzione::DataProduzione(Uso uso, const QString& dataMain, const QString& versione)
    : uso_(uso)
    , dataMain_(dataMain)
{
    const QDate oggi = platform::Clock::today();
    // "O&ggi": Alt+O belongs to OK.
    captionOggi_ = QStringLiteral("O&ggi\n") + OrologioMain::TestoData(oggi);
    titolo_ = TitoloApplicazione.toUpper() + QStringLiteral(" - Modifica Data Produzione - Versione ") + versione;
    txtData = dataMain;
    const QDate data = LeggiDataGMA(dataMain);
    txtDataJ = data.isValid() ? TestoGiornoAnno(data) : GiornoVuoto;
}

void DataProduzione::rifiuta(const QString& testo)
{
    platform::msgBox(platform::MsgIcon::Critical, Titolo, testo);
}

void DataProduzione::riportaAOggi()
{
    const QDate oggi = platform::Clock::today();
    txtData = OrologioMain::TestoData(oggi);
    txtDataJ = TestoGiornoAnno(oggi);
}

bool DataProduzione::esciData()
{
    fuoco.clear();
    if (soloPrompt(txtData))
        txtData = dataMain_;
    const QDate data = LeggiDataGMA(txtData);
    if (!data.isValid()) {
        rifiuta(testoNonValida());
        fuoco = QStringLiteral("txtData");
        return false;
    }
    if (data > platform::Clock::today()) {
        rifiuta(testoFutura());
        riportaAOggi();
        fuoco = QStringLiteral("txtData");
        return false;
    }
    txtDataJ = TestoGiornoAnno(data);
    return true;
}

bool DataProduzione::esciGiorno()
{
    fuoco.clear();
    if (soloPrompt(txtDataJ)) {
        const QDate data = LeggiDataGMA(txtData);
        if (data.isValid())
            txtDataJ = TestoGiornoAnno(data);
    }
    // Day of the year and a two-digit year, read as the numbers they begin with; the two digits are a
    // year of the 2000s.
    const qint64 anno = 2000 + ArrotondaPari(ValoreNumerico(txtDataJ.mid(4, 2)));
    const qint64 giorno = ArrotondaPari(ValoreNumerico(txtDataJ.left(3)));
    const QDate data = QDate(int(anno), 1, 1).addDays(giorno - 1);
    // The date box shows the day at once. A day beyond the year's end (or day 0) lands in another year:
    // refused, the date box showing where it landed (366/23 is 01/01/2024).
    txtData = OrologioMain::TestoData(data);
    if (txtData.mid(8, 2) != txtDataJ.mid(4, 2)) {
        rifiuta(testoNonValida());
        fuoco = QStringLiteral("txtDataJ");
        return false;
    }
    if (data > platform::Clock::today()) {
        rifiuta(testoFutura());
        riportaAOggi();
        fuoco = QStringLiteral("txtDataJ");
        return false;
    }
    return true;
}

void DataProduzione::oggi()
{
    riportaAOggi();
    fuoco = QStringLiteral("txtData");
}

std::optional<RisultatoDataProduzione> DataProduzione::ok()
{
    fuoco.clear();
    const QDate data = LeggiDataGMA(txtData);
    if (!data.isValid()) {
        rifiuta(testoNonValida());
        fuoco = QStringLiteral("txtData");
        return std::nullopt;
    }
    if (data > platform::Clock::today()) {
        rifiuta(testoFutura());
        riportaAOggi();
        fuoco = QStringLiteral("txtData");
        return std::nullopt;
    }
    if (uso_ == Uso::Main && txtData != OrologioMain::TestoData(platform::Clock::today())) {
        const platform::MsgAnswer risposta = platform::msgBox(
            platform::MsgIcon::Question, QStringLiteral("Cambio data di produzione"),
            QStringLiteral(
                "Attenzione !!! La data di produzione sarà cambiata per tutto il ciclo di lavoro !!! Continuare ?"),
            platform::MsgButtons::YesNo);
        if (risposta != platform::MsgAnswer::Yes)
            return std::nullopt;
    }
    // The day of the year of the date accepted, not whatever the other box holds: OK may be pressed
    // by its access key without leaving the date box, which then has not updated the other one.
    txtDataJ = TestoGiornoAnno(data);
    return RisultatoDataProduzione{txtData, txtDataJ.left(3)};
}
