#include "OrologioMain.h"

#include "model/Testo.h"

QString OrologioMain::GiornoAnno(const QDate& data)
{
    return FormatoZeri(data.dayOfYear(), 3);
}

QString OrologioMain::TestoData(const QDate& data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString OrologioMain::TestoPannelloData(const QDate& data, const QLocale& locale)
{
    QString testo = locale.toString(data, QStringLiteral("ddd dd/MM/yyyy"));
    if (!testo.isEmpty())
        testo[0] = testo.at(0).toUpper();
    return testo;
}

QString OrologioMain::TestoOra(const QTime& ora)
{
    return ora.toString(QStringLiteral("HH:mm:ss"));
}

void OrologioMain::inizia(const QDateTime& adesso)
{
    segueOggi_ = true;
    txtDataProd_ = TestoData(adesso.date());
    txtDataJul_ = QLatin1Char('(') + GiornoAnno(adesso.date()) + QLatin1Char(')');
}

bool OrologioMain::tick(const QDateTime& adesso, bool minimizzata)
{
    const QDate oggi = adesso.date();
    const QString giorno = GiornoAnno(oggi);
    const QString ora = TestoOra(adesso.time());
    bool pannelli = false;
    if (ora != txtOra_ && !minimizzata) {
        txtOra_ = ora;
        pannelloData_ = TestoPannelloData(oggi);
        pannelloGiorno_ = QStringLiteral("GG ") + giorno;
        pannelloOra_ = ora;
        pannelli = true;
    }
    txtData2_ = TestoData(oggi);
    txtOraProd_ = adesso.time().toString(QStringLiteral("HH:mm"));
    if (segueOggi_) {
        txtDataProd_ = txtData2_;
        txtDataJul_ = QLatin1Char('(') + giorno + QLatin1Char(')');
    }
    return pannelli;
}

void OrologioMain::impostaDataProduzione(const QString& data, const QString& giornoAnno, const QDateTime& adesso)
{
    txtDataProd_ = data;
    txtDataJul_ = QLatin1Char('(') + giornoAnno.left(3) + QLatin1Char(')');
    segueOggi_ = data == TestoData(adesso.date());
}
