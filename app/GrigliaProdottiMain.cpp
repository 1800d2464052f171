#include "GrigliaProdottiMain.h"

#include "model/FormatoNumeri.h"
#include "model/Impostazioni.h"
#include "model/Testo.h"

#include <QLocale>
#include <cmath>

const QList<ColonnaProdotti>& GrigliaProdottiMain::Colonne()
{
    static const QList<ColonnaProdotti> c = {
        {"Codice", "", "Codice", "1500", ""},
        {"Descrizione1", "", "Descrizione 1", "2800", ""},
        {"Descrizione2", "", "Descrizione 2", "2800", ""},
        {"Brand", "", "Brand", "1500", ""},
        {"CodiceITF1", "Codice ITF/EAN", "Articolo", "1400", ""},
        {"CodiceITF2", "Codice ITF/EAN", "Confezione", "1400", ""},
        {"CodiceArticolo", "Codice Articolo", "Cliente", "1400", ""},
        {"TipoLotto", "Tipo", "Lotto", "480", "00"},
        {"ValoreTMC", "", "TMC", "480", "###0"},
        {"TipoTMC", "Tipo", "TMC", "480", ""},
        {"FineMese", "Fine", "Mese", "480", ""},
        {"StampaScadenza", "Tipo", "StSc", "480", "00"},
        {"StampaProduzione", "Tipo", "StPr", "480", "00"},
        {"Quantita", "Confezioni", "per Pallet", "750", "###0"},
        {"Pezzi", "Pezzi", "per Conf.", "750", "###0"},
        {"Strati", "", "Strati", "500", "#0"},
        {"Variante", "", "Variante", "500", "00"},
        {"PesoNetto", "Peso", "Netto", "800", "####0.000"},
        {"PesoLordo", "Peso", "Lordo", "800", "####0.000"},
        {"Volume", "", "Volume", "800", "####0.000"},
        {"Formato", "", "Formato", "1200", ""},
        {"Agg1", "Rich.", "Agg.1", "480", "", true},
        {"Agg2", "Rich.", "Agg.2", "480", "", true},
        {"Agg3", "Rich.", "Agg.3", "480", "", true},
        {"Disp1", "Campo", "a disposizione 1", "480", ""},
        {"Disp2", "Campo", "a disposizione 2", "480", ""},
        {"Disp3", "Campo", "a disposizione 3", "480", ""},
        {"Disp4", "Campo", "a disposizione 4", "480", ""},
        {"Disp5", "Campo", "a disposizione 5", "480", ""},
        {"Update", "", "Update", "1050", ""},
    };
    return c;
}

QString GrigliaProdottiMain::Chiave(int colonna)
{
    return QStringLiteral("Col") + QString::number(colonna);
}

QString GrigliaProdottiMain::Intestazione(int colonna)
{
    const ColonnaProdotti& c = Colonne().at(colonna);
    return c.Riga1 + QLatin1Char('\n') + c.Riga2;
}

QString GrigliaProdottiMain::Formatta(int colonna, const QVariant& valore)
{
    if (valore.isNull())
        return {};
    const QString& formato = Colonne().at(colonna).Formato;
    switch (valore.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        if (!formato.isEmpty())
            return FormatoMaschera(valore.toDouble(), formato);
        if (valore.typeId() == QMetaType::Double || valore.typeId() == QMetaType::Float)
            return QLocale().toString(valore.toDouble(), 'g', 15);
        return valore.toString();
    default:
        return valore.toString();
    }
}

void GrigliaProdottiMain::leggiLarghezze(const QString& fileIni)
{
    const QList<ColonnaProdotti>& colonne = Colonne();
    for (int i = 0; i < NumeroColonne; ++i) {
        const QString testo = LeggiImpostazione(Sezione, Chiave(i), colonne.at(i).LarghezzaPredefinita, fileIni);
        larghezze_[i] = colonne.at(i).Nascosta ? 0.0 : ValoreNumerico(testo);
    }
}

GrigliaProdottiMain::BoxLarghezza GrigliaProdottiMain::ridimensiona(int colonna, double twips, double larghezzaFinestra)
{
    larghezze_[colonna] = twips;
    double x = LarghezzaSelettore;
    for (int i = 0; i <= colonna; ++i)
        x += larghezze_.at(i);
    const double limite = larghezzaFinestra - twips - LarghezzaSelettore;
    if (x > limite)
        x = limite;
    BoxLarghezza box;
    box.Left = x + 120;
    box.Top = 620;
    box.Testo = QString::number(std::trunc(twips), 'f', 0);
    return box;
}

void GrigliaProdottiMain::scriviLarghezze(const QString& fileIni) const
{
    for (int i = 0; i < ColonneScritte; ++i)
        ScriviImpostazione(Sezione, Chiave(i), QString::number(larghezze_.at(i), 'g', 15), fileIni);
}
